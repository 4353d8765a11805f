// The chase view's frame on a street: a car behind a row of houses' fronts, with people about
// (each a pole the view looks past). Arg: how many people, half of them on the line between the
// view and the car, so the view has to look for a way past every frame.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/drive/Cameras.h"
#include "platform/drive/DrivingControls.h"
#include "platform/drive/VehicleBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace cc;

void BM_ChaseViewAmongPeople(benchmark::State& state) {
  Engine engine;
  engine.addSystem<PhysicsWorld>();
  GameObject* ground = engine.create("Ground");
  ground->transform().setPosition({0, -0.5f, 0});
  ground->addComponent<BoxCollider>(glm::vec3(100, 1, 100));
  for (float x : {-12.0f, 12.0f}) {
    GameObject* house = engine.create("House");
    house->transform().setPosition({x, 6, 0});
    house->addComponent<BoxCollider>(glm::vec3(8, 12, 60));
  }
  engine.create("Controls")->addComponent<DrivingControls>();
  GameObject* car = drive::buildCar(engine, "Car");
  car->transform().setPosition({0, 0.1f, 0});
  const int people = static_cast<int>(state.range(0));
  for (int i = 0; i < people; ++i) {
    GameObject* who = engine.create("Person");
    const bool onTheLine = i % 2 == 0;
    who->transform().setPosition({onTheLine ? 0.1f * static_cast<float>(i % 3) : 6.0f, 0, -1.5f - 0.2f * i});
    who->addComponent<SightBlocker>();
  }
  auto* chase = engine.create("Camera")->addComponent<ChaseCamera>();
  chase->target = car;
  for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60);
  for (auto _ : state) engine.frame(1.0f / 60);
}
BENCHMARK(BM_ChaseViewAmongPeople)->Arg(0)->Arg(8)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
