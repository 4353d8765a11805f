#pragma once
// Shows the name of the vehicle on display, whichever way the showroom got to it.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"
#include "showroom/InAppManager.h"

class VehicleNameplate : public cc::Component {
 public:
  cc::Ref<InAppManager> showroom;
  cc::Ref<cc::Text> label;
  std::vector<std::string> names;  // by vehicle number

  void onLateUpdate() override;
};
