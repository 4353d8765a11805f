#include "platform/physics/BoxCollider.h"

#include "platform/physics/PhysicsInternal.h"

namespace cc {

void BoxCollider::setSize(const glm::vec3& s) {
  size_ = s;
  settingsChanged();
}

std::unique_ptr<physics_detail::BuiltShape> BoxCollider::buildShape(const glm::vec3& lossyScale) const {
  // A flat box (a floor of zero height) still needs some thickness for Bullet.
  const glm::vec3 half = glm::max(glm::abs(size_ * lossyScale) * 0.5f, glm::vec3(0.0005f));
  auto out = std::make_unique<physics_detail::BuiltShape>();
  out->shape = std::make_unique<btBoxShape>(physics_detail::toBt(half));
  return out;
}

}  // namespace cc
