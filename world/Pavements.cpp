/*
 * Reduces the level's roads and shop floor to flat rectangles once, then finds the height under a
 * point by measuring along and across each of them. KerbStep asks for it in the late update and
 * lifts the rig, not the object, so the lift does not feed into the next measurement.
 */
#include "world/Pavements.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/HumanoidRig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

Pavements::Pavements(const LevelFile& file)
    : roadHalfWidth_(file.roadWidth * 0.5f), pavementWidth_(file.pavementWidth) {
  for (const auto& [from, to] : file.roadSegments) {
    const glm::vec3 a = file.roadNodes[static_cast<std::size_t>(from)];
    const glm::vec3 b = file.roadNodes[static_cast<std::size_t>(to)];
    const glm::vec2 d(b.x - a.x, b.z - a.z);
    const float len = glm::length(d);
    if (len <= 0.0f) continue;
    // Half a road width comes off each end: nodes 100 apart with a road 8 wide give a half length
    // of 46. A segment shorter than the road's width gets a negative one, which no point can
    // match.
    strips_.push_back({glm::vec2(a.x + b.x, a.z + b.z) * 0.5f, d / len, (len - file.roadWidth) * 0.5f});
  }
  const float yaw = glm::radians(file.shop.pose.yaw);
  const glm::vec3 in{std::sin(yaw), 0.0f, std::cos(yaw)};
  const glm::vec3 mid = file.shop.pose.position + in * (file.shop.depth * 0.5f);
  floor_ = {glm::vec2(mid.x, mid.z), glm::vec2(in.x, in.z), file.shop.depth * 0.5f};
  floorHalfWidth_ = file.shop.width * 0.5f;
}

float Pavements::heightAt(const glm::vec3& world) const {
  float top = 0.0f;
  const glm::vec2 inShop = glm::vec2(world.x, world.z) - floor_.mid;
  if (std::abs(glm::dot(inShop, floor_.along)) <= floor_.halfLength &&
      std::abs(glm::dot(inShop, glm::vec2(-floor_.along.y, floor_.along.x))) <= floorHalfWidth_)
    top = kShopFloorTop;
  for (const Strip& s : strips_) {
    const glm::vec2 p = glm::vec2(world.x, world.z) - s.mid;
    const float along = glm::dot(p, s.along);
    // Counted from the road's edge on either side; negative means on the road itself.
    const float across = std::abs(glm::dot(p, glm::vec2(-s.along.y, s.along.x))) - roadHalfWidth_;
    if (std::abs(along) > s.halfLength || across < 0.0f || across > pavementWidth_) continue;
    top = std::max(top, across <= kKerbWidth ? kKerbTop : kPavementTop);
  }
  return top;
}

void KerbStep::onLateUpdate() {
  auto* rig = gameObject().getComponent<cc::HumanoidRig>();
  if (!rig || !pavements) return;
  const glm::vec3 at = transform().position();
  const float under = pavements->heightAt(at);
  // Over a pavement top of 0.08, an object at height 0 is lifted by 0.08 and one at 0.05 by 0.03.
  rig->lift = std::max(0.0f, under - at.y);
  if (cc::GameObject* s = shadow.get()) {
    // Under the feet while they are on something; gone while the body is carried above it (seated).
    s->transform().setLocalPosition({0.0f, rig->lift + kShadowLift, 0.0f});
    s->setActive(at.y - under < kOffTheGround);
  }
}
