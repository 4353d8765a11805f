#pragma once
// Lets a 3D stage show through a screen that is drawn over it: while this component's object
// is active, the listed objects (a full-screen backdrop, a header with balances of its own) are
// hidden, and they come back when it is deactivated.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class StageCover : public cc::Component {
 public:
  std::vector<cc::Ref<cc::GameObject>> hiddenWhileShown;

  void onEnable() override;
  void onDisable() override;

 private:
  std::vector<cc::Ref<cc::GameObject>> hidden_;  // what this component hid, to show it again
};
