#include "platform/drive/Cameras.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/drive/InputState.h"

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

}  // namespace

void ChaseCamera::nextView() {
  if (views.empty()) return;
  currentView = (currentView + 1) % static_cast<int>(views.size());
  distance = views[currentView].distance;
  height = views[currentView].height;
  angle = views[currentView].angle;
}

void ChaseCamera::onEnable() { snap_ = true; }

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
  const glm::vec3 wantedPos = focus + yaw * glm::vec3(0, 0, -distance) + glm::vec3(0, height, 0);
  const glm::quat wantedRot = eulerToQuat({angle, heading, 0.0f});

  Transform& me = transform();
  if (snap_) {
    me.setPositionAndRotation(wantedPos, wantedRot);
    snap_ = false;
    return;
  }
  const float k = catchUp(smoothing);
  me.setPositionAndRotation(glm::mix(me.position(), wantedPos, k), glm::slerp(me.rotation(), wantedRot, k));
}

void OrbitCamera::orbit(float dYaw, float dPitch) {
  yaw = std::fmod(yaw + dYaw, 360.0f);
  pitch = std::clamp(pitch + dPitch, minPitch, maxPitch);
}

void OrbitCamera::onLateUpdate() {
  GameObject* t = target.get();
  if (!t) return;
  const InputState& in = InputState::current();
  glm::vec2 drag = in.pointerDrag();
  float dYaw = drag.x * dragDegreesPerPixel + in.axis(PadAxis::RightX) * stickDegreesPerSecond * Time::deltaTime();
  float dPitch = drag.y * dragDegreesPerPixel - in.axis(PadAxis::RightY) * stickDegreesPerSecond * Time::deltaTime();
  if (dYaw != 0 || dPitch != 0) orbit(dYaw, dPitch);

  const glm::vec3 focus = t->transform().position() + glm::vec3(0, height, 0);
  const glm::quat rot = eulerToQuat({pitch, yaw, 0.0f});
  transform().setPositionAndRotation(focus + rot * glm::vec3(0, 0, -distance), rot);
}

}  // namespace cc
