#pragma once
// The row of pizza boxes on the shop counter: as many shown as the level has deliveries.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class PizzaOnOff : public cc::Component {
 public:
  std::vector<cc::Ref<cc::GameObject>> pizzas;  // in display order (scene)
  std::int32_t deliveries = 0;                  // the number shown

  void onStart() override;
};
