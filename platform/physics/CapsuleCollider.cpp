/*
 * Keeps radius and height unscaled and applies the object's scale when a shape is built.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/physics/PhysicsInternal.h"

namespace cc {

void CapsuleCollider::setRadius(float r) {
  radius_ = r;
  settingsChanged();
}

void CapsuleCollider::setHeight(float h) {
  height_ = h;
  settingsChanged();
}

std::unique_ptr<physics_detail::BuiltShape> CapsuleCollider::buildShape(const glm::vec3& lossyScale) const {
  const glm::vec3 s = glm::abs(lossyScale);
  // Radius 0.5 and height 2 at scale (2, 1, 1) give r = 1 and a straight part of 2 - 2 = 0, a
  // ball.
  const float r = std::max(std::abs(radius_) * std::max(s.x, s.z), 0.0005f);
  const float h = std::abs(height_) * s.y;
  auto out = std::make_unique<physics_detail::BuiltShape>();
  // Bullet's capsule height is the straight part between the two cap centres.
  out->shape = std::make_unique<btCapsuleShape>(r, std::max(h - 2.0f * r, 0.0f));
  return out;
}

}  // namespace cc
