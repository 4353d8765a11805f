// The counter's pizza row in a play scene: as many boxes shown as the level has deliveries.
#include <gtest/gtest.h>

#include "tests/levelplay/PlayFixture.h"
#include "world/PizzaOnOff.h"

namespace playtest {
namespace {

TEST(PizzaOnOff, ShowsTheLevelsDeliveriesAndNoBoxForALevelOfOneCustomer) {
  struct Case {
    int customers;
    int shown;
  };
  for (const Case& c : {Case{1, 0}, Case{3, 2}, Case{5, 4}}) {
    SCOPED_TRACE(c.customers);
    PlayScene s;
    s.choose("PizzaDelivery", 1);
    std::vector<cc::GameObject*> boxes;
    PizzaOnOff* row = nullptr;
    s.build({LevelSpec{c.customers}}, [&](GameManager&) {
      row = s.engine.create("Counter pizzas")->addComponent<PizzaOnOff>();
      for (int i = 0; i < 5; ++i) row->pizzas.push_back(boxes.emplace_back(s.engine.create("Box")));
    });
    s.frames(1);
    EXPECT_EQ(row->deliveries, c.customers - 1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(boxes[static_cast<std::size_t>(i)]->activeSelf(), i < c.shown) << i;
  }
}

}  // namespace
}  // namespace playtest
