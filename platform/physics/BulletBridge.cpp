/*
 * Leads from Bullet back to colliders, through the proxy in an object's user pointer or through
 * the world's own raycast for wheels.
 */
#include "platform/physics/BulletBridge.h"

#include "platform/physics/PhysicsInternal.h"

namespace cc {

Collider* colliderFromBullet(const btCollisionObject* object, int childIndex) {
  if (!object) return nullptr;
  return physics_detail::WorldImpl::colliderOf(static_cast<const physics_detail::Proxy*>(object->getUserPointer()),
                                               childIndex);
}

void* SolidVehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  const btVector3 span = to - from;
  const float length = span.length();
  // Coinciding ends have no direction, and the length divides the hit distance below.
  if (length <= 0.0f) return nullptr;
  RaycastOptions options;
  options.ignore = vehicle_;
  const std::optional<RaycastHit> hit = world_->raycast(fromBullet(from), fromBullet(span), length, options);
  if (!hit) return nullptr;
  result.m_hitPointInWorld = toBullet(hit->point);
  result.m_hitNormalInWorld = toBullet(hit->normal);
  // A hit at 0.3 on a ray 0.6 long gives 0.5.
  result.m_distFraction = hit->distance / length;
  return hit->collider;
}

}  // namespace cc
