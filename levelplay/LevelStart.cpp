#include "levelplay/LevelStart.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "levelplay/GameManager.h"
#include "platform/core/Transform.h"
#include "platform/drive/RoadGraph.h"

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

namespace {

// How far along the route to the first customer the start looks for the way to go: past the
// step from the kerb onto the road, short of the first junction.
constexpr float kStartLookAhead = 15.0f;

}  // namespace

float startHeading(const LevelFile& file, const cc::RoadGraph& roads, const DeliveryLevel& level) {
  const glm::vec3 from = file.vehicleStart.position;
  const std::vector<glm::vec3> route = roads.route(from, level.customers.front().position);
  const std::optional<cc::RoadPoint> on = roads.closestPoint(from);
  if (route.size() < 2 || !on) return file.vehicleStart.yaw;
  const cc::RoadEdge& edge = roads.edges()[static_cast<std::size_t>(on->edge)];
  glm::vec3 along = roads.nodes()[static_cast<std::size_t>(edge.b)].position -
                    roads.nodes()[static_cast<std::size_t>(edge.a)].position;
  glm::vec3 way = cc::pointAtDistance(route, kStartLookAhead) - from;
  along.y = way.y = 0.0f;
  if (glm::length(along) < 1e-3f || glm::length(way) < 1e-3f) return file.vehicleStart.yaw;
  if (glm::dot(along, way) < 0.0f) along = -along;
  return glm::degrees(std::atan2(along.x, along.z));
}
