#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/Rigidbody.h"

namespace cc::physics_detail {
namespace {

constexpr int kStaticMask = kDynamic | kKinematic | kBodyTrigger;
constexpr int kKinematicMask = kDynamic | kStatic | kStaticTrigger | kBodyTrigger;
constexpr float kFarthestRay = 100000.0f;  // float precision gives out well before this

// Pieces of one body never touch each other (a vehicle's own get-in zone, say).
class SameBodyFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
      return false;
    const auto* pa = static_cast<const Proxy*>(static_cast<btCollisionObject*>(a->m_clientObject)->getUserPointer());
    const auto* pb = static_cast<const Proxy*>(static_cast<btCollisionObject*>(b->m_clientObject)->getUserPointer());
    return !(pa && pb && pa->body && pa->body == pb->body);
  }
};

btVector3 linearFactor(RigidbodyConstraints c) {
  return {hasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
          hasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
          hasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

btVector3 angularFactor(RigidbodyConstraints c) {
  return {hasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
          hasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
          hasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

// Bullet asks for this on contacts with objects flagged for it: our triangle meshes.
bool smoothMeshEdges(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                     const btCollisionObjectWrapper* w1, int part1, int index1) {
  const auto isMesh = [](const btCollisionObjectWrapper* w) {
    return w->getCollisionObject()->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
  };
  if (isMesh(w1))
    btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
  else if (isMesh(w0))
    btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
  return true;
}

// Bullet's damping is the fraction of speed lost per second; drag is a decay rate.
float dampingFor(float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); }

// Whether a ray or sweep with these options may stop at this collider.
bool queryAccepts(const RaycastOptions& options, const Collider& c) {
  if (c.isTrigger() && !options.hitTriggers) return false;
  if (!(options.layerMask & (1u << c.layer()))) return false;
  return !(options.ignore && c.transform().isChildOf(options.ignore->transform()));
}

// Bullet names the object a ray hit and the one a sweep hit differently.
const btCollisionObject* hitObjectOf(const btCollisionWorld::LocalRayResult& r) { return r.m_collisionObject; }
const btCollisionObject* hitObjectOf(const btCollisionWorld::LocalConvexResult& r) { return r.m_hitCollisionObject; }

// The nearest hit among the colliders the options allow, for a ray (Callback is Bullet's ray
// result callback) or a swept sphere (its convex result callback); compound bodies are looked
// at child by child, so a body's trigger or ignored part does not hide what lies behind it.
template <class Callback, class LocalResult>
class QueryFilter : public Callback {
  static constexpr bool kRay = std::is_same_v<Callback, btCollisionWorld::RayResultCallback>;

 public:
  explicit QueryFilter(const RaycastOptions& o) : options_(o) {
    if constexpr (kRay) this->m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* p = static_cast<const Proxy*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
    if (!p) return false;
    if (options_.staticOnly && p->body) return false;
    return p->compound || queryAccepts(options_, *p->single);
  }

  btScalar addSingleResult(LocalResult& r, bool normalInWorldSpace) override {
    const btCollisionObject* object = hitObjectOf(r);
    const auto* p = static_cast<const Proxy*>(object->getUserPointer());
    const int child = p && p->compound && r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
    Collider* c = WorldImpl::colliderOf(p, child);
    if (!c || !queryAccepts(options_, *c) || r.m_hitFraction > this->m_closestHitFraction)
      return this->m_closestHitFraction;
    this->m_closestHitFraction = r.m_hitFraction;
    if constexpr (kRay) this->m_collisionObject = object;
    hit = c;
    normal = normalInWorldSpace ? r.m_hitNormalLocal : object->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return this->m_closestHitFraction;
  }

  // The hit along the query's path from origin in direction dir (unit) over reach, if any.
  std::optional<RaycastHit> result(const glm::vec3& origin, const glm::vec3& dir, float reach) const {
    if (!hit) return std::nullopt;
    RaycastHit h;
    h.distance = this->m_closestHitFraction * reach;
    h.point = origin + dir * h.distance;
    h.normal = normal.fuzzyZero() ? -dir : toGlm(normal.normalized());
    h.collider = hit;
    return h;
  }

  Collider* hit = nullptr;
  btVector3 normal{0, 0, 0};

 private:
  const RaycastOptions& options_;
};

using RayFilter = QueryFilter<btCollisionWorld::RayResultCallback, btCollisionWorld::LocalRayResult>;
using SweepFilter = QueryFilter<btCollisionWorld::ConvexResultCallback, btCollisionWorld::LocalConvexResult>;

}  // namespace

namespace {

// Bullet fills its contact pools when the world is made; a town has a few hundred touching
// pairs at most, so the default of 4096 of each (about 4 MB, every page written) is mostly
// never used. Past the pools Bullet allocates as it goes.
btDefaultCollisionConstructionInfo poolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}

}  // namespace

WorldImpl::WorldImpl()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<SameBodyFilter>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
  world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
  // Static objects only need their boxes refreshed when they move, which we tell Bullet.
  world_->setForceUpdateAllAabbs(false);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  gContactAddedCallback = smoothMeshEdges;
}

WorldImpl::~WorldImpl() {
  // Components normally leave before the world does; whatever is left is let go here.
  for (Collider* c : std::vector<Collider*>(colliders_)) remove(*c);
  for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) remove(*b);
}

ColliderState& WorldImpl::stateOf(Collider& c) {
  if (!c.state_) c.state_ = std::make_unique<ColliderState>();
  return *c.state_;
}

BodyState& WorldImpl::stateOf(Rigidbody& b) {
  if (!b.state_) {
    b.state_ = std::make_unique<BodyState>();
    BodyState& s = *b.state_;
    s.placeholder = std::make_unique<btSphereShape>(0.05f);
    btVector3 inertia(0, 0, 0);
    s.placeholder->calculateLocalInertia(b.mass_, inertia);
    s.rb = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(b.mass_, nullptr, s.placeholder.get(), inertia));
    s.proxy.body = &b;
    s.proxy.compound = true;
    s.rb->setUserPointer(&s.proxy);
    applyMass(b);
    applyMotion(b, btVector3(0.0f, -9.81f, 0.0f));
  }
  return *b.state_;
}

Collider* WorldImpl::colliderOf(const Proxy* p, int childIndex) {
  if (!p) return nullptr;
  if (!p->compound) return p->single;
  const auto& kids = stateOf(*p->body).children;
  return childIndex >= 0 && childIndex < static_cast<int>(kids.size()) ? kids[static_cast<size_t>(childIndex)]
                                                                       : nullptr;
}

// ---- registration ---------------------------------------------------------------------

void WorldImpl::add(Collider& c) {
  ColliderState& s = stateOf(c);
  if (s.world == this) return;
  s.world = this;
  s.serial = nextSerial_++;
  s.needsPlace = true;
  s.needsShape = true;  // sizes take the object's scale as it is now
  s.placement = Placement::None;
  s.body = nullptr;
  colliders_.push_back(&c);
  structureDirty_ = true;
}

void WorldImpl::remove(Collider& c) {
  if (!c.state_ || c.state_->world != this) return;
  ColliderState& s = *c.state_;
  contacts_.forget(c);
  unplace(c);
  std::erase(colliders_, &c);
  s.world = nullptr;
  s.serial = 0;
  s.body = nullptr;
}

void WorldImpl::shapeChanged(Collider& c) {
  ColliderState& s = stateOf(c);
  s.needsShape = true;
  structureDirty_ = true;
}

void WorldImpl::kindChanged(Collider& c) {
  contacts_.forget(c);  // a trigger that turns solid (or back) starts its contacts afresh
  shapeChanged(c);
}

void WorldImpl::add(Rigidbody& b) {
  BodyState& s = stateOf(b);
  if (s.world == this) return;
  if (!bodyByObject_.emplace(&b.gameObject(), &b).second) {
    Log::line("A second Rigidbody on " + b.gameObject().name() + " is not simulated");
    return;
  }
  s.world = this;
  s.needsRebuild = true;
  s.havePose = false;
  bodies_.push_back(&b);
  ++epoch_;
  structureDirty_ = true;
}

void WorldImpl::remove(Rigidbody& b) {
  if (!b.state_ || b.state_->world != this) return;
  BodyState& s = *b.state_;
  takeOut(b);
  for (Collider* c : colliders_) {
    ColliderState& cs = stateOf(*c);
    if (cs.body != &b) continue;
    if (cs.placement == Placement::Child) {
      cs.placement = Placement::None;
      cs.childIndex = -1;
    }
    cs.body = nullptr;
    cs.needsPlace = true;
  }
  s.children.clear();
  // The compound points at its children's shapes, which may go before the body does.
  s.rb->setCollisionShape(s.placeholder.get());
  s.compound.reset();
  std::erase(bodies_, &b);
  bodyByObject_.erase(&b.gameObject());
  s.world = nullptr;
  s.havePose = false;
  ++epoch_;
  structureDirty_ = true;
}

void WorldImpl::bodyRebuild(Rigidbody& b) {
  if (!b.state_ || b.state_->world != this) return;
  takeOut(b);
  ++epoch_;  // what may ride on the body depends on its kind
}

// ---- structure ------------------------------------------------------------------------

Rigidbody* WorldImpl::bodyFor(const Collider& c, std::vector<const Transform*>* chain) const {
  Rigidbody* found = nullptr;
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    if (chain) chain->push_back(t);
    if (!found)
      if (auto it = bodyByObject_.find(&t->gameObject()); it != bodyByObject_.end()) found = it->second;
  }
  return found;
}

bool WorldImpl::chainChanged(const Collider& c, const ColliderState& s) {
  size_t i = 0;
  for (const Transform* t = &c.transform(); t; t = t->parent(), ++i)
    if (i >= s.chain.size() || s.chain[i] != t) return true;
  return i != s.chain.size();
}

void WorldImpl::syncStructure(bool checkHierarchy) {
  // Nothing re-parented since the chains were last compared: they all still hold.
  const std::uint64_t hierarchy = Transform::hierarchyStamp();
  if (checkHierarchy && hierarchy == checkedHierarchy_) checkHierarchy = false;
  if (inStep_ || (!structureDirty_ && !checkHierarchy)) return;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider& c = *colliders_[i];
    const ColliderState& s = stateOf(c);
    if (s.needsPlace || s.needsShape || s.epoch != epoch_ || (checkHierarchy && chainChanged(c, s))) place(c);
  }
  for (Rigidbody* b : bodies_)
    if (stateOf(*b).needsRebuild) rebuild(*b);
  structureDirty_ = false;
  if (checkHierarchy) checkedHierarchy_ = hierarchy;
}

void WorldImpl::place(Collider& c) {
  ColliderState& s = stateOf(c);
  std::vector<const Transform*> chain;
  Rigidbody* body = bodyFor(c, &chain);
  s.chain = std::move(chain);
  s.epoch = epoch_;
  Placement want = Placement::Single;
  if (body && c.staticOnly()) {
    if (s.body != body || s.needsPlace)
      Log::line("The mesh collider of " + c.gameObject().name() + " is under a Rigidbody and is left out");
    want = Placement::None;
  } else if (body && !c.isTrigger()) {
    want = Placement::Child;
  }
  if (!s.needsShape && !s.needsPlace && want == s.placement && body == s.body) return;

  unplace(c);
  if (s.needsShape || !s.built) {
    s.built = c.buildShape(c.transform().lossyScale());
    s.needsShape = false;
  }
  s.needsPlace = false;
  s.body = body;
  if (!s.built || !s.built->shape) want = Placement::None;
  s.placement = want;
  if (want == Placement::Single) {
    makeSingle(c);
  } else if (want == Placement::Child) {
    takeOut(*body);
    stateOf(*body).children.push_back(&c);
  }
}

void WorldImpl::unplace(Collider& c) {
  ColliderState& s = stateOf(c);
  if (s.placement == Placement::Single) {
    world_->removeCollisionObject(s.object.get());
    s.object.reset();
  } else if (s.placement == Placement::Child) {
    BodyState& bs = stateOf(*s.body);
    takeOut(*s.body);
    if (bs.compound) bs.compound->removeChildShape(s.built->shape.get());
    std::erase(bs.children, &c);
  }
  s.placement = Placement::None;
  s.childIndex = -1;
}

void WorldImpl::makeSingle(Collider& c) {
  ColliderState& s = stateOf(c);
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(s.built->shape.get());
  s.proxy = Proxy{&c, s.body, false};
  object->setUserPointer(&s.proxy);
  int flags = c.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (s.built->edges) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  int group = 0, mask = 0;
  if (s.body) {
    // Rides on a body: moved every step, so always awake.
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    object->setActivationState(DISABLE_DEACTIVATION);
    group = kBodyTrigger;
    mask = kAll;
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    group = c.isTrigger() ? kStaticTrigger : kStatic;
    mask = kStaticMask;
    // Awake for a couple of steps so that a sleeping body it was placed around is noticed.
    s.awakeSteps = 2;
  }
  object->setCollisionFlags(flags);
  s.lastPose = worldPose(c);
  s.poseStamp = c.transform().changeStamp();
  object->setWorldTransform(s.lastPose);
  world_->addCollisionObject(object.get(), group, mask);
  s.object = std::move(object);
}

void WorldImpl::takeOut(Rigidbody& b) {
  BodyState& s = stateOf(b);
  if (s.inWorld) {
    world_->removeRigidBody(s.rb.get());
    s.inWorld = false;
  }
  s.needsRebuild = true;
  structureDirty_ = true;
}

void WorldImpl::rebuild(Rigidbody& b) {
  BodyState& s = stateOf(b);
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(s.children.size()));
  for (size_t i = 0; i < s.children.size(); ++i) {
    ColliderState& cs = stateOf(*s.children[i]);
    cs.childIndex = static_cast<int>(i);
    cs.lastPose = poseInBody(*s.children[i], b);
    cs.poseStamp = s.children[i]->transform().changeStamp();
    compound->addChildShape(cs.lastPose, cs.built->shape.get());
  }
  int group = 0, mask = 0;  // a body with no collider collides with nothing
  if (s.children.empty()) {
    s.rb->setCollisionShape(s.placeholder.get());
  } else {
    s.rb->setCollisionShape(compound.get());
    group = b.kinematic_ ? kKinematic : kDynamic;
    mask = b.kinematic_ ? kKinematicMask : kAll;
  }
  s.compound = std::move(compound);
  applyMass(b);
  applyMotion(b, world_->getGravity());
  syncBody(b);
  if (b.kinematic_) s.rb->setInterpolationWorldTransform(s.rb->getWorldTransform());  // no leap on re-entry
  world_->addRigidBody(s.rb.get(), group, mask);
  s.inWorld = true;
  s.needsRebuild = false;
}

void WorldImpl::applyMass(Rigidbody& b) {
  BodyState& s = *b.state_;
  btRigidBody& rb = *s.rb;
  const int flags = rb.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.kinematic_) {
    rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setMassProps(0.0f, btVector3(0, 0, 0));
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.forceActivationState(DISABLE_DEACTIVATION);
    s.kinematicApplied = true;
  } else {
    btVector3 inertia(0, 0, 0);
    rb.getCollisionShape()->calculateLocalInertia(b.mass_, inertia);
    rb.setCollisionFlags(flags);
    rb.setMassProps(b.mass_, inertia);
    // Only undo our own "never sleep": the driving kit may keep a chassis awake on purpose.
    if (s.kinematicApplied) rb.forceActivationState(ACTIVE_TAG);
    s.kinematicApplied = false;
    rb.activate(true);
  }
  rb.updateInertiaTensor();
}

void WorldImpl::applyMotion(Rigidbody& b, const btVector3& gravity) {
  btRigidBody& rb = *b.state_->rb;
  rb.setDamping(dampingFor(b.drag_), dampingFor(b.angularDrag_));
  if (b.useGravity_) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(gravity);
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
  const btVector3 lin = linearFactor(b.constraints_), ang = angularFactor(b.constraints_);
  const bool wasFrozen = rb.getLinearFactor() != btVector3(1, 1, 1) || rb.getAngularFactor() != btVector3(1, 1, 1);
  rb.setLinearFactor(lin);
  rb.setAngularFactor(ang);
  rb.setLinearVelocity(rb.getLinearVelocity() * lin);
  rb.setAngularVelocity(rb.getAngularVelocity() * ang);
  if (wasFrozen && !b.kinematic_) rb.activate(true);
}

// ---- poses ----------------------------------------------------------------------------

btTransform WorldImpl::bodyPose(const Rigidbody& b) {
  const Transform& t = b.transform();
  const glm::quat q = t.rotation();
  return btTransform(toBt(q), toBt(t.position() + q * b.centerOfMass_));
}

btTransform WorldImpl::poseInBody(const Collider& c, const Rigidbody& b) {
  // From local placements only, so the result does not drift as the body moves.
  glm::vec3 p = c.center();
  glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
  const Transform* top = &b.transform();
  for (const Transform* t = &c.transform(); t && t != top; t = t->parent()) {
    p = t->localPosition() + t->localRotation() * (t->localScale() * p);
    q = t->localRotation() * q;
  }
  p = p * top->lossyScale() - b.centerOfMass_;
  return btTransform(toBt(q), toBt(p));
}

btTransform WorldImpl::worldPose(const Collider& c) {
  const Transform& t = c.transform();
  // Most colliders sit on their object's origin, and most static objects are roots: spare
  // them the matrix product.
  const glm::vec3 at = c.center() == glm::vec3(0.0f) ? t.position() : t.transformPoint(c.center());
  return btTransform(toBt(t.rotation()), toBt(at));
}

void WorldImpl::syncBody(Rigidbody& b) {
  BodyState& s = stateOf(b);
  btRigidBody& rb = *s.rb;
  const Transform& t = b.transform();
  // Nothing moved it since the last look: Bullet's pose stands.
  if (!b.kinematic_ && s.havePose && t.changeStamp() == s.poseStamp) return;
  const glm::vec3 p = t.position();
  const glm::quat q = t.rotation();
  if (b.kinematic_) {
    // Bullet derives the kinematic body's velocity from this move, to push what it meets.
    rb.setWorldTransform(bodyPose(b));
    if (!s.havePose) rb.setInterpolationWorldTransform(rb.getWorldTransform());
  } else if (!s.havePose || p != s.lastPos || q != s.lastRot) {
    rb.setWorldTransform(bodyPose(b));
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.activate(true);
    if (s.inWorld) world_->updateSingleAabb(&rb);
  }
  s.lastBullet = rb.getWorldTransform();
  s.lastPos = p;
  s.lastRot = q;
  s.poseStamp = t.changeStamp();
  s.havePose = true;
}

void WorldImpl::syncPoses() {
  for (Rigidbody* b : bodies_) {
    BodyState& s = stateOf(*b);
    if (!s.inWorld) continue;
    syncBody(*b);
    s.wasActive = s.rb->isActive();
  }
  for (Collider* c : colliders_) {
    ColliderState& s = stateOf(*c);
    // Only colliders whose Transform moved since their pose was taken are looked at again.
    const std::uint64_t stamp = c->transform().changeStamp();
    if (s.placement == Placement::Single) {
      btCollisionObject& o = *s.object;
      const bool moved = stamp != s.poseStamp;
      const btTransform x = moved ? worldPose(*c) : s.lastPose;
      s.poseStamp = stamp;
      if (moved && !(x == s.lastPose)) {
        o.setWorldTransform(x);
        s.lastPose = x;
        world_->updateSingleAabb(&o);
        if (!s.body) {
          // A static collider that moves acts as a kinematic one: it wakes what it touches.
          o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
          o.setActivationState(ACTIVE_TAG);
          s.awakeSteps = 2;
        }
      } else if (!s.body && s.awakeSteps > 0 && --s.awakeSteps == 0) {
        o.setActivationState(ISLAND_SLEEPING);
      }
    } else if (s.placement == Placement::Child && &c->gameObject() != &s.body->gameObject() && stamp != s.poseStamp) {
      s.poseStamp = stamp;
      const btTransform x = poseInBody(*c, *s.body);
      if (!(x == s.lastPose)) {
        BodyState& bs = stateOf(*s.body);
        bs.compound->updateChildTransform(s.childIndex, x, true);
        s.lastPose = x;
        bs.rb->activate(true);
      }
    }
  }
}

void WorldImpl::writeBack() {
  for (Rigidbody* b : bodies_) {
    BodyState& s = stateOf(*b);
    if (!s.inWorld || b->kinematic_ || (!s.wasActive && !s.rb->isActive())) continue;
    const btTransform& x = s.rb->getWorldTransform();
    if (x == s.lastBullet) continue;  // not moved: spare the Transform a rounding round trip
    s.lastBullet = x;
    const glm::quat q = glm::normalize(toGlm(x.getRotation()));
    Transform& t = b->transform();
    t.setPositionAndRotation(toGlm(x.getOrigin()) - q * b->centerOfMass_, q);
    s.lastPos = t.position();
    s.lastRot = t.rotation();
    s.poseStamp = t.changeStamp();
  }
}

// ---- stepping and queries -------------------------------------------------------------

void WorldImpl::step(float dt) {
  syncStructure(true);
  syncPoses();
  inStep_ = true;
  world_->stepSimulation(dt, 0, dt);  // no sub-steps: exactly one step of dt
  inStep_ = false;
  ++steps_;
  writeBack();
  contacts_.collect(*dispatcher_);
  contacts_.dispatch();
}

std::optional<RaycastHit> WorldImpl::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                             const RaycastOptions& options) {
  const float length = glm::length(direction);
  if (!(length > 1e-12f) || !(maxDistance > 0.0f)) return std::nullopt;
  syncStructure(false);
  const float reach = std::min(maxDistance, kFarthestRay);
  const glm::vec3 dir = direction / length;
  const btVector3 from = toBt(origin), to = toBt(origin + dir * reach);
  RayFilter filter(options);
  world_->rayTest(from, to, filter);
  return filter.result(origin, dir, reach);
}

std::optional<RaycastHit> WorldImpl::sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                                float maxDistance, const RaycastOptions& options) {
  const float length = glm::length(direction);
  if (!(length > 1e-12f) || !(maxDistance > 0.0f) || !(radius > 0.0f)) return std::nullopt;
  syncStructure(false);
  const float reach = std::min(maxDistance, kFarthestRay);
  const glm::vec3 dir = direction / length;
  btSphereShape ball(radius);
  btTransform from, to;
  from.setIdentity();
  to.setIdentity();
  from.setOrigin(toBt(origin));
  to.setOrigin(toBt(origin + dir * reach));
  SweepFilter filter(options);
  world_->convexSweepTest(&ball, from, to, filter);
  return filter.result(origin, dir, reach);
}

}  // namespace cc::physics_detail
