#include "levelplay/ArrowLook.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "levelplay/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"

glm::quat ArrowLook::poseFor(const glm::vec3& heading, const glm::vec3& at, const glm::vec3& eye,
                             const std::optional<glm::vec3>& nearTarget) const {
  glm::vec3 d(heading.x, 0.0f, heading.z);
  if (glm::length(d) < 1e-5f) d = glm::vec3(0, 0, 1);
  d = glm::normalize(d);
  glm::vec3 toEye = eye - at;
  if (glm::length(toEye) < 1e-5f) toEye = glm::vec3(0, 1, 0);
  toEye = glm::normalize(toEye);
  // Along the line of sight the arrow would show end-on; it tilts instead as a screen arrow
  // would: the point up when it runs away from the camera (ahead), down when toward it (back).
  glm::vec3 flatAway(-toEye.x, 0.0f, -toEye.z);
  const float along = glm::length(flatAway) > 1e-5f ? glm::dot(d, glm::normalize(flatAway)) : 0.0f;
  float tilt = glm::radians(dipDegrees) * along;
  if (nearTarget) {
    glm::vec3 to = *nearTarget - at;
    if (heightAboveGround > 0) to.y = -heightAboveGround;
    const float ground = glm::length(glm::vec2(to.x, to.z));
    const float span = std::max(tiltFrom - pointAtWithin, 1e-3f);
    const float far = std::clamp((ground - pointAtWithin) / span, 0.0f, 1.0f);
    tilt = far * tilt + (1.0f - far) * std::atan2(to.y, ground);
  }
  const glm::vec3 forward = glm::normalize(d * std::cos(tilt) + glm::vec3(0, std::sin(tilt), 0));
  // The broad face toward the eye, as far as it can turn about the arrow's length.
  glm::vec3 face = toEye - forward * glm::dot(toEye, forward);
  if (glm::length(face) < 1e-4f) face = glm::vec3(0, 1, 0) - forward * forward.y;
  face = glm::normalize(face);
  return glm::quatLookAtLH(forward, face);
}

void ArrowLook::point(cc::GameObject& arrow, const glm::vec3& at) { point(arrow, at, at); }

void ArrowLook::point(cc::GameObject& arrow, const glm::vec3& at, const std::optional<glm::vec3>& goal) {
  arrow.transform().lookAt(at);
  if (auto* look = arrow.getComponentInChildren<ArrowLook>(true)) {
    look->target = at;
    look->clearOf = goal;
  }
}

namespace {

// Whether a world point shows on the camera's picture (ahead of it and inside its frame).
bool onScreen(const cc::Camera& cam, const glm::vec3& p) {
  const glm::vec2 size = cc::Canvas::screenSize();
  const glm::vec3 s = cam.worldToScreenPoint(p, size);
  return s.z > 0 && s.x >= 0 && s.y >= 0 && s.x <= size.x && s.y <= size.y;
}

}  // namespace

void ArrowLook::onLateUpdate() {
  cc::Transform& me = transform();
  const cc::Transform* parent = me.parent();
  if (!parent) return;
  glm::vec3 heading = parent->forward();
  heading.y = 0;
  if (glm::length(heading) > 1e-3f) lastHeading_ = glm::normalize(heading);  // straight down: keep the last
  cc::Camera* cam = cc::Camera::main();
  const glm::vec3 eye = cam ? cam->transform().position() : me.position() + glm::vec3(0, 5, -5);
  me.setRotation(poseFor(lastHeading_, me.position(), eye, target));
  if (fullSizeDistance > 0)
    me.setLocalScale(glm::vec3(std::clamp(glm::length(eye - me.position()) / fullSizeDistance, 0.2f, 1.0f)));

  const GameManager* gm = GameManager::Ins.get();
  bool show = !gm || gm->outcome() == GameManager::Outcome::Playing;
  if (show && cam && clearOf) {
    glm::vec3 apart = *clearOf - parent->position();
    apart.y = 0;
    show = glm::length(apart) > clearWithin || !onScreen(*cam, *clearOf);
  }
  if (show != showing_) {
    showing_ = show;
    for (auto* r : gameObject().getComponentsInChildren<cc::MeshRenderer>(true)) r->setEnabled(show);
  }
}
