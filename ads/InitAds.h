#pragma once
// Starts the ad service when its object starts.
#include "platform/core/Component.h"

class InitAds : public cc::Component {
 public:
  void onStart() override;
};
