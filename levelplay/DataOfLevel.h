#pragma once
// Sits on a level's world content: the delivery points of the level, in delivery order. Entry 0
// is also the first respawn pose, and the vehicle's start pose on a ramp course. The markers are
// what the level stands up to show the way (the customers' beacons): once the level is won or
// lost they go, so that nothing of them shows through the result.
#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

// What stands at one delivery point, by name.
struct CustomerSpot {
  cc::Ref<cc::GameObject> anchor;    // where the walker walks to; the customer stands on it
  cc::Ref<cc::GameObject> handOver;  // the walker with its stop marker
  cc::Ref<cc::GameObject> walker;    // hidden until the errand sends it out
};

class DataOfLevel : public cc::Component {
 public:
  std::vector<cc::Ref<cc::GameObject>> deliveryPoint;
  std::vector<cc::Ref<cc::GameObject>> markers;
  std::vector<CustomerSpot> customers;  // the parts of each delivery point, in the same order

  // The parts at delivery point i; nullptr for a point without a customer (a ramp course's start).
  const CustomerSpot* customer(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= customers.size()) return nullptr;
    return &customers[static_cast<std::size_t>(i)];
  }
};
