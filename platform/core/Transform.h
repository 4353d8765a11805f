#pragma once
// Placement of a scene object and its place in the hierarchy.
//
// World axes: +X right, +Y up, +Z forward (a left-handed frame, as the renderer expects).
// Euler angles are in degrees and apply Z, then X, then Y (roll, pitch, yaw), so a positive
// yaw turns an object to its right as seen from above. Child lists keep layout order and
// include hidden children.
//
// World placement is cached: a change to an object's local placement or parent marks it and
// its whole subtree stale, and the next world query recomputes only along the stale chain.
// Every such change also gives the object (and the subtree) a new change stamp, so a system
// that mirrors placements (physics) can skip the objects that did not move.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace cc {

class GameObject;

glm::quat eulerToQuat(const glm::vec3& degrees);  // Z, then X, then Y
glm::vec3 quatToEuler(const glm::quat& q);        // degrees, each in [0, 360)

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local placement, relative to the parent (or the world for a root).
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    moved();
  }
  void setLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    moved();
  }
  void setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    moved();
  }
  glm::vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
  void setLocalEulerAngles(const glm::vec3& d) { setLocalRotation(eulerToQuat(d)); }

  // World placement; setters keep the parent and change the local values to match.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void setPosition(const glm::vec3& p);
  void setRotation(const glm::quat& q);
  void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);
  glm::vec3 eulerAngles() const { return quatToEuler(rotation()); }
  void setEulerAngles(const glm::vec3& d) { setRotation(eulerToQuat(d)); }

  glm::vec3 forward() const;  // world +Z of this object
  glm::vec3 right() const;    // world +X
  glm::vec3 up() const;       // world +Y
  const glm::mat4& localToWorld() const;
  const glm::mat4& worldToLocal() const;
  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 transformDirection(const glm::vec3& local) const;  // rotation only

  void translate(const glm::vec3& delta, bool worldSpace = false);
  void rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
  void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});  // +Z toward it

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Re-parents; with keepWorld the object stays where it is in the world.
  void setParent(Transform* newParent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& child(int i) const;  // layout order, hidden children included
  const std::vector<Transform*>& children() const { return children_; }
  Transform& root();
  bool isChildOf(const Transform& ancestor) const;  // true for itself too
  Transform* find(std::string_view path) const;     // direct child by name, "a/b" for deeper
  int siblingIndex() const;
  void setSiblingIndex(int index);

  // Changes whenever this object's world placement may have changed (its own or an
  // ancestor's move, a new parent); equal stamps mean the placement is the same.
  std::uint64_t changeStamp() const { return stamp_; }
  // Grows whenever any object anywhere gets a new parent or leaves its parent; equal values
  // mean no object's chain of ancestors has changed in between.
  static std::uint64_t hierarchyStamp();

 private:
  friend class GameObject;
  friend class Engine;
  void detachFromParent();
  void moved();          // the local placement or the parent changed: the subtree goes stale
  void refresh() const;  // recomputes the cached world placement when stale

  // The cache. Invariant: a stale object's descendants are stale too, so marking can stop at
  // the first one that already is.
  mutable bool stale_ = true;
  mutable bool inverseStale_ = true;
  mutable glm::mat4 world_{1.0f};
  mutable glm::mat4 inverse_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 worldScale_{1.0f};
  std::uint64_t stamp_ = 0;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

}  // namespace cc
