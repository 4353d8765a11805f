/*
 * Hides every box, then shows the first ones up to the level's delivery count: 3 deliveries and 5
 * boxes leave the last 2 hidden.
 */
#include "world/PizzaOnOff.h"

#include "levelplay/GameManager.h"

void PizzaOnOff::onStart() {
  for (auto& box : pizzas)
    if (box) box->setActive(false);
  const GameManager* gm = GameManager::Ins.get();
  // Without a valid level the boxes all stay hidden.
  if (!gm || gm->Level_Index < 0 || gm->Level_Index >= static_cast<int>(gm->Levels.size())) return;
  deliveries = gm->Levels[static_cast<std::size_t>(gm->Level_Index)].Delivery_Customers;
  for (int i = 0; i < deliveries && i < static_cast<int>(pizzas.size()); ++i)
    if (pizzas[static_cast<std::size_t>(i)]) pizzas[static_cast<std::size_t>(i)]->setActive(true);
}
