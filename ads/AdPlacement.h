#pragma once
// The base of the ad placement components. Their scene setting that says "show when the
// object becomes active" is called onEnable, the name the engine gives its activation callback,
// so the callbacks are taken here and handed on as activated() and deactivated(); a placement
// then declares its onEnable setting without clashing with them.
#include "platform/core/Component.h"

class AdPlacement : public cc::Component {
 protected:
  virtual void activated() {}
  virtual void deactivated() {}

 private:
  void onEnable() final { activated(); }
  void onDisable() final { deactivated(); }
};
