/*
 * Eases the orbit step and the field of view first, which goes on without a target, then turns
 * this object about the target.
 */
#include "world/CanConrtoller.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

void CanConrtoller::onUpdate() {
  const float dt = cc::Time::deltaTime();
  const float t = std::clamp(dt * 10.0f, 0.0f, 1.0f);
  // With rotateSpeed 5 the step settles at 0.1 degrees; the clamp stops a long frame from
  // overshooting.
  x += (rotateSpeed * 0.02f - x) * t;
  if (cc::Camera* cam = cc::Camera::main()) {
    const float t2 = std::clamp(dt, 0.0f, 1.0f);
    cam->fieldOfView += (60.0f - cam->fieldOfView) * t2;
  }
  const cc::GameObject* centre = target.get();
  if (!centre) return;
  const glm::quat turn = glm::angleAxis(glm::radians(x), glm::vec3(0.0f, 1.0f, 0.0f));
  cc::Transform& me = transform();
  const glm::vec3 pivot = centre->transform().position();
  me.setPosition(pivot + turn * (me.position() - pivot));
  me.setRotation(turn * me.rotation());
}
