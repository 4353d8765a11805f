/*
 * Turns a road graph into closed lane loops and sets cars on them. build makes the root, takes the
 * routes from laneLoops, and has buildCar assemble each car before giving it a speed, a loop and a
 * starting point. The parent link is the only record kept of the cars, so cars() finds them again
 * by walking the root's children.
 */
#include "platform/traffic/TrafficSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/drive/VehicleDriver.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace cc {

std::vector<TrafficCar*> TrafficSystem::cars() const {
  std::vector<TrafficCar*> out;
  const Transform& root = transform();
  for (int i = 0; i < root.childCount(); ++i)
    if (TrafficCar* c = root.child(i).gameObject().getComponent<TrafficCar>()) out.push_back(c);
  return out;
}

std::vector<std::vector<glm::vec3>> TrafficSystem::laneLoops(const RoadGraph& roads, float laneOffset,
                                                             float cornerRadius) {
  std::vector<std::vector<glm::vec3>> loops;
  for (const std::vector<int>& block : roads.blockLoops()) {
    std::vector<glm::vec3> centre;
    for (int n : block) centre.push_back(roads.nodes()[n].position);
    // Offsetting comes before rounding, so cornerRadius applies to the lane's corners, not the
    // centre line's.
    loops.push_back(roundCorners(offsetPolyline(centre, laneOffset, true), cornerRadius, true));
  }
  if (!loops.empty()) return loops;
  for (const RoadEdge& e : roads.edges()) {
    const glm::vec3 a = roads.nodes()[e.a].position, b = roads.nodes()[e.b].position;
    glm::vec3 d = b - a;
    d.y = 0;
    // An edge with no horizontal extent has no heading to normalize.
    if (glm::length(d) < 1e-3f) continue;
    d = glm::normalize(d);
    const glm::vec3 right(d.z, 0, -d.x);
    // Out along one side and back along the other: a road from z 0 to z 50 with offset 2 runs out
    // at x 2 and returns at x -2.
    loops.push_back(
        roundCorners({a + right * laneOffset, b + right * laneOffset, b - right * laneOffset, a - right * laneOffset},
                     laneOffset, true));
  }
  return loops;
}

TrafficCar* TrafficSystem::buildCar(Engine& e, std::string name, GameObject* parent) {
  GameObject* car = e.create(std::move(name), parent);
  auto* rb = car->addComponent<Rigidbody>();
  rb->setMass(1200.0f);
  rb->setKinematic(true);
  car->addComponent<VehicleDriver>()->vehicleStatus = VehicleStatus::AI;
  auto* traffic = car->addComponent<TrafficCar>();
  GameObject* body = e.create("Body", car);
  // The box spans heights 0.2 to 1.6, so other cars' rays at 0.6 meet it, and its front at 2.2
  // lies just inside the default bumper distance of 2.3.
  body->addComponent<BoxCollider>(glm::vec3(1.8f, 1.4f, 4.4f))->setCenter({0.0f, 0.9f, 0.0f});
  return traffic;
}

GameObject* TrafficSystem::build(Engine& e, const RoadGraph& roads, int count, const TrafficOptions& options,
                                 GameObject* parent) {
  GameObject* root = e.create(options.name, parent);
  root->addComponent<TrafficSystem>();
  const auto loops = laneLoops(roads, options.laneOffset, options.cornerRadius);
  if (loops.empty()) {
    if (count > 0) Log::line("traffic: the road graph has no roads; no cars made");
    return root;
  }
  // The remainder goes to the first loops: 10 cars on 4 loops make 3, 3, 2 and 2.
  const int perLoopBase = count / static_cast<int>(loops.size());
  const int extra = count % static_cast<int>(loops.size());
  int made = 0;
  for (std::size_t l = 0; l < loops.size() && made < count; ++l) {
    const int onLoop = perLoopBase + (static_cast<int>(l) < extra ? 1 : 0);
    const float length = polylineLength(loops[l]) + glm::length(loops[l].front() - loops[l].back());
    for (int k = 0; k < onLoop; ++k) {
      TrafficCar* car = buildCar(e, "TrafficCar" + std::to_string(made), root);
      car->cruiseSpeed = options.cruiseSpeed;
      // Three cars on a 90 m loop start at 0, 30 and 60.
      car->setLane(loops[l], length * static_cast<float>(k) / static_cast<float>(onLoop));
      ++made;
    }
  }
  return root;
}

}  // namespace cc
