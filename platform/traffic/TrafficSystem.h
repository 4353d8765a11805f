#pragma once
// The town's road traffic: a root object whose children are TrafficCars, each on a lane loop of
// the road graph (round a block, in the right-hand lane). Hiding the root stops and hides all of
// it; showing it again lets the cars drive on from where they stood.
//
//   GameObject* traffic = TrafficSystem::build(engine, roads, 10);
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/drive/RoadGraph.h"
#include "platform/traffic/TrafficCar.h"

namespace cc {

class Engine;
class GameObject;

struct TrafficOptions {
  std::string name = "TrafficSystem";
  float laneOffset = 2.0f;    // the lane's centre, right of the road's centre line
  float cornerRadius = 6.0f;  // corners of the loops are rounded this much
  float cruiseSpeed = 9.0f;
};

class TrafficSystem : public Component {
 public:
  std::vector<TrafficCar*> cars() const;  // the cars under the root, in layout order

  // The lane loops of a road graph: round each block; a graph without blocks gives each road
  // an out-and-back loop (both lanes, turning at the ends).
  static std::vector<std::vector<glm::vec3>> laneLoops(const RoadGraph& roads, float laneOffset, float cornerRadius);
  // The root with `count` cars spread over the loops (taken in turn, evenly spaced on each).
  // With no loops (no roads) the root is made empty and the reason logged.
  static GameObject* build(Engine& e, const RoadGraph& roads, int count, const TrafficOptions& options = {},
                           GameObject* parent = nullptr);
  // One car: a kinematic body with its collider ("Body"), an AI VehicleDriver and a TrafficCar.
  static TrafficCar* buildCar(Engine& e, std::string name, GameObject* parent);
};

}  // namespace cc
