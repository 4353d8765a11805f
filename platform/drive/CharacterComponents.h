#pragma once
// The rider on foot: its motor (walk and run on the ground, a capsule that does not pass through
// walls), its input (keyboard, gamepad, on-screen stick, or the autopilot), and the record of
// on-foot parts that the rider controller switches off while riding.
//
// The motor drives the rider's dynamic Rigidbody (with a capsule collider) by velocity in physics
// steps, so walls stop it as they stop anything else; it keeps the body from tipping over and
// turns the rider toward where it walks.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/LiveList.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace cc {

// Keeps road traffic and pedestrians from walking through the rider (a marker the traffic reads).
class NavObstacle : public Component {
 public:
  float radius = 0.4f;
  static const std::vector<NavObstacle*>& all();  // active and enabled, creation order
  void onEnable() override;
  void onDisable() override;

 private:
  LiveList<NavObstacle>::Place place_;
};

class OnFootInput : public Component {
 public:
  glm::vec2 move{0.0f};  // x right, y forward, each -1..1, relative to the camera's heading
  bool run = false;
  glm::vec2 touchStick{0.0f};  // the on-screen stick, set by its widget while it is held
  bool autopilot = false;      // set by the autopilot: then move/run are left as it sets them
  // move is a ground direction in the world (x along +X, y along +Z), not the camera's: a
  // direction chosen in a physics step then walks the same way whatever the camera did between
  // frames, so a walk takes as long at every frame rate.
  bool worldMove = false;
  void onUpdate() override;  // reads the keyboard/gamepad/stick unless an autopilot drives
};

class OnFootMotor : public Component {
 public:
  float walkSpeed = 2.2f, runSpeed = 5.0f;  // metres per second
  float turnSpeed = 540.0f;                 // degrees per second
  float acceleration = 25.0f;               // m/s² toward the wanted ground velocity
  Ref<OnFootInput> input;                   // empty: the OnFootInput on this object
  // Moves are relative to this object's yaw, if set. For a move to one side or back, the yaw is
  // read when the move starts or turns by more than latchDegrees, and kept while the move holds:
  // a rider walking toward the camera keeps walking that way while the camera swings round
  // behind it. A move ahead (within latchDegrees of forward) always takes the yaw as it is now,
  // or, while the game swings an OrbitCamera round, the yaw it is turning to.
  Ref<GameObject> cameraHeading;
  float latchDegrees = 40.0f;
  float speed() const { return speed_; }  // current ground speed, for the walk animation

  glm::vec3 worldDirection(glm::vec2 move) const;  // an input's ground direction in the world
  // The input that walks that way when pressed now, chosen in the view as the screen shows it
  // (a move ahead during a swing of the view heads where it is turning to); with ways (8 for
  // keys) the nearest of that many directions.
  glm::vec2 inputFor(glm::vec3 worldDirection, int ways = 0) const;
  void onEnable() override;       // keeps the body from tipping over
  void onFixedUpdate() override;  // sets the ground velocity and turns the rider

 private:
  float frameYaw() const;  // radians: the held frame, or the camera's
  void holdFrame(glm::vec2 move);
  float speed_ = 0;
  bool held_ = false;
  float heldYaw_ = 0;
  glm::vec2 heldMove_{0.0f};
};

struct CharacterComponents {
  Ref<Rigidbody> rigidbody;
  Ref<Collider> collider;
  Ref<NavObstacle> obstacle;
  Ref<OnFootMotor> motor;
  Ref<OnFootInput> input;
};

}  // namespace cc
