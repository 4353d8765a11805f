#pragma once
// The collectable of a pick-up spot: when the rider or the vehicle touches it, it tells its spot
// (the PickUps above it) that it was collected and removes itself. Once only, however many of
// the vehicle's colliders reach it in the same step.
#include "platform/core/Component.h"

class Collectable : public cc::Component {
 public:
  void onTriggerEnter(cc::Collider& other) override;
  bool isCollected() const { return collected_; }

 private:
  bool collected_ = false;
};
