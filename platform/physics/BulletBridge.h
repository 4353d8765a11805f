#pragma once
// For platform code that works with Bullet itself (the driving kit): conversions between our
// maths types and Bullet's, the collider behind a Bullet object, and a wheel ray caster for
// btRaycastVehicle that sees what a wheel should stand on.
//
// Bullet's own btDefaultVehicleRaycaster takes the nearest object of any kind and then drops
// it unless it is a solid rigid body: a wheel inside a trigger zone, or over a static collider
// (which we keep as a plain collision object), would find no ground. Use SolidVehicleRaycaster.
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/PhysicsWorld.h"

namespace cc {

class Collider;
class GameObject;

inline btVector3 toBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 fromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat fromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// The collider behind an object of our world (childIndex picks the piece of a body's compound,
// as Bullet reports it in contact points and ray results); null for objects added by others.
Collider* colliderFromBullet(const btCollisionObject* object, int childIndex = 0);

// Casts wheel rays against solid colliders only, never against the vehicle's own subtree.
class SolidVehicleRaycaster : public btVehicleRaycaster {
 public:
  SolidVehicleRaycaster(PhysicsWorld& world, const GameObject& vehicle) : world_(&world), vehicle_(&vehicle) {}
  // Returns the collider hit (as an opaque pointer), or null.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  PhysicsWorld* world_;
  const GameObject* vehicle_;
};

}  // namespace cc
