#pragma once
// Dresses a figure as the rider in use whenever it is shown: the hand-over walker is the rider
// carrying the pizza to the door, so it wears what the rider wears (the character, the outfit
// bought in the shop, its colours) rather than a look of its own. Every body part's pieces are
// copied from the rider's same bone; the figure's own pieces are put away.
//
// While the figure is out, the rider it stands for is not seen on the vehicle: there is one
// rider, walking to the door. His body comes back when the figure goes (hidden or removed).
#include "platform/core/Component.h"

class DressedLikeRider : public cc::Component {
 public:
  void onEnable() override;
  void onDisable() override;

 private:
  void dress(cc::GameObject& rider);
  cc::Ref<cc::GameObject> dressedAs_;   // the rider whose pieces the figure wears now
  cc::Ref<cc::GameObject> hiddenBody_;  // the rider's body, put away while the figure is out
};
