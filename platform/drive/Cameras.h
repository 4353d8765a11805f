#pragma once
// The play camera's two followers: ChaseCamera behind a vehicle, OrbitCamera around the rider
// on foot. Both sit on the play camera; the game switches between them by their enabled flags.
//
// Neither ends inside or behind a wall: once it knows where it wants to be, it sweeps a small
// ball from its target out to that place through the physics world and stops where the ball
// first touches something solid (the target itself and trigger zones do not count, and neither
// does anything with a rigid body: vehicles, traffic, people). The ball is wider than the
// corners of the play camera's near plane, so no part of the picture reaches into the wall.
// A trigger on kSightLayer (a tree's crown) stops the ball as a wall does: it hides what is
// behind it, though nothing runs into it. Thin things with no collider (poles, trunks) are
// looked past.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/LiveList.h"
#include "platform/core/Object.h"
#include "platform/drive/InputState.h"

namespace cc {

class PhysicsWorld;

// One view of the chase camera: where it sits relative to the target.
struct ChaseView {
  float distance = 6.0f;  // behind the target
  float height = 2.2f;    // above it
  float angle = 8.0f;     // pitch down, degrees
};

// A vehicle's camera setting, read by the rider controller when the rider is seated.
struct CameraSetting {
  std::vector<ChaseView> views{ChaseView{}};
  float distance = 6.0f;
  float height = 2.2f;
  float angle = 8.0f;
};

// The collider layer of things that block the view and nothing else (triggers on this layer).
inline constexpr int kSightLayer = 8;

// A person in the street (a passer-by, a customer at the kerb): the chase view looks past it
// from a little to one side rather than at its back, as it does past a tree's crown. People
// have no collider (nothing should trip on them), so they say where they stand: an upright
// pole of `radius` from the object's origin (the feet) up to `height`.
class SightBlocker : public Component {
 public:
  float radius = 0.35f, height = 1.8f;
  static const std::vector<SightBlocker*>& all();  // active and enabled, creation order
  void onEnable() override;
  void onDisable() override;

 private:
  LiveList<SightBlocker>::Place place_;
};

class ChaseCamera : public Component {
 public:
  Ref<GameObject> target;
  std::vector<ChaseView> views{ChaseView{}};  // switchable views; the player cycles them
  int currentView = 0;
  float distance = 6.0f, height = 2.2f, angle = 8.0f;
  float smoothing = 6.0f;    // how fast the camera catches up, per second
  float wallMargin = 0.35f;  // radius of the ball kept clear of walls

  ChaseCamera() { expose("nextView", &ChaseCamera::nextView); }
  void nextView();           // the next of views, wrapping; copies it into distance/height/angle
  void onEnable() override;  // the next follow starts in place, without sweeping across
  // Follows the target's heading, facing it; C cycles the views. Never nearer the target than
  // the end of its body (with the wall margin): walls that leave no room behind it lift the view
  // over the target to look down at it instead.
  void onLateUpdate() override;

 private:
  static constexpr float kLowestReach = 0.5f;  // of the view's distance, pulled in level before it rises
  static constexpr float kClimbSpeed = 2.0f;   // metres a second the view rises at most
  PhysicsWorld* physics_ = nullptr;            // looked up when enabled; none: no wall test
  GameObject* lastTarget_ = nullptr;           // a new target is jumped to, not swept to
  float rise_ = 0;                             // metres the view has risen to see over a wall behind
  float aside_ = 0;                            // degrees the view has swung to see past a person
  bool snap_ = true;
  PressEdge viewKey_;
};

// Behind the rider on foot: while the rider keeps walking one way across the view, the view
// swings round, slowly, behind the way it walks; a walk back toward the view leaves it be (the
// player sees the rider coming, the street stays put). A drag on the scene or the right stick
// turns the view by hand, and the swing waits a moment after that before it takes over again.
// The game can also swing it round to look from the rider toward a place (the way to go next);
// until it has, a walk does not swing the view, and a hand turn ends it.
class OrbitCamera : public Component {
 public:
  Ref<GameObject> target;
  float distance = 4.5f, height = 1.6f;
  float yaw = 0, pitch = 15;  // degrees around and above the target; yaw 0 looks along +Z
  float minPitch = -10.0f, maxPitch = 75.0f;
  float dragDegreesPerPixel = 0.25f;     // a pointer or touch drag on the scene
  float stickDegreesPerSecond = 120.0f;  // the gamepad's right stick
  float followRate = 1.5f;               // how fast the view swings behind a walking rider, per second
  float turnRate = 2.5f;                 // how fast the game's swing (turnToward) turns it, per second
  float followDelay = 1.2f;              // seconds after a hand turn before the swing resumes
  float settleTime = 1.0f;               // seconds of walking one way before the view follows it
  float backDegrees = 100.0f;            // a walk further than this from the view's heading comes toward it
  float wallMargin = 0.3f;               // radius of the ball kept clear of walls

  void orbit(float dYaw, float dPitch);     // turns the view; pitch stays within its limits
  void turnToward(const glm::vec3& place);  // swings round, at the turn rate, to look from the rider toward it
  // Degrees: the way the view is turning to while the game swings it (turnToward), else its yaw.
  float headingGoal() const { return turning_ ? turnYaw_ : yaw; }
  void onEnable() override;      // the next placement starts behind the rider at once
  void onLateUpdate() override;  // reads drags and the right stick, follows, then places itself

 private:
  PhysicsWorld* physics_ = nullptr;
  GameObject* lastTarget_ = nullptr;
  glm::vec3 lastPosition_{0.0f};
  float sinceHandTurn_ = 1e9f;
  static constexpr float kSteadyDegrees = 30.0f;  // a walk turning less than this is one way
  float steadyWay_ = 0;                           // degrees: the way the rider has kept to
  float walkedSteady_ = 0;                        // seconds it has kept to it
  static constexpr float kStandingAfter = 0.15f;  // seconds without a step that are standing
  float standing_ = 0;                            // seconds since the last step
  float reach_ = -1.0f;                           // how far out the camera sits now; eases outward after a wall
  float lift_ = 0;                                // degrees added to the pitch to see the rider past what is behind
  static constexpr float kNearestView = 1.2f;     // metres: nearer, the rider's head fills the picture
  static constexpr float kLegsUp = 0.4f;          // the rider's legs, seen as well as the head
  static constexpr float kClearBelow = 0.4f;      // room kept under the view's ball
  static constexpr float kLiftStep = 10.0f;       // degrees between the pitches tried
  bool turning_ = false;                          // swinging round to turnYaw_
  float turnYaw_ = 0;
};

}  // namespace cc
