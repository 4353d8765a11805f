// The town with road traffic: 10 traffic cars on the block loops and the player's car driven
// round the town by the autopilot. One frame at 60 FPS: the vehicle physics, the traffic, the
// autopilot and the physics world's step (on the frames that have one: 50 steps a second).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/drive/Autopilot.h"
#include "platform/drive/DrivingControls.h"
#include "platform/drive/VehicleBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/traffic/TrafficSystem.h"

namespace {

using namespace cc;

struct Town {
  static constexpr float kSpacing = 60.0f;
  Engine engine;
  std::shared_ptr<RoadGraph> roads = std::make_shared<RoadGraph>(RoadGraph::grid(5, 5, kSpacing, {0, 0, 0}, 12.0f));
  Autopilot* pilot = nullptr;
  int leg = 0;

  Town(int trafficCars) {
    engine.addSystem<PhysicsWorld>();
    auto box = [&](glm::vec3 centre, glm::vec3 size) {
      GameObject* go = engine.create("Box");
      go->transform().setPosition(centre);
      go->addComponent<BoxCollider>(size);
    };
    for (int x = 0; x < 3; ++x)
      for (int z = 0; z < 3; ++z) box({x * 100.0f + 20, -0.5f, z * 100.0f + 20}, {100, 1, 100});
    for (int x = 0; x < 4; ++x)
      for (int z = 0; z < 4; ++z) box({x * kSpacing + kSpacing / 2, 3, z * kSpacing + kSpacing / 2}, {48, 6, 48});
    engine.create("Controls")->addComponent<DrivingControls>();
    TrafficSystem::build(engine, *roads, trafficCars);
    GameObject* car = drive::buildCar(engine, "PlayerCar");
    car->transform().setPosition({-2.0f, 0.1f, 20.0f});
    car->getComponent<VehicleDriver>()->vehicleStatus = VehicleStatus::Player;
    pilot = engine.create("Autopilot")->addComponent<Autopilot>();
    pilot->roads = roads;
    pilot->vehicle = car->getComponent<VehicleDriver>();
    next();
  }
  void next() {
    static const glm::vec3 corners[] = {{2, 0, 230}, {230, 0, 238}, {238, 0, 10}, {10, 0, -2}};
    pilot->driveTo(corners[leg++ % 4], 4.0f);
  }
  void frame() {
    engine.frame(1.0f / 60.0f);
    if (pilot->arrived()) next();
  }
};

void BM_TownFrame(benchmark::State& state) {
  Town town(static_cast<int>(state.range(0)));
  for (int i = 0; i < 120; ++i) town.frame();  // settled on the wheels, traffic under way
  for (auto _ : state) town.frame();
  state.counters["legs"] = static_cast<double>(town.leg);
}
BENCHMARK(BM_TownFrame)->Arg(10)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
