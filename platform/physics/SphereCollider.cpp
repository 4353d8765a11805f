/*
 * Turns a radius and the object's scale into a Bullet sphere.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/physics/PhysicsInternal.h"

namespace cc {

void SphereCollider::setRadius(float r) {
  radius_ = r;
  settingsChanged();
}

std::unique_ptr<physics_detail::BuiltShape> SphereCollider::buildShape(const glm::vec3& lossyScale) const {
  const glm::vec3 s = glm::abs(lossyScale);
  // Mirrored axes count by size: radius 0.5 under scale (1, -3, 2) gives 1.5. The floor keeps the
  // sphere from shrinking to nothing.
  const float r = std::max(std::abs(radius_) * std::max({s.x, s.y, s.z}), 0.0005f);
  auto out = std::make_unique<physics_detail::BuiltShape>();
  out->shape = std::make_unique<btSphereShape>(r);
  return out;
}

}  // namespace cc
