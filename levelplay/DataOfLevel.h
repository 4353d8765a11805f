#pragma once
// Sits on a level's world content: the delivery points of the level, in delivery order. Entry 0
// is also the first respawn pose, and the vehicle's start pose on a ramp course. The markers are
// what the level stands up to show the way (the customers' beacons): once the level is won or
// lost they go, so that nothing of them shows through the result.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class DataOfLevel : public cc::Component {
 public:
  std::vector<cc::Ref<cc::GameObject>> deliveryPoint;
  std::vector<cc::Ref<cc::GameObject>> markers;
};
