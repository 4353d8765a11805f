#pragma once
// A ball around the collider's centre.
#include "platform/physics/Collider.h"

namespace cc {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius) : radius_(radius) {}
  float radius() const { return radius_; }
  void setRadius(float r);  // scaled by the largest axis of the object's scale

 private:
  std::unique_ptr<physics_detail::BuiltShape> buildShape(const glm::vec3& lossyScale) const override;
  float radius_ = 0.5f;
};

}  // namespace cc
