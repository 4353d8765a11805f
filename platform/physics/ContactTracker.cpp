#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/Rigidbody.h"

namespace cc::physics_detail {

bool ContactTracker::stillThere(const Collider& c, std::uint64_t serial) {
  const ColliderState& s = WorldImpl::stateOf(const_cast<Collider&>(c));
  return s.world && s.serial == serial;
}

bool ContactTracker::leaving(const Collider& c) {
  if (!c.gameObject().activeInHierarchy()) return true;
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (t->gameObject().isDestroyed()) return true;
  return false;
}

void ContactTracker::collect(btDispatcher& dispatcher) {
  found_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const auto* p0 = static_cast<const Proxy*>(m->getBody0()->getUserPointer());
    const auto* p1 = static_cast<const Proxy*>(m->getBody1()->getUserPointer());
    if (!p0 || !p1) continue;  // an object someone else added to the world
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      Collider* c0 = WorldImpl::colliderOf(p0, pt.m_index0);
      Collider* c1 = WorldImpl::colliderOf(p1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      if (c1->instanceId() < c0->instanceId()) std::swap(c0, c1);
      Pair p;
      p.a = c0;
      p.b = c1;
      p.idA = c0->instanceId();
      p.idB = c1->instanceId();
      p.distance = pt.getDistance();
      found_.push_back(p);
    }
  }
  // One entry per pair, keeping its deepest point.
  std::sort(found_.begin(), found_.end(),
            [](const Pair& x, const Pair& y) { return same(x, y) ? x.distance < y.distance : before(x, y); });
  found_.erase(std::unique(found_.begin(), found_.end(), same), found_.end());

  next_.clear();
  enters_.clear();
  stays_.clear();
  exits_.clear();
  hits_.clear();
  // Both lists are sorted: walk them together. A pair starts touching when its shapes overlap
  // and goes on while Bullet keeps any point for it (a little apart), so resting contacts and
  // a body sitting on a trigger's face do not flicker.
  size_t i = 0, j = 0;
  while (i < touching_.size() || j < found_.size()) {
    const bool fromOld = j == found_.size() || (i < touching_.size() && before(touching_[i], found_[j]));
    const bool fromNew = i == touching_.size() || (j < found_.size() && before(found_[j], touching_[i]));
    if (fromOld) {
      const Pair& old = touching_[i++];
      if (old.trigger && !leaving(*old.a) && !leaving(*old.b)) exits_.push_back(old);
    } else if (fromNew) {
      Pair p = found_[j++];
      if (p.distance > 0.0f || leaving(*p.a) || leaving(*p.b)) continue;
      p.serialA = WorldImpl::stateOf(*p.a).serial;
      p.serialB = WorldImpl::stateOf(*p.b).serial;
      p.trigger = p.a->isTrigger() || p.b->isTrigger();
      next_.push_back(p);
      (p.trigger ? enters_ : hits_).push_back(p);
    } else {
      Pair p = touching_[i++];
      p.distance = found_[j++].distance;
      if (leaving(*p.a) || leaving(*p.b)) continue;  // on its way out of the scene: silently
      next_.push_back(p);
    }
  }
  for (const Pair& p : next_)
    if (p.trigger) stays_.push_back(p);
  touching_.swap(next_);
}

void ContactTracker::forget(const Collider& c) {
  std::erase_if(touching_, [&](const Pair& p) { return p.a == &c || p.b == &c; });
}

void ContactTracker::dispatch() {
  for (const Pair& p : enters_) deliver(Kind::TriggerEnter, p);
  for (const Pair& p : stays_) deliver(Kind::TriggerStay, p);
  for (const Pair& p : exits_) deliver(Kind::TriggerExit, p);
  for (const Pair& p : hits_) deliver(Kind::CollisionEnter, p);
}

void ContactTracker::deliver(Kind kind, const Pair& p) {
  if (deliverSide(kind, p, *p.a, *p.b)) deliverSide(kind, p, *p.b, *p.a);
}

bool ContactTracker::deliverSide(Kind kind, const Pair& p, Collider& self, Collider& other) {
  // The collider's own object, then the object of the body it belongs to.
  GameObject* receivers[2] = {&self.gameObject(), nullptr};
  if (Rigidbody* body = WorldImpl::stateOf(self).body; body && &body->gameObject() != receivers[0])
    receivers[1] = &body->gameObject();
  for (GameObject* go : receivers) {
    if (!go) continue;
    // By index: a callback may add components.
    for (size_t k = 0; k < go->components().size(); ++k) {
      // A callback that took either collider out ends the contact here and now.
      if (!live(p)) return false;
      if (!go->activeInHierarchy()) break;
      Component& c = *go->components()[k];
      switch (kind) {
        case Kind::TriggerEnter: c.onTriggerEnter(other); break;
        case Kind::TriggerStay: c.onTriggerStay(other); break;
        case Kind::TriggerExit: c.onTriggerExit(other); break;
        case Kind::CollisionEnter: c.onCollisionEnter(other); break;
      }
    }
  }
  return live(p);
}

bool ContactTracker::live(const Pair& p) {
  return stillThere(*p.a, p.serialA) && stillThere(*p.b, p.serialB) && !leaving(*p.a) && !leaving(*p.b);
}

}  // namespace cc::physics_detail
