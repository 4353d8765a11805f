// One physics step of a town: a ground, 40 buildings, 30 trigger zones on the roads and 12
// bodies driving up and down the roads through the zones (goal: 0.1 ms a step).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace cc;

// Counts the contact callbacks of its object, as the game's zone scripts would look at them.
struct ZoneCounter : Component {
  int* events = nullptr;
  explicit ZoneCounter(int* e) : events(e) {}
  void onTriggerEnter(Collider& other) override { *events += other.compareTag("Vehicle"); }
  void onTriggerStay(Collider&) override { ++*events; }
  void onTriggerExit(Collider&) override { ++*events; }
};

// Drives its body back and forth along a road at a steady speed, as traffic does.
struct Shuttle : Component {
  Rigidbody* body = nullptr;
  float speed = 8.0f;
  void onFixedUpdate() override {
    const float x = transform().position().x;
    if (x > 110.0f) speed = -std::abs(speed);
    if (x < -110.0f) speed = std::abs(speed);
    const glm::vec3 v = body->velocity();
    body->setVelocity({speed, v.y, 0.0f});
  }
};

struct Town {
  int events = 0;  // before the engine, which runs callbacks while it is destroyed
  Engine engine;
  PhysicsWorld* world = engine.addSystem<PhysicsWorld>();
  std::vector<Shuttle*> shuttles;

  Town() {
    GameObject* ground = engine.create("ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider>(glm::vec3(300, 1, 300));
    // 8 x 5 blocks of buildings, roads every 30 m between them.
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 5; ++j) {
        GameObject* b = engine.create("building");
        b->transform().setPosition({-105.0f + 30.0f * i, 6.0f, -60.0f + 30.0f * j});
        b->addComponent<BoxCollider>(glm::vec3(20, 12, 20));
      }
    // 30 zones on the 6 east-west roads (z = -75, -45, ... 75).
    for (int k = 0; k < 30; ++k) {
      GameObject* z = engine.create("zone");
      z->setTag(k % 3 == 0 ? "Finish" : "checkpoint");
      z->transform().setPosition(
          {-100.0f + 40.0f * static_cast<float>(k % 6), 1.0f, -75.0f + 30.0f * static_cast<float>(k / 5)});
      auto* c = z->addComponent<BoxCollider>(glm::vec3(6, 2, 6));
      c->setTrigger(true);
      z->addComponent<ZoneCounter>(&events);
    }
    // 12 vehicles, two to a road, one in each lane.
    for (int v = 0; v < 12; ++v) {
      GameObject* car = engine.create("car");
      car->setTag("Vehicle");
      const float lane = v < 6 ? -2.0f : 2.0f;
      car->transform().setPosition(
          {-90.0f + 15.0f * static_cast<float>(v), 0.8f, -75.0f + 30.0f * static_cast<float>(v % 6) + lane});
      car->addComponent<BoxCollider>(glm::vec3(1.8f, 1.4f, 4.0f));
      auto* rb = car->addComponent<Rigidbody>();
      rb->setMass(1200.0f);
      rb->setConstraints(RigidbodyConstraints::FreezeRotation);
      auto* s = car->addComponent<Shuttle>();
      s->body = rb;
      s->speed = v % 2 ? 8.0f : -10.0f;
      shuttles.push_back(s);
    }
    engine.runFrames(50, 0.02f);  // settle on the ground and get going
  }

  void step() {
    for (Shuttle* s : shuttles) s->onFixedUpdate();
    world->fixedStep(0.02f);
  }
};

void BM_TownPhysicsStep(benchmark::State& state) {
  Town town;
  for (auto _ : state) town.step();
  state.counters["contact callbacks/step"] = benchmark::Counter(static_cast<double>(town.events),
                                                                benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TownPhysicsStep)->Unit(benchmark::kMicrosecond);

// The same town through the whole engine frame (one physics step per 0.02 s frame).
void BM_TownFrame(benchmark::State& state) {
  Town town;
  for (auto _ : state) town.engine.frame(0.02f);
}
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
