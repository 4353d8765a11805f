#pragma once
// Keeps the screen from dimming for the whole run: when created it sets the never-sleep
// timeout and keeps its object across scene loads. The menu is visited many times; only the
// first of these survives, later ones just set the timeout again and remove themselves.
#include "platform/core/Component.h"

class NeverSleep : public cc::Component {
 public:
  void onCreate() override;
};
