#pragma once
// An upright capsule along its object's Y axis; the height is end to end, caps included.
#include "platform/physics/Collider.h"

namespace cc {

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height) : radius_(radius), height_(height) {}
  float radius() const { return radius_; }
  float height() const { return height_; }
  void setRadius(float r);  // scaled by the larger of the object's X and Z scale
  void setHeight(float h);  // below twice the radius the capsule is a ball

 private:
  std::unique_ptr<physics_detail::BuiltShape> buildShape(const glm::vec3& lossyScale) const override;
  float radius_ = 0.5f;
  float height_ = 2.0f;
};

}  // namespace cc
