#pragma once
// A small driving world for the kit's tests: an engine with physics, flat ground, the controls
// and helpers to run it by game seconds.
#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/drive/DrivingControls.h"
#include "platform/drive/InputState.h"
#include "platform/drive/VehicleBuilder.h"
#include "platform/drive/VehicleDriver.h"
#include "platform/drive/VehiclePhysics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace cc::test {

struct DriveWorld {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  PhysicsWorld* physics = engine->addSystem<PhysicsWorld>();
  DrivingControls* controls = nullptr;
  float dt = 1.0f / 60.0f;

  DriveWorld() {
    InputState::current().clear();
    DrivingControls::setGetInKeyHeld(false);
    // Ground in tiles: Bullet's box queries lose precision on one huge slab.
    for (int x = -4; x <= 4; ++x)
      for (int z = -4; z <= 4; ++z) addBox("Ground", {x * 100.0f, -0.5f, z * 100.0f}, {100, 1, 100});
    controls = engine->create("Controls")->addComponent<DrivingControls>();
  }
  ~DriveWorld() { InputState::current().clear(); }

  GameObject* addBox(const char* name, glm::vec3 centre, glm::vec3 size) {
    GameObject* go = engine->create(name);
    go->transform().setPosition(centre);
    go->addComponent<BoxCollider>(size);
    return go;
  }

  // A car or bike standing at `at`, heading `yaw` degrees, driven by the player.
  GameObject* vehicle(bool bike, glm::vec3 at = {0, 0.1f, 0}, float yaw = 0) {
    GameObject* v = bike ? drive::buildBike(*engine, "Bike") : drive::buildCar(*engine, "Car");
    v->transform().setPositionAndRotation(at, eulerToQuat({0, yaw, 0}));
    v->getComponent<VehicleDriver>()->vehicleStatus = VehicleStatus::Player;
    return v;
  }

  void run(float seconds) { engine->runFrames(static_cast<int>(std::lround(seconds / dt)), dt); }
  // Runs until pred holds or the time is up; returns the game seconds it took (or -1).
  template <class F>
  float runUntil(F pred, float limit) {
    const double start = Time::time();
    while (Time::time() - start < limit) {
      engine->frame(dt);
      if (pred()) return static_cast<float>(Time::time() - start);
    }
    return -1.0f;
  }
};

inline float speedOf(GameObject* v) { return v->getComponent<WheeledVehicle>()->speedKmh() / 3.6f; }
inline float headingOf(GameObject* v) {
  glm::vec3 f = v->transform().forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace cc::test
