#include "platform/drive/CharacterComponents.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/drive/Cameras.h"
#include "platform/drive/InputState.h"
#include "platform/physics/Rigidbody.h"

namespace cc {

namespace {

// Shorter vectors pass unchanged, so a half-pushed stick stays slow; (1, 1) becomes about (0.71,
// 0.71), so diagonals are no faster.
glm::vec2 clampLength(glm::vec2 v) {
  float len = glm::length(v);
  return len > 1.0f ? v / len : v;
}

float yawOf(const GameObject* heading) {
  if (!heading) return 0.0f;
  glm::vec3 f = heading->transform().forward();
  if (std::abs(f.x) < 1e-5f && std::abs(f.z) < 1e-5f) return 0.0f;
  return std::atan2(f.x, f.z);
}

LiveList<NavObstacle>& obstacles() {
  static LiveList<NavObstacle> list;
  return list;
}

}  // namespace

const std::vector<NavObstacle*>& NavObstacle::all() { return obstacles().items(); }
void NavObstacle::onEnable() { place_.join(obstacles(), this); }
void NavObstacle::onDisable() { place_.leave(); }

void OnFootInput::onUpdate() {
  if (autopilot) return;
  const InputState& in = InputState::current();
  auto key = [&](Key k) { return in.held(k) ? 1.0f : 0.0f; };
  // max counts D and Right held together once; opposite keys cancel to 0.
  glm::vec2 keys(std::max(key(Key::D), key(Key::Right)) - std::max(key(Key::A), key(Key::Left)),
                 std::max(key(Key::W), key(Key::Up)) - std::max(key(Key::S), key(Key::Down)));
  glm::vec2 pad(in.axis(PadAxis::LeftX), in.axis(PadAxis::LeftY));
  move = clampLength(keys + pad + touchStick);
  // Keys are left out of the 0.85 test: alone they walk unless Shift is held.
  run = in.held(Key::LeftShift) || in.held(PadButton::East) || glm::length(pad + touchStick) > 0.85f;
}

// The view's heading; while the game swings an orbit camera round (taking the pizza turns the
// view to the door), where it is turning to: a walk ahead during the swing heads straight there
// instead of curving with the view into the wall beside the door.
namespace {

float viewYaw(const GameObject* heading) {
  if (heading)
    if (const OrbitCamera* orbit = heading->getComponent<OrbitCamera>(); orbit && orbit->isActiveAndEnabled())
      return glm::radians(orbit->headingGoal());
  return yawOf(heading);
}

}  // namespace

float OnFootMotor::frameYaw() const { return held_ ? heldYaw_ : viewYaw(cameraHeading.get()); }

void OnFootMotor::holdFrame(glm::vec2 m) {
  if (glm::length(m) < 0.1f) {
    held_ = false;
    return;
  }
  const glm::vec2 a = glm::normalize(m);
  // Walking on ahead, "forward" stays the view's forward as it turns (the view swung round at
  // the counter to look out of the door): a held frame kept a stick held up walking into the
  // counter. The view following such a walk turns with it, so there is nothing to hold.
  if (a.y >= std::cos(glm::radians(latchDegrees))) {
    held_ = false;
    return;
  }
  const bool turned = !held_ || glm::dot(a, glm::normalize(heldMove_)) < std::cos(glm::radians(latchDegrees));
  if (!turned) return;
  held_ = true;
  heldYaw_ = viewYaw(cameraHeading.get());
  heldMove_ = m;
}

glm::vec3 OnFootMotor::worldDirection(glm::vec2 m) const {
  const float yaw = frameYaw();
  const float c = std::cos(yaw), s = std::sin(yaw);
  // Yaw turns +Z toward +X: forward (0,0,1) -> (s,0,c), right (1,0,0) -> (c,0,-s).
  return glm::vec3(m.x * c + m.y * s, 0.0f, -m.x * s + m.y * c);
}

glm::vec2 OnFootMotor::inputFor(glm::vec3 d, int ways) const {
  auto inFrame = [&](float yaw) {
    const float c = std::cos(yaw), s = std::sin(yaw);
    glm::vec2 m = clampLength(glm::vec2(d.x * c - d.z * s, d.x * s + d.z * c));
    if (ways > 0 && glm::length(m) > 1e-4f) {
      const float step = glm::two_pi<float>() / static_cast<float>(ways);
      // Rounds to the nearest allowed direction: with 8 ways the step is 45 degrees, so 30 becomes
      // 45. The length is kept.
      const float a = std::round(std::atan2(m.x, m.y) / step) * step;
      m = glm::length(m) * glm::vec2(std::sin(a), std::cos(a));
    }
    return m;
  };
  // While a small turn keeps the held move's frame the input is read in it; a move that turns
  // further takes the camera's heading afresh, so it is chosen in the view as it is.
  if (held_) {
    const glm::vec2 m = inFrame(heldYaw_);
    if (glm::length(m) >= 0.1f &&
        glm::dot(glm::normalize(m), glm::normalize(heldMove_)) >= std::cos(glm::radians(latchDegrees)))
      return m;
  }
  return inFrame(yawOf(cameraHeading.get()));
}

void OnFootMotor::onEnable() {
  if (auto* rb = gameObject().getComponent<Rigidbody>())
    rb->setConstraints(rb->constraints() | RigidbodyConstraints::FreezeRotation);
}

void OnFootMotor::onFixedUpdate() {
  Rigidbody* rb = gameObject().getComponent<Rigidbody>();
  if (!rb || rb->isKinematic() || !rb->isActiveAndEnabled()) {
    speed_ = 0;
    return;
  }
  OnFootInput* in = input ? input.get() : gameObject().getComponent<OnFootInput>();
  // A missing or disabled input counts as no move, so the rider slows to a stop.
  glm::vec2 m = in && in->isActiveAndEnabled() ? clampLength(in->move) : glm::vec2(0.0f);
  const bool running = in && in->run;
  const bool world = in && in->worldMove;
  if (world)
    held_ = false;  // a camera-relative move after this one takes the camera afresh
  else
    holdFrame(m);
  const glm::vec3 dir = world ? glm::vec3(m.x, 0.0f, m.y) : worldDirection(m);
  const glm::vec3 wanted = dir * (running ? runSpeed : walkSpeed);

  const float dt = Time::fixedDeltaTime;
  glm::vec3 v = rb->velocity();
  glm::vec3 ground(v.x, 0.0f, v.z);
  glm::vec3 change = wanted - ground;
  const float maxChange = acceleration * dt;
  // Limits the change per step: at 25 m/s² and a 0.02 s step, 0.5 m/s, so reaching 5 m/s from rest
  // takes ten steps.
  if (glm::length(change) > maxChange) change = glm::normalize(change) * maxChange;
  ground += change;
  // Vertical speed is passed through, so falling goes on while walking.
  rb->setVelocity(glm::vec3(ground.x, v.y, ground.z));
  speed_ = glm::length(ground);

  if (glm::length(dir) > 0.05f) {
    Transform& t = transform();
    const float current = glm::degrees(yawOf(&gameObject()));
    const float goal = glm::degrees(std::atan2(dir.x, dir.z));
    // The shorter way round: from 170 to -170 degrees gives 20, not -340.
    float delta = std::remainder(goal - current, 360.0f);
    const float step = turnSpeed * dt;
    delta = std::clamp(delta, -step, step);
    t.setRotation(glm::angleAxis(glm::radians(current + delta), glm::vec3(0, 1, 0)));
  }
}

}  // namespace cc
