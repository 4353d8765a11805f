#pragma once
// Keeps the corner map on the player: centred on the rider while on foot and on the vehicle
// once the rider sits in it, with the dot where the guidance arrow points.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/drive/Minimap.h"

class MinimapFollower : public cc::Component {
 public:
  cc::Ref<cc::Minimap> minimap;  // the map it steers; the one on this object when left empty
  bool withCoins = false;        // marks the level's roadside coins too (found when it starts)

  void onEnable() override;  // a map shown from hidden shows the player at once, not a frame later
  void onUpdate() override;

  // What the map centres on now: the vehicle the rider is seated in, else the rider; null
  // when the scene has no rider.
  static cc::GameObject* followed();
  // Where the guidance points: the current delivery point once the rider is seated, else the
  // rider's guidance target; null while that is the rider itself or there is none.
  static cc::GameObject* guidanceTarget();

 private:
  bool coinsFound_ = false;
};
