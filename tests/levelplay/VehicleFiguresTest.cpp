// The play scene's vehicles drive with the figures of vehicles.json: the two that everyone
// starts on keep the kit's long-standing feel, and a dearer vehicle really is faster.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/drive/DrivingControls.h"
#include "platform/drive/VehicleDriver.h"
#include "platform/drive/VehiclePhysics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/SaveStore.h"
#include "scenes/PlayVehicles.h"
#include "showroom/VehicleFile.h"
#include "tests/support/ShippedContent.h"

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

  testsupport::Shipped<VehicleFile> vehicles;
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
  const testsupport::Shipped<VehicleFile> shipped;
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

// A key is only down or up, and a player lets go of the throttle as the vehicle tops a ramp
// course's hump flat out. Every vehicle still flies nose with its path and lands on its wheels;
// the rear wheel's coasting brake at the crest once sent a bike over its nose into the water.
TEST(VehicleFigures, OverAHumpWithTheThrottleLetGoAtTheCrestEveryVehicleLandsOnItsWheels) {
  constexpr float kStart = 45.0f, kHalf = 6.0f, kHeight = 1.6f, kThick = 0.4f;
  const float slope = std::atan(kHeight / kHalf), side = std::hypot(kHalf, kHeight);
  const testsupport::Shipped<VehicleFile> shipped;
  for (int number = 0; number < static_cast<int>(Lanes::file().vehicles.size()); ++number)
    for (float letGoBefore : {2.0f, 1.0f, 0.0f}) {
      SCOPED_TRACE("vehicle " + std::to_string(number) + ", let go " + std::to_string(letGoBefore) +
                   " m before the crest");
      Lanes world;
      for (float dir : {1.0f, -1.0f}) {  // the way up, then the way down
        cc::GameObject* face = world.engine.create("Hump");
        const float mid = kStart + kHalf * (dir > 0 ? 0.5f : 1.5f);
        face->transform().setPosition(
            {0.0f, 0.5f * kHeight - 0.5f * kThick * std::cos(slope), mid + dir * 0.5f * kThick * std::sin(slope)});
        face->transform().setRotation(cc::eulerToQuat({-dir * glm::degrees(slope), 0.0f, 0.0f}));
        face->addComponent<cc::BoxCollider>(glm::vec3(8.0f, kThick, side));
      }
      cc::GameObject* v = world.place(number, 0.0f);
      v->getComponent<cc::VehicleDriver>()->vehicleStatus = cc::VehicleStatus::Player;
      auto* physics = v->getComponent<cc::WheeledVehicle>();
      auto* controls = world.engine.create("Controls")->addComponent<cc::DrivingControls>();
      const float crest = kStart + kHalf;
      auto z = [&] { return v->transform().position().z; };
      auto runUntil = [&](auto done, int frames) {
        for (int i = 0; i < frames; ++i) {
          if (done()) return true;
          world.engine.frame(1.0f / 60);
        }
        return done();
      };
      controls->accelForward(1);
      ASSERT_TRUE(runUntil([&] { return z() > crest - letGoBefore; }, 60 * 20)) << "never reached the hump";
      controls->accelForward(0);
      ASSERT_TRUE(runUntil([&] { return z() > crest && !physics->grounded(); }, 60 * 2)) << "never left the ground";
      float lowestNose = 1.0f;
      ASSERT_TRUE(runUntil(
          [&] {
            lowestNose = std::min(lowestNose, v->transform().forward().y);
            return physics->grounded() && z() > crest + 3.0f;
          },
          60 * 4))
          << "never came down";
      EXPECT_GT(lowestNose, -0.5f) << "nose-dived in the air";
      runUntil([] { return false; }, 60);
      EXPECT_GT(v->transform().up().y, 0.95f) << "not on its wheels";
      EXPECT_GT(physics->speedKmh(), 20.0f) << "the landing stopped it";
    }
}

}  // namespace
