/*
 * Forwards the public physics calls to the WorldImpl it owns, converting gravity between glm and
 * Bullet vectors. Construction also registers the bodies and colliders that are already enabled;
 * those enabled later find the world through the engine and register themselves.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/Rigidbody.h"

namespace cc {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<physics_detail::WorldImpl>()) {
  // Components enabled before the world was added would otherwise never be simulated.
  if (Engine* engine = Engine::current()) {
    // Disabled or inactive components are skipped here, since their own onEnable registers them
    // when they come on. With no current engine the world starts empty.
    for (Rigidbody* b : engine->findObjectsOfType<Rigidbody>())
      if (b->isActiveAndEnabled()) impl_->add(*b);
    for (Collider* c : engine->findObjectsOfType<Collider>())
      if (c->isActiveAndEnabled()) impl_->add(*c);
  }
}

// Defined here because unique_ptr needs the complete WorldImpl to delete it, and the header only
// declares that type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(float dt) { impl_->step(dt); }

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                const RaycastOptions& options) {
  return impl_->raycast(origin, direction, maxDistance, options);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                                   float maxDistance, const RaycastOptions& options) {
  return impl_->sphereCast(origin, radius, direction, maxDistance, options);
}

glm::vec3 PhysicsWorld::gravity() const { return physics_detail::toGlm(impl_->world().getGravity()); }

void PhysicsWorld::setGravity(const glm::vec3& g) { impl_->world().setGravity(physics_detail::toBt(g)); }

std::uint64_t PhysicsWorld::stepCount() const { return impl_->steps(); }

btDiscreteDynamicsWorld* PhysicsWorld::dynamicsWorld() { return &impl_->world(); }

}  // namespace cc
