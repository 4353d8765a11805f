#pragma once
// On a delivery level's content: the heading this level starts the vehicle with. The town has
// one start point by the shop; each level turns it so that the vehicle faces the way to its first
// customer (a player's first act is not a U-turn), and puts every vehicle's get-in zone on the
// side that faces the rider's start in the shop, so boarding never means walking round the
// vehicle or out into the road. Applied when the level's content is created, before the level
// start places the vehicle.
#include "levelplay/LevelFile.h"
#include "platform/core/Component.h"

namespace cc {
class RoadGraph;
}

class LevelStart : public cc::Component {
 public:
  float yaw = 0.0f;  // the vehicle's heading at the start, degrees (0 faces +Z, 90 faces +X)

  void onCreate() override;
};

// The heading a level's vehicle leaves the start with for its first customer: along the road it
// stands by, the way the route to that customer takes, so the first act is not a U-turn. The
// town's own heading (the file's vehicle start) when the route says nothing: no roads, or a
// customer at the start.
float startHeading(const LevelFile& file, const cc::RoadGraph& roads, const DeliveryLevel& level);
