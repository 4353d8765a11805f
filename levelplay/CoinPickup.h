#pragma once
// A roadside coin: the rider or the vehicle touching it hides it and adds 10 to the level's coin
// counter (Prefs "coin", shown on the play screen). The counter is not money: it never reaches
// the Wallet. Every level with coins starts the counter at zero.
#include <cstdint>

#include "platform/core/Component.h"

class CoinPickup : public cc::Component {
 public:
  std::int32_t Coins = 0;  // the counter as this coin last wrote it

  void onStart() override;
  void onTriggerEnter(cc::Collider& other) override;
};
