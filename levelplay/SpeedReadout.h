#pragma once
// The speed readout of the play screen: the ridden vehicle's speed in whole km/h, forward or
// back, written to its label each frame while the label is shown.
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class SpeedReadout : public cc::Component {
 public:
  cc::Ref<cc::Text> label;

  void onUpdate() override;

  static std::string shown(float kmh);  // "42 km/h"
};
