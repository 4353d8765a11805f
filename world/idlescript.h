#pragma once
// The customer at a delivery point. Its "receive" animation calls Take by name at the moment it
// grasps the pizza the walker holds out; the pizza then stays in its hand.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class idlescript : public cc::Component {
 public:
  static inline cc::Ref<idlescript> ins;  // the first customer that started and still exists

  idlescript();

  cc::Ref<cc::GameObject> hand;   // where the pizza is attached, a scene setting
  cc::Ref<cc::GameObject> pizza;  // the pizza handed over, set by the walker's Give
  bool destroy = false;           // with no pizza held, the customer removes itself

  void onStart() override;
  void onUpdate() override;
  void Take();  // attaches the handed pizza to the hand, level with the world
};
