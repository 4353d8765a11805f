#pragma once
// Shows the name of the vehicle on display, whichever way the showroom got to it, and its price
// as the player reads it: a coin and a cash price while it is for sale, one "Free" once it is
// owned (the price labels both say so, which would read as two prices of nothing).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"
#include "showroom/InAppManager.h"

class VehicleNameplate : public cc::Component {
 public:
  cc::Ref<InAppManager> showroom;
  cc::Ref<cc::Text> label;
  std::vector<std::string> names;              // by vehicle number
  cc::Ref<cc::GameObject> coinIcon, cashIcon;  // beside the showroom's two price labels

  void onLateUpdate() override;
};
