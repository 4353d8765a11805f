#pragma once
// On a hat's model part: while the hat is worn (its object shown), the hair parts that would
// poke through it (a fringe, a bun, spikes: "hatHides" in the wardrobe file) are hidden, and
// shown again when it comes off. Only one hat of a category is worn at a time, and taking one
// off comes before putting the next on, so the parts end as the worn hat wants them.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class HatOverHair : public cc::Component {
 public:
  std::vector<cc::Ref<cc::GameObject>> hides;  // the character's hair parts marked hatHides

  void onEnable() override { show(false); }
  void onDisable() override { show(true); }

 private:
  void show(bool on) {
    for (cc::Ref<cc::GameObject>& part : hides)
      if (part) part->setActive(on);
  }
};
