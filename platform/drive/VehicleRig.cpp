/*
 * Hangs ray-cast wheels on a chassis body and has the physics world step them. The constructor
 * fills the tuning, makes the raycaster and then the Bullet vehicle that uses it, adds the wheels
 * and registers the vehicle as a world action. In each step the vehicle casts its wheel rays
 * through that raycaster, whose callback decides what counts as ground. World and chassis are held
 * by reference and must outlive the rig.
 */
#include "platform/drive/VehicleRig.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/Collider.h"

namespace cc::drive_detail {

namespace {

// Solid colliders only, never the vehicle's own subtree (its rider and get-in zone included).
struct WheelRayCallback : btCollisionWorld::RayResultCallback {
  WheelRayCallback(const GameObject& vehicle, const btCollisionObject& chassis) : vehicle_(vehicle), chassis_(chassis) {
    // Bullet's default ray test against a convex shape loses precision on large boxes (a ground
    // slab of a few hundred metres misses wheel rays now and then); GJK holds up.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  // Drops the chassis and bodies without contact response before the costlier shape test; the base
  // call keeps the collision group and mask rules.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return obj != &chassis_ && obj->hasContactResponse() && RayResultCallback::needsCollision(proxy);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
    Collider* c = colliderFromBullet(r.m_collisionObject, child);
    // Returning the unchanged fraction leaves the ray at its length, so ground behind an ignored
    // collider is still found: a trigger at 0.3 does not hide a road at 0.7.
    if (c && (c->isTrigger() || c->transform().isChildOf(vehicle_.transform()))) return m_closestHitFraction;
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return m_closestHitFraction;
  }

  btVector3 normal{0, 1, 0};

 private:
  const GameObject& vehicle_;
  const btCollisionObject& chassis_;
};

class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(btDynamicsWorld& world, const GameObject& vehicle, const btRigidBody& chassis)
      : world_(world), vehicle_(vehicle), chassis_(chassis) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    WheelRayCallback cb(vehicle_, chassis_);
    world_.rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    result.m_distFraction = cb.m_closestHitFraction;
    // The fraction runs along the whole ray: 0.5 of a 0.66 m ray lands 0.33 m below its start.
    result.m_hitPointInWorld = from.lerp(to, cb.m_closestHitFraction);
    // A zero normal cannot be normalized, so the direction back up the ray stands in.
    result.m_hitNormalInWorld = cb.normal.fuzzyZero() ? (from - to).normalized() : cb.normal.normalized();
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }

 private:
  btDynamicsWorld& world_;
  const GameObject& vehicle_;
  const btRigidBody& chassis_;
};

}  // namespace

VehicleRig::VehicleRig(PhysicsWorld& physics, const GameObject& vehicle, btRigidBody& chassis, const RigSpec& setup)
    : world_(*physics.dynamicsWorld()), chassis_(chassis), spec_(setup) {
  tuning_.m_suspensionStiffness = setup.stiffness;
  tuning_.m_suspensionCompression = setup.dampingCompression;
  tuning_.m_suspensionDamping = setup.dampingRelaxation;
  tuning_.m_frictionSlip = setup.frictionSlip;
  // Bullet wants centimetres: 0.3 m becomes 30, enough for the spring to compress fully.
  tuning_.m_maxSuspensionTravelCm = setup.restLength * 100.0f;
  tuning_.m_maxSuspensionForce = 1.0e6f;
  raycaster_ = std::make_unique<WheelRaycaster>(world_, vehicle, chassis);
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning_, &chassis, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);  // right, up, forward
  for (const WheelSpec& w : setup.wheels) {
    btWheelInfo& info = vehicle_->addWheel(toBullet(w.mount), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                           setup.restLength, setup.wheelRadius, tuning_, w.front);
    // The tuning has no field for roll influence, so it is set on the wheel after adding.
    info.m_rollInfluence = setup.rollInfluence;
    info.m_wheelsDampingCompression = setup.dampingCompression;
    info.m_wheelsDampingRelaxation = setup.dampingRelaxation;
  }
  world_.addAction(vehicle_.get());
}

// The world keeps only a raw pointer, so the action must go before the members are destroyed.
VehicleRig::~VehicleRig() { world_.removeAction(vehicle_.get()); }

// Reads the result of the latest wheel rays and casts none itself.
bool VehicleRig::anyContact() const {
  for (int i = 0; i < vehicle_->getNumWheels(); ++i)
    if (vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact) return true;
  return false;
}

}  // namespace cc::drive_detail
