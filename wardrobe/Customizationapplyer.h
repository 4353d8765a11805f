#pragma once
// Dresses the rider of the play scene: when its object is created, before any object's first
// frame, it leaves exactly one character model visible (the chosen one if it is owned,
// character 0 otherwise) and puts that character's saved outfit on it. The level set-up then
// takes the visible model as the rider in use.
//
// It reads only what the shop wrote: ownership, "ActivePlayer", "TotalCategories" and the
// outfit keys. Before the shop was ever opened "TotalCategories" reads 0, so every part keeps
// the look the layout gave it.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "wardrobe/Catalogue.h"

class Customizationapplyer : public cc::Component {
 public:
  std::vector<Characters> Character;  // the rider models, in the shop's catalogue order
  std::vector<std::int32_t> temp;     // per category: the saved item index
  std::int32_t character_index = 0;   // the character being dressed
  bool character = false;             // a chosen, owned character was found

  void onCreate() override;
};
