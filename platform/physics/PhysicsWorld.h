#pragma once
// PhysicsWorld: the Bullet dynamics world behind the scene's rigid bodies and colliders.
//
// An app or test adds it once: engine.addSystem<PhysicsWorld>(); components find it through
// engine().system<PhysicsWorld>() when they are enabled (and a world added later adopts the
// components already enabled). Each fixed step, in this order:
//   1. Structure: colliders and bodies enabled, disabled, re-parented or changed since the last
//      step are (re)placed: solid colliders under a body form its compound shape.
//   2. Poses in: kinematic bodies, moved dynamic bodies and moved static colliders are put
//      where their Transforms are.
//   3. Bullet steps by exactly dt (one step, no sub-steps, no interpolation).
//   4. Poses out: dynamic bodies write their pose to their Transforms.
//   5. Contacts, compared with the step before: every trigger enter, every trigger stay, every
//      trigger exit, then every collision enter; each list sorted by the pair's instance ids.
// Gravity is -9.81 m/s² along Y.
//
// Contacts are between colliders. A pair with a trigger in it is a trigger contact (a static
// trigger meets bodies and the triggers they carry, not other static colliders); two solid
// colliders make a collision, unless both are static or both kinematic. Pieces of one body
// never meet each other. Stays come on every step the pair
// touches, the step it entered included. Each callback goes to every component (enabled or
// not) of the collider's object, then of its body's object if that is another one, with the
// other collider as argument; the lower-id collider's side is called first. Objects that are
// not active hear nothing. Once a collider is disabled or its object hidden, or its object or
// an ancestor is asked to be destroyed, no callback mentions it again: its contacts end with
// no exit, even in the middle of delivering one. (A collider component asked to be destroyed
// goes, like any component, at the end of the frame.)
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>

#include "platform/core/EngineSystem.h"
#include "platform/physics/PhysicsTypes.h"

class btDiscreteDynamicsWorld;

namespace cc {

namespace physics_detail {
class WorldImpl;
}

class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void fixedStep(float dt) override;  // one physics step of dt seconds, then its callbacks

  // The nearest collider the ray meets within maxDistance; direction need not be unit length
  // (a zero direction finds nothing). Colliders are where the last step, or their
  // registration, left them. Triggers are skipped unless options.hitTriggers.
  std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance = kInfiniteDistance, const RaycastOptions& options = {});
  // A ball of `radius` swept from origin along direction: the first collider it touches, with
  // distance the centre travelled before touching (point is that centre, not the contact). A
  // ball that starts inside a collider does not see it. Same choice of colliders as raycast.
  std::optional<RaycastHit> sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                       float maxDistance = kInfiniteDistance, const RaycastOptions& options = {});

  glm::vec3 gravity() const;
  void setGravity(const glm::vec3& g);
  std::uint64_t stepCount() const;  // physics steps taken so far

  // The Bullet world, for the driving kit (vehicles are Bullet actions on it). Objects it adds
  // itself take part in the simulation but not in our contacts or ray casts.
  btDiscreteDynamicsWorld* dynamicsWorld();

 private:
  friend class Collider;
  friend class Rigidbody;
  physics_detail::WorldImpl& impl() { return *impl_; }
  std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace cc
