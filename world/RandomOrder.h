#pragma once
// A group of alternatives of which one, picked at random when the group is made, is shown.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class RandomOrder : public cc::Component {
 public:
  std::vector<cc::Ref<cc::GameObject>> Orders;  // the alternatives (scene)
  std::int32_t index = 0;                       // the one picked

  void onCreate() override;
};
