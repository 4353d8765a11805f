#pragma once
// A box of the given size around the collider's centre, along its object's axes.
#include "platform/physics/Collider.h"

namespace cc {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const glm::vec3& size) : size_(size) {}
  const glm::vec3& size() const { return size_; }
  void setSize(const glm::vec3& s);  // full edge lengths, before the object's scale

 private:
  std::unique_ptr<physics_detail::BuiltShape> buildShape(const glm::vec3& lossyScale) const override;
  glm::vec3 size_{1.0f};
};

}  // namespace cc
