/*
 * Turns a camera's transform and lens settings into matrices, and converts between world points
 * and screen pixels. Enabled cameras join one shared list, which main() searches.
 * worldToScreenPoint chains the view and projection matrices, while screenPointToRay works from
 * the field of view without inverting a matrix.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace cc {
namespace {
LiveList<Camera>& live() {
  static LiveList<Camera> list;
  return list;
}
}  // namespace

Camera* Camera::main() {
  const auto& cams = live().items();
  for (Camera* c : cams)
    if (c->gameObject().compareTag("MainCamera")) return c;
  return cams.empty() ? nullptr : cams.front();
}

const std::vector<Camera*>& Camera::all() { return live().items(); }
void Camera::onEnable() { place_.join(live(), this); }
void Camera::onDisable() { place_.leave(); }

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // Only position and rotation enter, so scaling the object does not stretch the view.
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  // Far is held to at least twice near, so the depth range cannot collapse to zero.
  return glm::perspectiveLH_NO(fov, std::max(aspect, 1e-4f), nearPlane, std::max(farClipPlane, nearPlane * 2.0f));
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
  const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projectionMatrix(screenSize.x / std::max(screenSize.y, 1.0f)) * view;
  // Keeps the division finite for points level with the camera, where w nears 0.
  const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, view.z};
}

ViewRay Camera::screenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const {
  const float aspect = screenSize.x / std::max(screenSize.y, 1.0f);
  const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
  const glm::vec2 ndc{screenPoint.x / std::max(screenSize.x, 1.0f) * 2.0f - 1.0f,
                      1.0f - screenPoint.y / std::max(screenSize.y, 1.0f) * 2.0f};
  const glm::vec3 local = glm::normalize(glm::vec3(ndc.x * tanHalf * aspect, ndc.y * tanHalf, 1.0f));
  const Transform& t = transform();
  ViewRay ray;
  ray.direction = glm::normalize(t.rotation() * local);
  // local.z is the cosine of the angle to forward, so this distance ends on the near plane: 0.3 at
  // 60 degrees off gives 0.6.
  ray.origin = t.position() + ray.direction * (nearClipPlane / local.z);
  return ray;
}

}  // namespace cc
