#pragma once
// On a delivery level's content: the heading this level starts the vehicle with. The town has
// one start point by the shop; each level turns it so that the vehicle faces the way to its first
// customer (a player's first act is not a U-turn), and puts every vehicle's get-in zone on the
// side that faces the rider's start in the shop, so boarding never means walking round the
// vehicle or out into the road. Applied when the level's content is created, before the level
// start places the vehicle.
#include "platform/core/Component.h"

class LevelStart : public cc::Component {
 public:
  float yaw = 0.0f;  // the vehicle's heading at the start, degrees (0 faces +Z, 90 faces +X)

  void onCreate() override;
};
