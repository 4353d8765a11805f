#include "platform/traffic/TrafficSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/drive/CharacterComponents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace cc {
namespace {

struct TrafficWorld {
  Engine engine;
  PhysicsWorld* physics = engine.addSystem<PhysicsWorld>();

  TrafficWorld() {
    for (int x = -1; x <= 3; ++x)
      for (int z = -1; z <= 3; ++z) box({x * 100.0f, -0.5f, z * 100.0f}, {100, 1, 100});
  }
  GameObject* box(glm::vec3 centre, glm::vec3 size) {
    GameObject* go = engine.create("Box");
    go->transform().setPosition(centre);
    go->addComponent<BoxCollider>(size);
    return go;
  }
  void run(float seconds) { engine.runFrames(static_cast<int>(std::lround(seconds * 60.0f)), 1.0f / 60.0f); }
  template <class F>
  float runUntil(F pred, float limit) {
    const double start = Time::time();
    while (Time::time() - start < limit) {
      engine.frame(1.0f / 60.0f);
      if (pred()) return static_cast<float>(Time::time() - start);
    }
    return -1.0f;
  }
};

// One block 80 m square: a single car's loop runs clockwise round it in the right-hand lane.
TrafficCar* oneCar(TrafficWorld& w, GameObject** root = nullptr) {
  static const RoadGraph block = RoadGraph::grid(2, 2, 80.0f);
  GameObject* r = TrafficSystem::build(w.engine, block, 1);
  if (root) *root = r;
  return r->getComponent<TrafficSystem>()->cars().at(0);
}

// Ground distance from p to the car's lane loop.
float offLane(const TrafficCar& car, glm::vec3 p) {
  const auto& lane = car.lane();
  float best = 1e9f;
  for (std::size_t i = 0; i < lane.size(); ++i) {
    std::vector<glm::vec3> seg{lane[i], lane[(i + 1) % lane.size()]};
    glm::vec3 q = closestOnPath(seg, p).point;
    best = std::min(best, glm::length(glm::vec2(q.x - p.x, q.z - p.z)));
  }
  return best;
}

TEST(Traffic, ACarDrivesItsWholeLoopInItsLane) {
  TrafficWorld w;
  TrafficCar* car = oneCar(w);
  EXPECT_NEAR(car->laneLength(), 4 * 64.0f + 2 * 3.14159f * 6.0f, 3.0f);  // 76 m sides less the rounded corners
  float worst = 0;
  const float seconds = car->laneLength() / car->cruiseSpeed + 15.0f;
  for (int i = 0; i < static_cast<int>(seconds * 60) && car->laps() == 0; ++i) {
    w.engine.frame(1.0f / 60.0f);
    worst = std::max(worst, offLane(*car, car->transform().position()));
  }
  EXPECT_EQ(car->laps(), 1);
  EXPECT_LT(worst, 0.05f);
  // Clockwise from above, the block on its right: up the west side 2 m inside the road's centre.
  EXPECT_LT(offLane(*car, {2, 0, 40}), 1e-4f);
}

TEST(Traffic, ItStopsShortOfAnObstacleAndThenPassesItWhenTheOtherSideIsClear) {
  TrafficWorld w;
  TrafficCar* car = oneCar(w);
  // Past its first corner it heads north up x = 2; 40 m up, a crate sits in its lane only.
  const glm::vec3 lanePoint(2, 0, 40);
  w.box(lanePoint + glm::vec3(0, 0.75f, 0), {2.0f, 1.5f, 1.5f});
  const float arrives = w.runUntil([&] { return car->state() == TrafficCar::State::Waiting; }, 12.0f);
  ASSERT_GE(arrives, 0.0f);
  w.run(car->patience * 0.8f);  // waiting, not yet out of patience
  const glm::vec3 p = car->transform().position();
  EXPECT_NEAR(car->speed(), 0.0f, 0.05f);
  const float toCrate = lanePoint.z - 0.75f - (p.z + car->bumper);
  EXPECT_GT(toCrate, 1.0f);
  EXPECT_LT(toCrate, car->stopGap + 2.0f);
  EXPECT_EQ(car->state(), TrafficCar::State::Waiting);

  w.run(car->patience + 10.0f);
  EXPECT_GT(car->transform().position().z, lanePoint.z + 5.0f);  // went round it
  w.run(10.0f);
  EXPECT_LT(offLane(*car, car->transform().position()), 0.1f);  // and back in its lane
}

TEST(Traffic, ARoadBlockedRightAcrossHoldsItBackForGood) {
  TrafficWorld w;
  TrafficCar* car = oneCar(w);
  const glm::vec3 lanePoint(0, 0, 40);  // right across the road it turns into
  w.box(lanePoint + glm::vec3(0, 1, 0), {12.0f, 2.0f, 1.0f});
  float furthest = -1e9f;
  bool backedUp = false;
  for (int i = 0; i < 40 * 60; ++i) {
    w.engine.frame(1.0f / 60.0f);
    if (car->transform().position().x < 5.0f) furthest = std::max(furthest, car->transform().position().z);
    backedUp = backedUp || car->state() == TrafficCar::State::Reversing;
  }
  EXPECT_LT(furthest + car->bumper, lanePoint.z - 0.5f);  // never into the barrier
  EXPECT_TRUE(backedUp);                                  // it tried to get out of it
}

TEST(Traffic, ItWaitsForARiderOnFoot) {
  TrafficWorld w;
  TrafficCar* car = oneCar(w);
  GameObject* rider = w.engine.create("Rider");
  rider->addComponent<NavObstacle>();  // a marker only: no collider for the ray to find
  rider->transform().setPosition({2.8f, 0, 30});
  w.run(8.0f);
  EXPECT_NEAR(car->speed(), 0.0f, 0.05f);
  EXPECT_LT(car->transform().position().z + car->bumper, rider->transform().position().z - 1.0f);
  rider->setActive(false);  // steps off the road
  w.run(3.0f);
  EXPECT_GT(car->speed(), 3.0f);
}

TEST(Traffic, HidingTheRootStopsAndHidesEveryCar) {
  TrafficWorld w;
  GameObject* root = nullptr;
  TrafficCar* car = oneCar(w, &root);
  w.run(4.0f);
  ASSERT_GT(car->speed(), 3.0f);
  root->setActive(false);
  const glm::vec3 held = car->transform().position();
  w.run(3.0f);
  EXPECT_EQ(car->transform().position(), held);
  // Its body is out of the world: a ray through where it stands finds nothing.
  EXPECT_FALSE(w.physics->raycast(held + glm::vec3(-10, 1, 0), {1, 0, 0}, 20.0f).has_value());
  root->setActive(true);
  w.run(3.0f);
  EXPECT_GT(glm::length(car->transform().position() - held), 5.0f);
}

TEST(Traffic, BuildSpreadsTheCarsOverTheBlocksAndNoneGetsStuck) {
  TrafficWorld w;
  const RoadGraph town = RoadGraph::grid(4, 3, 70.0f);  // six blocks
  GameObject* root = TrafficSystem::build(w.engine, town, 10);
  auto cars = root->getComponent<TrafficSystem>()->cars();
  ASSERT_EQ(cars.size(), 10u);
  for (std::size_t i = 0; i < cars.size(); ++i)
    for (std::size_t j = i + 1; j < cars.size(); ++j)
      EXPECT_GT(glm::length(cars[i]->transform().position() - cars[j]->transform().position()), 6.0f);
  std::vector<float> travelled(cars.size(), 0.0f);
  std::vector<glm::vec3> last;
  for (auto* c : cars) last.push_back(c->transform().position());
  for (int i = 0; i < 90 * 60; ++i) {
    w.engine.frame(1.0f / 60.0f);
    for (std::size_t k = 0; k < cars.size(); ++k) {
      travelled[k] += glm::length(cars[k]->transform().position() - last[k]);
      last[k] = cars[k]->transform().position();
    }
  }
  for (std::size_t k = 0; k < cars.size(); ++k) EXPECT_GT(travelled[k], 300.0f) << "car " << k;

  RoadGraph nothing;
  Log::Capture log;
  GameObject* empty = TrafficSystem::build(w.engine, nothing, 3);
  EXPECT_TRUE(empty->getComponent<TrafficSystem>()->cars().empty());
  EXPECT_TRUE(log.contains("traffic: the road graph has no roads; no cars made"));
}

// Where a car stands for a distance along its loop, on a loop of uneven segments (one of them
// of no length), asked in an order that jumps about, across the loop's start and past its end.
TEST(Traffic, ACarStandsOnItsLoopAtWhateverDistanceItIsPut) {
  Engine engine;
  TrafficCar* car = engine.create("car")->addComponent<TrafficCar>();
  const std::vector<glm::vec3> loop{{0, 0, 0}, {0, 0, 3}, {0, 0, 3}, {0, 0, 10}, {6, 0, 10}, {6, 0, 1}, {2, 0, 0}};
  // The same walk done plainly: the point `d` metres on from the first, the loop closing back.
  auto expected = [&](float d) {
    for (std::size_t i = 0;; i = (i + 1) % loop.size()) {
      const glm::vec3 a = loop[i], b = loop[(i + 1) % loop.size()];
      const float len = glm::length(b - a);
      if (d < len) return a + (b - a) * (d / len);
      d -= len;
    }
  };
  const float length = 3 + 7 + 6 + 9 + std::sqrt(17.0f) + 2;
  for (float along : {0.0f, 5.5f, 2.9f, 3.0f, 24.9f, 0.2f, 27.0f, 12.0f, 13.0f, 31.0f, 11.0f, 1.0f, 30.0f, 17.5f,
                      length - 0.01f, length + 4.0f, 3 * length + 16.0f, 9.0f}) {
    SCOPED_TRACE(along);
    car->setLane(loop, along);
    const glm::vec3 want = expected(std::fmod(along, length));
    EXPECT_NEAR(car->transform().position().x, want.x, 1e-3f);
    EXPECT_NEAR(car->transform().position().z, want.z, 1e-3f);
  }
}

TEST(Traffic, ASingleRoadGivesAnOutAndBackLoop) {
  RoadGraph road;
  road.addNode({0, 0, 0});
  road.addNode({0, 0, 100});
  road.addRoad(0, 1);
  auto loops = TrafficSystem::laneLoops(road, 2.0f, 2.0f);
  ASSERT_EQ(loops.size(), 1u);
  // Up the road on its right (+X side), back down on the other, turning at the ends.
  int up = 0, down = 0;
  for (std::size_t i = 0; i + 1 < loops[0].size(); ++i) {
    const glm::vec3 a = loops[0][i], b = loops[0][i + 1];
    if (b.z - a.z > 50.0f && std::abs(a.x - 2.0f) < 1e-4f) ++up;
    if (a.z - b.z > 50.0f && std::abs(a.x + 2.0f) < 1e-4f) ++down;
  }
  EXPECT_EQ(up, 1);
  EXPECT_EQ(down, 1);
}

}  // namespace
}  // namespace cc
