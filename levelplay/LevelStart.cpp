/*
 * Turns the shared start point to this level's heading while its first child, the rider's start,
 * keeps its place. The get-in zones of all vehicles are then mirrored to the rider's side, which
 * is measured after the turn.
 */
#include "levelplay/LevelStart.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "levelplay/GameManager.h"
#include "platform/core/Transform.h"

void LevelStart::onCreate() {
  GameManager* gm = GameManager::Ins.get();
  cc::GameObject* start = gm ? gm->Lv_StartPoint.get() : nullptr;
  if (!start) return;
  cc::Transform& t = start->transform();
  // The rider's start is a child of the vehicle's; turning the vehicle must not swing the rider
  // out of the shop.
  cc::Transform* rider = t.childCount() > 0 ? &t.child(0) : nullptr;
  const glm::vec3 riderAt = rider ? rider->position() : t.position();
  const glm::quat riderFacing = rider ? rider->rotation() : t.rotation();
  t.setRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
  if (rider) rider->setPositionAndRotation(riderAt, riderFacing);

  const glm::vec3 right = t.rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  const float side = glm::dot(riderAt - t.position(), right) < 0.0f ? -1.0f : 1.0f;
  for (const Vehicles& v : gm->Vehicle) {
    cc::GameObject* zone = v.HandleTrigger.get();
    if (!zone) continue;
    glm::vec3 at = zone->transform().localPosition();
    // Taking the absolute value first makes this repeatable: x = -1.2 with side 1 becomes 1.2 and
    // stays 1.2 next time.
    at.x = side * std::abs(at.x);
    zone->transform().setLocalPosition(at);
  }
}
