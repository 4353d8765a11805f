/*
 * Draws one index at creation, then activates that entry and deactivates the others.
 */
#include "world/RandomOrder.h"

#include "platform/core/Random.h"

void RandomOrder::onCreate() {
  if (Orders.empty()) return;
  index = cc::Random::range(0, static_cast<int>(Orders.size()));
  for (std::size_t i = 0; i < Orders.size(); ++i)
    if (Orders[i]) Orders[i]->setActive(static_cast<int>(i) == index);
}
