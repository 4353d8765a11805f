#include "levelplay/RouteGuide.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "levelplay/DataOfLevel.h"
#include "levelplay/GameManager.h"
#include "platform/drive/WayAhead.h"
#include "platform/ui/Image.h"

namespace {

const cc::Color kLit = cc::hexColor(0xf1c40f);

cc::GameObject* currentVehicle(const GameManager& gm) {
  if (gm.Vehicle_index < 0 || gm.Vehicle_index >= static_cast<int>(gm.Vehicle.size())) return nullptr;
  return gm.Vehicle[static_cast<std::size_t>(gm.Vehicle_index)].Vehicle.get();
}

cc::GameObject* currentCustomer(const GameManager& gm) {
  const DataOfLevel* level = gm.InsLevel ? gm.InsLevel->getComponent<DataOfLevel>() : nullptr;
  if (!level || gm.current_delivery < 0 || gm.current_delivery >= static_cast<int>(level->deliveryPoint.size()))
    return nullptr;
  return level->deliveryPoint[static_cast<std::size_t>(gm.current_delivery)].get();
}

}  // namespace

void RouteGuide::onCreate() {
  Ins = this;
  rampCourse_ = GameManager::isRampsMode();
  if (routeButton)
    if (const auto* image = routeButton->getComponent<cc::Image>()) buttonColour_ = image->color;
  show(false);
}

void RouteGuide::follow(const glm::vec3& from, const glm::vec3& target, float reach) {
  if (!roads || rampCourse_) {  // a ramp course lies off the town's roads
    way_.clear();
    aim_ = target;
    return;
  }
  bool plan = !planned_ || glm::length(target - wayTarget_) > 0.5f;
  cc::WayAhead ahead;
  if (!plan && !way_.empty()) {
    ahead = cc::wayAhead(way_, from, reach, segment_);
    plan = ahead.off > leftAfter;  // the player took another road: the way from here
  }
  if (plan) {
    way_ = roads->route(from, target);
    wayTarget_ = target;
    planned_ = true;
    ++plans_;
    segment_ = 0;
    ahead = cc::wayAhead(way_, from, reach, 0);
  }
  if (way_.empty()) {  // the roads do not join up: straight at it
    aim_ = target;
    return;
  }
  segment_ = ahead.segment;
  aim_ = ahead.aim;
}

glm::vec3 RouteGuide::aimFor(const glm::vec3& from, const glm::vec3& target, float speed) {
  follow(from, target, std::max(lookahead, speed * leadSeconds));
  return aim_;
}

bool RouteGuide::straightOn(const glm::vec3& from) const {
  constexpr float kOffTheLine = 3.0f;  // metres a corner may stand off the line: within the road
  if (way_.empty()) return true;
  const glm::vec2 a(from.x, from.z), b(way_.back().x, way_.back().z);
  const glm::vec2 along = b - a;
  const float length = glm::length(along);
  if (length < 1e-3f) return true;
  const glm::vec2 unit = along / length;
  for (std::size_t i = static_cast<std::size_t>(std::max(segment_ + 1, 0)); i + 1 < way_.size(); ++i) {
    const glm::vec2 p = glm::vec2(way_[i].x, way_[i].z) - a;
    if (std::abs(unit.x * p.y - unit.y * p.x) > kOffTheLine) return false;
  }
  return true;
}

void RouteGuide::show(bool on) {
  // The maps draw what is left of the way from the last corner passed, so the line behind the
  // player goes as the corners do, and a map is only painted again at a corner.
  std::vector<glm::vec3> ahead;
  if (on) ahead.assign(way_.begin() + std::min<std::ptrdiff_t>(segment_, std::ssize(way_)), way_.end());
  for (const auto& map : maps)
    if (cc::Minimap* m = map.get()) m->setRoute(ahead);
  if (on == showing_) return;
  showing_ = on;
  for (const auto& c : chevrons)
    if (c) c->setActive(on);
}

void RouteGuide::layChevrons(const glm::vec3& from) {
  const float length = cc::polylineLength(way_);
  const cc::WayAhead here = cc::wayAhead(way_, from, 0.0f, segment_);
  const float start = length - here.remaining;
  for (std::size_t i = 0; i < chevrons.size(); ++i) {
    cc::GameObject* c = chevrons[i].get();
    if (!c) continue;
    const float d = start + chevronsFrom + chevronSpacing * static_cast<float>(i);
    // None past the customer's zone: the zone's own markings take over there.
    const bool lies = d < length - 4.0f;
    if (c->activeSelf() != lies) c->setActive(lies);
    if (!lies) continue;
    const glm::vec3 p = cc::pointAtDistance(way_, d);
    const glm::vec3 along = cc::pointAtDistance(way_, d + 1.0f) - cc::pointAtDistance(way_, d - 1.0f);
    c->transform().setPosition({p.x, 0.04f, p.z});
    if (glm::length(glm::vec2(along.x, along.z)) > 1e-3f)
      c->transform().setEulerAngles({0.0f, glm::degrees(std::atan2(along.x, along.z)), 0.0f});
  }
}

void RouteGuide::onUpdate() {
  const GameManager* gm = GameManager::Ins.get();
  cc::GameObject* vehicle = gm ? currentVehicle(*gm) : nullptr;
  cc::GameObject* customer = gm ? currentCustomer(*gm) : nullptr;
  // Nothing left to drive to once the level is decided: the result has the screen.
  const bool driving = gm && gm->driving && gm->outcome() == GameManager::Outcome::Playing && vehicle && customer &&
                       vehicle->activeInHierarchy();
  if (driving) follow(vehicle->transform().position(), customer->transform().position(), lookahead);
  const bool wanted = gm && gm->routeShown();
  show(driving && wanted && !way_.empty());
  if (showing_) layChevrons(vehicle->transform().position());
  if (routeButton && wanted != lit_) {
    lit_ = wanted;
    if (auto* image = routeButton->getComponent<cc::Image>()) image->color = lit_ ? kLit : buttonColour_;
  }
}
