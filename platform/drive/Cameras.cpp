#include "platform/drive/Cameras.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/drive/InputState.h"
#include "platform/physics/PhysicsWorld.h"

namespace cc {

namespace {

// Heading of a transform about the vertical axis, degrees; 0 faces +Z.
float headingOf(const Transform& t) {
  glm::vec3 f = t.forward();
  if (std::abs(f.x) < 1e-5f && std::abs(f.z) < 1e-5f) f = t.up() * -std::copysign(1.0f, f.y);
  return glm::degrees(std::atan2(f.x, f.z));
}

// Fraction of the way to close this frame for a follower that catches up at `rate` per second;
// independent of the frame rate.
float catchUp(float rate) {
  if (rate <= 0) return 1.0f;
  return 1.0f - std::exp(-rate * Time::deltaTime());
}

// Where a camera that wants to be at `wanted`, looking from `from`, may stand: the first place a
// ball of `radius` swept out from `from` touches something solid, or `wanted` when nothing is
// in the way. What belongs to `own` (the rider, the vehicle) never stops the ball.
glm::vec3 clearOfWalls(PhysicsWorld* physics, const glm::vec3& from, const glm::vec3& wanted, float radius,
                       const GameObject* own, bool wallsOnly = false) {
  if (!physics) return wanted;
  const glm::vec3 out = wanted - from;
  const float length = glm::length(out);
  if (length < 1e-4f) return wanted;
  RaycastOptions options;
  options.ignore = own;
  options.staticOnly = wallsOnly;
  const auto hit = physics->sphereCast(from, radius, out, length, options);
  if (!hit) return wanted;
  return from + out / length * std::max(hit->distance, 0.0f);
}

const GameObject* rootOf(GameObject* o) { return o ? &o->transform().root().gameObject() : nullptr; }

}  // namespace

void ChaseCamera::nextView() {
  if (views.empty()) return;
  currentView = (currentView + 1) % static_cast<int>(views.size());
  distance = views[currentView].distance;
  height = views[currentView].height;
  angle = views[currentView].angle;
}

void ChaseCamera::onEnable() {
  snap_ = true;
  physics_ = engine().system<PhysicsWorld>();
}

void ChaseCamera::onLateUpdate() {
  GameObject* t = target.get();
  if (!t) return;
  if (t != lastTarget_) {
    lastTarget_ = t;
    snap_ = true;
  }
  if (viewKey_(InputState::current().held(Key::C))) nextView();
  const Transform& tt = t->transform();
  const glm::vec3 focus = tt.position();
  const float heading = headingOf(tt);
  const glm::quat yaw = glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0));
  glm::vec3 wantedPos = focus + yaw * glm::vec3(0, 0, -distance) + glm::vec3(0, height, 0);
  glm::quat wantedRot = eulerToQuat({angle, heading, 0.0f});

  // Swept level from above the vehicle, at the view's own height, so a wall or a house behind
  // pulls the view in without lowering it. Only what stands still counts: a passing car, a walker or the customer at the kerb would
  // yank the view in and out. A house a few metres behind (a turn on the pavement) pulls the
  // view in at its usual height; only backed up to a wall, with the view at less than half its
  // distance, does it rise instead, to look over it and down at the vehicle.
  const glm::vec3 from = focus + glm::vec3(0, height, 0);
  float wantRise = 0, bestReach = -1;
  for (float rise : {0.0f, 2.0f, 4.0f, 6.0f}) {
    const glm::vec3 spot = wantedPos + glm::vec3(0, rise, 0);
    const float want = glm::length(spot - from);
    const float reach = glm::length(clearOfWalls(physics_, from, spot, wallMargin, rootOf(t), true) - from);
    if (reach >= kLowestReach * want) {
      wantRise = rise;
      break;
    }
    if (reach > bestReach) {
      bestReach = reach;
      wantRise = rise;
    }
  }
  rise_ = snap_ ? wantRise : rise_ + (wantRise - rise_) * catchUp(3.0f);
  if (rise_ > 1e-3f) {
    wantedPos.y += rise_;
    const glm::vec3 look = glm::normalize(focus + glm::vec3(0, height * 0.4f, 0) - wantedPos);
    wantedRot = glm::slerp(wantedRot, glm::quatLookAtLH(look, glm::vec3(0, 1, 0)), std::min(1.0f, rise_));
  }

  Transform& me = transform();
  glm::vec3 pos = wantedPos;
  glm::quat rot = wantedRot;
  if (!snap_) {
    const float k = catchUp(smoothing);
    pos = glm::mix(me.position(), wantedPos, k);
    rot = glm::slerp(me.rotation(), wantedRot, k);
  }
  snap_ = false;
  me.setPositionAndRotation(clearOfWalls(physics_, from, pos, wallMargin, rootOf(t), true), rot);
}

void OrbitCamera::orbit(float dYaw, float dPitch) {
  yaw = std::fmod(yaw + dYaw, 360.0f);
  pitch = std::clamp(pitch + dPitch, minPitch, maxPitch);
}

void OrbitCamera::turnToward(const glm::vec3& place) {
  // The way from where the rider stands now: the swing does not chase a rider walking on.
  const GameObject* t = target.get();
  if (!t) return;
  const glm::vec3 to = place - t->transform().position();
  if (glm::length(glm::vec2(to.x, to.z)) < 0.5f) return;
  turnYaw_ = glm::degrees(std::atan2(to.x, to.z));
  turning_ = true;
}

void OrbitCamera::onEnable() {
  lastTarget_ = nullptr;
  turning_ = false;
  physics_ = engine().system<PhysicsWorld>();
}

void OrbitCamera::onLateUpdate() {
  GameObject* t = target.get();
  if (!t) return;
  const Transform& tt = t->transform();
  const float dt = Time::deltaTime();
  if (t != lastTarget_) {
    // A new rider, or back on foot: start behind it, where it looks.
    lastTarget_ = t;
    lastPosition_ = tt.position();
    yaw = headingOf(tt);
    reach_ = -1.0f;
  }
  const InputState& in = InputState::current();
  glm::vec2 drag = in.pointerDrag();
  float dYaw = drag.x * dragDegreesPerPixel + in.axis(PadAxis::RightX) * stickDegreesPerSecond * dt;
  float dPitch = drag.y * dragDegreesPerPixel - in.axis(PadAxis::RightY) * stickDegreesPerSecond * dt;
  if (dYaw != 0 || dPitch != 0) {
    orbit(dYaw, dPitch);
    sinceHandTurn_ = 0;
    turning_ = false;
  } else {
    sinceHandTurn_ += dt;
  }

  // Walking swings the view round behind the rider; a jump (a respawn, a seat) is not walking.
  glm::vec3 moved = tt.position() - lastPosition_;
  moved.y = 0;
  lastPosition_ = tt.position();
  const float speed = dt > 0 ? glm::length(moved) / dt : 0.0f;
  // A step or two to one side (onto a pad, round a corner) leaves the view be: swung round at
  // once, it would throw the target across the screen with every short press. A walk held one
  // way for a moment is followed.
  if (speed > 0.3f && speed < 30.0f) {
    const float way = glm::degrees(std::atan2(moved.x, moved.z));
    if (std::abs(std::remainder(way - steadyWay_, 360.0f)) > kSteadyDegrees) {
      steadyWay_ = way;
      walkedSteady_ = 0;
    }
    // Frames between physics steps move nothing; they count as walking if it goes on.
    walkedSteady_ += dt + (standing_ <= kStandingAfter ? standing_ : 0.0f);
    standing_ = 0;
    if (!turning_ && sinceHandTurn_ >= followDelay && walkedSteady_ >= settleTime)
      yaw = std::fmod(yaw + std::remainder(way - yaw, 360.0f) * catchUp(followRate), 360.0f);
  } else if ((standing_ += dt) > kStandingAfter) {
    walkedSteady_ = 0;
  }
  if (turning_) {
    const float left = std::remainder(turnYaw_ - yaw, 360.0f);
    yaw = std::fmod(yaw + left * catchUp(followRate), 360.0f);
    if (std::abs(left) < 1.0f) turning_ = false;
  }

  const glm::vec3 focus = tt.position() + glm::vec3(0, height, 0);
  const glm::quat rot = eulerToQuat({pitch, yaw, 0.0f});
  const glm::vec3 back = rot * glm::vec3(0, 0, -1);
  // Only walls pull the view in: a vehicle parked behind the rider (or a passer-by) once pulled
  // it into the rider's own head; the view looks through it instead.
  const glm::vec3 clear = clearOfWalls(physics_, focus, focus + back * distance, wallMargin, rootOf(t), true);
  const float allowed = glm::length(clear - focus);
  // In at once (never a frame inside the wall), out again gently (no pop when the wall is passed).
  if (reach_ < 0 || allowed < reach_)
    reach_ = allowed;
  else
    reach_ += (allowed - reach_) * catchUp(4.0f);
  transform().setPositionAndRotation(focus + back * reach_, rot);
}

}  // namespace cc
