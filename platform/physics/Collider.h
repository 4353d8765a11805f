#pragma once
// Collider: the shape of a scene object for the physics world.
//
// A collider takes part while it is enabled and its object is active; disabling it, hiding its
// object or destroying it takes it out at once, and its contacts end with no exit callback.
// Where it belongs is decided from the hierarchy: a collider on a Rigidbody's object or below
// it is part of that body (solid ones are pieces of the body's compound shape; triggers ride
// along); any other collider is static and follows its object's Transform when game code moves
// it. Sizes take the object's lossy scale when the collider is registered; later scale changes
// are not simulated.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace cc {

class PhysicsWorld;
class Rigidbody;

namespace physics_detail {
struct BuiltShape;
struct ColliderState;
class WorldImpl;
}  // namespace physics_detail

class Collider : public Component {
 public:
  Collider();
  Collider(const Collider& other);  // settings only; the copy registers by itself
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool on);  // a trigger reports overlaps and pushes nothing
  const glm::vec3& center() const { return center_; }
  void setCenter(const glm::vec3& local);  // the shape's centre in its object's space
  int layer() const { return layer_; }
  void setLayer(int layer);  // 0 to 31, for ray cast masks; out-of-range values are clamped

  const std::string& tag() const;  // its object's tag
  bool compareTag(std::string_view t) const;
  Rigidbody* attachedRigidbody() const;  // the enabled body on its object or nearest above; or null
  Bounds bounds() const;                 // world box around the shape where its object is now
  bool isSimulated() const;              // registered with a physics world

  void onEnable() override;
  void onDisable() override;

 protected:
  void settingsChanged();  // derived setters call it: the shape is rebuilt before the next use

 private:
  friend class physics_detail::WorldImpl;

  // The shape for an object of this lossy scale; null when the settings make no shape.
  virtual std::unique_ptr<physics_detail::BuiltShape> buildShape(const glm::vec3& lossyScale) const = 0;
  virtual bool staticOnly() const { return false; }  // cannot ride on a rigid body

  bool isTrigger_ = false;
  glm::vec3 center_{0.0f};
  int layer_ = 0;
  std::unique_ptr<physics_detail::ColliderState> state_;
};

}  // namespace cc
