#pragma once
// The rider on foot: its motor (walk and run on the ground, a capsule that does not pass through
// walls), its input (keyboard, gamepad, on-screen stick, or the autopilot), and the record of
// on-foot parts that the rider controller switches off while riding.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace cc {

class Rigidbody;
class Collider;

// Keeps road traffic and pedestrians from walking through the rider (a marker the traffic reads).
class NavObstacle : public Component {
 public:
  float radius = 0.4f;
};

class OnFootInput : public Component {
 public:
  glm::vec2 move{0.0f};  // x right, y forward, each -1..1, relative to the camera's heading
  bool run = false;
  void onUpdate() override;  // reads the keyboard/gamepad/stick unless an autopilot drives
  bool autopilot = false;    // set by the autopilot: then move/run are left as it sets them
};

class OnFootMotor : public Component {
 public:
  float walkSpeed = 2.2f, runSpeed = 5.0f;  // metres per second
  float turnSpeed = 540.0f;                 // degrees per second
  Ref<OnFootInput> input;
  Ref<GameObject> cameraHeading;            // moves are relative to this object's yaw, if set
  float speed() const { return speed_; }    // current ground speed, for the walk animation
  void onFixedUpdate() override;

 private:
  float speed_ = 0;
};

struct CharacterComponents {
  Ref<Rigidbody> rigidbody;
  Ref<Collider> collider;
  Ref<NavObstacle> obstacle;
  Ref<OnFootMotor> motor;
  Ref<OnFootInput> input;
};

}  // namespace cc
