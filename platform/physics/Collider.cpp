/*
 * Holds the settings common to all collider shapes and keeps the physics world informed of
 * changes. The link is state_: while its world is set, the collider is simulated and changes are
 * passed on; otherwise they only mark the shape as out of date. Enabling adds the collider to the
 * world, disabling or destroying removes it.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace cc {

using physics_detail::WorldImpl;

Collider::Collider() = default;

// Copies the settings but not state_, so the copy is not simulated until its own onEnable.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), center_(other.center_), layer_(other.layer_) {}

Collider::~Collider() {
  if (state_ && state_->world) state_->world->remove(*this);
}

void Collider::setTrigger(bool on) {
  if (on == isTrigger_) return;
  isTrigger_ = on;
  if (state_ && state_->world)
    state_->world->kindChanged(*this);
  else
    settingsChanged();
}

void Collider::setCenter(const glm::vec3& local) {
  center_ = local;
  settingsChanged();
}

void Collider::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

const std::string& Collider::tag() const { return gameObject().tag(); }

bool Collider::compareTag(std::string_view t) const { return gameObject().compareTag(t); }

// Searches from this object upwards, so the nearest active body wins and disabled ones are passed
// over.
Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    for (Rigidbody* b : t->gameObject().getComponents<Rigidbody>())
      if (b->isActiveAndEnabled()) return b;
  return nullptr;
}

// Uses the simulated shape if it is current, else builds one for this call, so it also works on a
// collider that is not simulated.
Bounds Collider::bounds() const {
  const physics_detail::BuiltShape* shape = state_ && !state_->needsShape ? state_->built.get() : nullptr;
  std::unique_ptr<physics_detail::BuiltShape> temporary;
  if (!shape) {
    temporary = buildShape(transform().lossyScale());
    shape = temporary.get();
  }
  const glm::vec3 at = transform().transformPoint(center_);
  // Without a shape the bounds shrink to a point at the centre.
  if (!shape || !shape->shape) return {at, at};
  const btTransform pose(physics_detail::toBt(transform().rotation()), physics_detail::toBt(at));
  btVector3 lo, hi;
  shape->shape->getAabb(pose, lo, hi);
  return {physics_detail::toGlm(lo), physics_detail::toGlm(hi)};
}

bool Collider::isSimulated() const { return state_ && state_->world; }

void Collider::onEnable() {
  if (PhysicsWorld* world = engine().system<PhysicsWorld>()) {
    world->impl().add(*this);
    return;
  }
  static bool told = false;
  if (!told) Log::line("Colliders are not simulated: no PhysicsWorld was added to the engine");
  told = true;
}

void Collider::onDisable() {
  if (state_ && state_->world) state_->world->remove(*this);
}

void Collider::settingsChanged() {
  if (!state_) return;
  state_->needsShape = true;
  if (state_->world) state_->world->shapeChanged(*this);
}

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace cc
