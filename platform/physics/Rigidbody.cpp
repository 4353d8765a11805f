/*
 * Keeps a body's settings and passes them on to its Bullet body. Setters store the value first,
 * then have WorldImpl apply mass or motion settings from it, or rebuild the body when it is
 * registered with a world. Calls that push, spin or wake the body go straight to Bullet and do
 * nothing while it is kinematic. Enabling registers the body with the engine's physics world;
 * disabling or destroying takes it out.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"

namespace cc {

using physics_detail::toBt;
using physics_detail::toGlm;
using physics_detail::WorldImpl;

namespace {
// A body outside a world has no gravity to read, so it gets the usual -9.81 along Y.
btVector3 worldGravity(const physics_detail::BodyState& s) {
  return s.world ? s.world->world().getGravity() : btVector3(0.0f, -9.81f, 0.0f);
}
}  // namespace

Rigidbody::Rigidbody() = default;

// Only settings are copied. The Bullet state and the world registration stay with the original, so
// two components never share one body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      kinematic_(other.kinematic_),
      constraints_(other.constraints_),
      centerOfMass_(other.centerOfMass_) {}

Rigidbody::~Rigidbody() {
  if (state_ && state_->world) state_->world->remove(*this);
}

physics_detail::BodyState& Rigidbody::state() const { return WorldImpl::stateOf(const_cast<Rigidbody&>(*this)); }

void Rigidbody::setMass(float kg) {
  // Bullet treats zero mass as immovable, so zero, negative and NaN values all become 0.001 kg.
  mass_ = kg > 0.0f ? kg : 0.001f;
  state();
  WorldImpl::applyMass(*this);
}

void Rigidbody::setKinematic(bool on) {
  if (on == kinematic_) return;
  kinematic_ = on;
  physics_detail::BodyState& s = state();
  if (s.world) s.world->bodyRebuild(*this);  // its broadphase group changes
  WorldImpl::applyMass(*this);
}

void Rigidbody::setUseGravity(bool on) {
  useGravity_ = on;
  WorldImpl::applyMotion(*this, worldGravity(state()));
}

void Rigidbody::setDrag(float perSecond) {
  drag_ = std::max(perSecond, 0.0f);
  WorldImpl::applyMotion(*this, worldGravity(state()));
}

void Rigidbody::setAngularDrag(float perSecond) {
  angularDrag_ = std::max(perSecond, 0.0f);
  WorldImpl::applyMotion(*this, worldGravity(state()));
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
  constraints_ = c;
  WorldImpl::applyMotion(*this, worldGravity(state()));
}

void Rigidbody::setCenterOfMass(const glm::vec3& local) {
  centerOfMass_ = local;
  physics_detail::BodyState& s = state();
  if (s.world) s.world->bodyRebuild(*this);
}

glm::vec3 Rigidbody::velocity() const { return toGlm(state().rb->getLinearVelocity()); }

void Rigidbody::setVelocity(const glm::vec3& v) {
  if (kinematic_) return;
  btRigidBody& rb = *state().rb;
  // Writing a velocity bypasses the scaling Bullet gives forces, so the factor is applied by hand:
  // with (1, 0, 1), a velocity of (3, 2, 1) becomes (3, 0, 1).
  rb.setLinearVelocity(toBt(v) * rb.getLinearFactor());
  // Bullet does not move a sleeping body, so without this the new velocity would have no effect
  // until something else woke it.
  rb.activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const { return toGlm(state().rb->getAngularVelocity()); }

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
  if (kinematic_) return;
  btRigidBody& rb = *state().rb;
  rb.setAngularVelocity(toBt(w) * rb.getAngularFactor());
  rb.activate(true);
}

float Rigidbody::speed() const { return glm::length(velocity()); }

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
  if (kinematic_) return;
  btRigidBody& rb = *state().rb;
  const btVector3 f = toBt(force);
  switch (mode) {  // Bullet scales each of these by the frozen axes itself
    case ForceMode::Force: rb.applyCentralForce(f); break;
    // Bullet divides by mass when it integrates, so multiplying first cancels it: 2 m/s² on 10 kg
    // is applied as 20 N.
    case ForceMode::Acceleration: rb.applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: rb.applyCentralImpulse(f * mass_); break;
  }
  rb.activate(true);
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
  if (kinematic_) return;
  btRigidBody& rb = *state().rb;
  const btVector3 t = toBt(torque);
  switch (mode) {
    case ForceMode::Force: rb.applyTorque(t); break;
    case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
    case ForceMode::Acceleration:
      // Changes the spin directly, so inertia plays no part: 10 rad/s² over a 0.02 s step adds 0.2
      // rad/s at once.
      rb.setAngularVelocity(rb.getAngularVelocity() + t * Time::fixedDeltaTime * rb.getAngularFactor());
      break;
    case ForceMode::VelocityChange: rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor()); break;
  }
  rb.activate(true);
}

bool Rigidbody::isSleeping() const {
  const physics_detail::BodyState& s = state();
  // A body that is not in the Bullet world counts as awake, whatever its activation state says.
  return s.inWorld && s.rb->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wakeUp() {
  if (!kinematic_) state().rb->activate(true);
}

void Rigidbody::sleep() {
  if (kinematic_) return;
  btRigidBody& rb = *state().rb;
  // Both velocities are cleared before sleeping, or the body would resume its old motion when
  // woken.
  rb.setLinearVelocity(btVector3(0, 0, 0));
  rb.setAngularVelocity(btVector3(0, 0, 0));
  rb.setActivationState(ISLAND_SLEEPING);
}

btRigidBody* Rigidbody::bulletBody() { return state().rb.get(); }

void Rigidbody::onEnable() {
  // With no world yet, nothing is registered; a PhysicsWorld created later picks up enabled bodies
  // in its constructor.
  if (PhysicsWorld* world = engine().system<PhysicsWorld>()) world->impl().add(*this);
}

void Rigidbody::onDisable() {
  // state_ may still be null, or its world already cleared, so both are checked before removal.
  if (state_ && state_->world) state_->world->remove(*this);
}

}  // namespace cc
