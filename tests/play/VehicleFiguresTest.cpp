// The play scene's vehicles drive with the figures of vehicles.json: the two that everyone
// starts on keep the kit's long-standing feel, and a dearer vehicle really is faster.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/drive/VehicleDriver.h"
#include "platform/drive/VehiclePhysics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/SaveStore.h"
#include "scenes/PlayVehicles.h"
#include "showroom/VehicleFile.h"

namespace {

// Flat ground and the shipped file's vehicles, each on a lane of its own.
struct Lanes {
  Lanes() : store(cc::SaveStore::openInMemory()), scope(*store) {
    engine.addSystem<cc::PhysicsWorld>();
    engine.addSystem<cc::AudioSystem>();
    for (int x = -2; x <= 2; ++x)
      for (int z = -1; z <= 3; ++z) {
        cc::GameObject* tile = engine.create("Ground");
        tile->transform().setPosition({x * 100.0f, -0.5f, z * 100.0f});
        tile->addComponent<cc::BoxCollider>(glm::vec3(100.0f, 1.0f, 100.0f));
      }
  }

  cc::GameObject* place(int number, float lane) {
    const VehicleEntry& entry = file().vehicles[static_cast<std::size_t>(number)];
    cc::GameObject* v = mainscene::buildPlayVehicle(engine, entry, number).Vehicle.get();
    v->transform().setPosition({lane, 0.1f, 0.0f});
    return v;
  }

  static const VehicleFile& file() { return VehicleFile::current(); }

  std::unique_ptr<cc::SaveStore> store;
  cc::SaveStore::Scope scope;
  cc::Engine engine;
};

TEST(VehicleFigures, TheStartingBikeAndTheCheapestCarKeepTheKitsFeel) {
  Lanes world;
  // Others tune each level's clock on these two: their figures stay those of the kit's own bike and car.
  struct Case {
    int number;
    cc::VehicleTuning kit;
  };
  const Case cases[] = {{0, cc::BikePhysics().tuning}, {5, cc::CarPhysics().tuning}};
  for (const Case& c : cases) {
    SCOPED_TRACE("vehicle " + std::to_string(c.number));
    const auto* physics = world.place(c.number, 0.0f)->getComponent<cc::WheeledVehicle>();
    ASSERT_NE(physics, nullptr);
    const cc::VehicleTuning& t = physics->tuning;
    EXPECT_NEAR(t.mass, c.kit.mass, 1e-3f);
    EXPECT_NEAR(t.maxEngineForce, c.kit.maxEngineForce, 0.01f * c.kit.maxEngineForce);
    EXPECT_NEAR(t.maxBrakeForce, c.kit.maxBrakeForce, 0.01f * c.kit.maxBrakeForce);
    EXPECT_NEAR(t.maxSteerDegrees, c.kit.maxSteerDegrees, 1e-3f);
    EXPECT_NEAR(t.topSpeedKmh, c.kit.topSpeedKmh, 1e-3f);
    EXPECT_NEAR(t.wheelRadius, c.kit.wheelRadius, 1e-3f);
    EXPECT_NEAR(t.wheelBase, c.kit.wheelBase, 1e-3f);
    EXPECT_NEAR(t.trackWidth, c.kit.trackWidth, 1e-3f);
  }
}

TEST(VehicleFigures, ADearerVehicleCoversMoreGroundFlatOut) {
  struct Pair {
    int cheaper, dearer;
  };
  // The free moped against the scooter, the scooter against the sport bike, the cars in price order.
  const Pair pairs[] = {{1, 0}, {0, 4}, {5, 6}, {6, 7}};
  for (const Pair& p : pairs) {
    const VehicleEntry& a = Lanes::file().vehicles[static_cast<std::size_t>(p.cheaper)];
    const VehicleEntry& b = Lanes::file().vehicles[static_cast<std::size_t>(p.dearer)];
    SCOPED_TRACE(a.name + " against " + b.name);
    ASSERT_LT(a.coins, b.coins);
    Lanes fresh;
    cc::GameObject* slow = fresh.place(p.cheaper, -20.0f);
    cc::GameObject* fast = fresh.place(p.dearer, 20.0f);
    fresh.engine.runFrames(30, 1.0f / 60.0f);
    for (cc::GameObject* v : {slow, fast}) {
      auto* driver = v->getComponent<cc::VehicleDriver>();
      driver->vehicleStatus = cc::VehicleStatus::AI;
      driver->aiThrottle = 1.0f;
    }
    const float slowStart = slow->transform().position().z, fastStart = fast->transform().position().z;
    fresh.engine.runFrames(12 * 60, 1.0f / 60.0f);
    const float slowGone = slow->transform().position().z - slowStart;
    const float fastGone = fast->transform().position().z - fastStart;
    EXPECT_GT(slowGone, 50.0f) << "it drove at all";
    EXPECT_GT(fastGone, slowGone * 1.03f) << a.name << " " << slowGone << " m, " << b.name << " " << fastGone << " m";
  }
}

}  // namespace
