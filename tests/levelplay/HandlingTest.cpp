// How the play scene's starting bike and cheapest car answer a newcomer's keys: a short tap
// turns noticeably, a held key takes a junction inside the street, and the brake stops the
// vehicle inside a customer's parking zone.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/drive/DrivingControls.h"
#include "platform/drive/InputState.h"
#include "platform/drive/VehicleDriver.h"
#include "platform/drive/VehiclePhysics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/SaveStore.h"
#include "scenes/PlayVehicles.h"
#include "showroom/VehicleFile.h"
#include "tests/support/ShippedContent.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Flat ground, the controls, and one of the shipped vehicles ridden by the player.
struct Ride {
  explicit Ride(int number) : store(cc::SaveStore::openInMemory()), scope(*store) {
    cc::InputState::current().clear();
    engine.addSystem<cc::PhysicsWorld>();
    engine.addSystem<cc::AudioSystem>();
    for (int x = -2; x <= 2; ++x)
      for (int z = -1; z <= 3; ++z) {
        cc::GameObject* tile = engine.create("Ground");
        tile->transform().setPosition({x * 100.0f, -0.5f, z * 100.0f});
        tile->addComponent<cc::BoxCollider>(glm::vec3(100.0f, 1.0f, 100.0f));
      }
    controls = engine.create("Controls")->addComponent<cc::DrivingControls>();
    const VehicleEntry& entry = VehicleFile::current().vehicles[static_cast<std::size_t>(number)];
    vehicle = mainscene::buildPlayVehicle(engine, entry, number).Vehicle.get();
    vehicle->setActive(true);
    vehicle->transform().setPosition({0.0f, 0.1f, 0.0f});
    vehicle->getComponent<cc::VehicleDriver>()->vehicleStatus = cc::VehicleStatus::Player;
    physics = vehicle->getComponent<cc::WheeledVehicle>();
    step(0.5f);
  }
  ~Ride() { cc::InputState::current().clear(); }

  void key(cc::Key k, bool down) { cc::InputState::current().setKey(k, down); }
  void step(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i) frame();
  }
  void frame() {
    engine.frame(kDt);
    const glm::vec3 f = vehicle->transform().forward();
    const float h = glm::degrees(std::atan2(f.x, f.z));
    turned += std::remainder(h - heading, 360.0f);
    heading = h;
    lowestUp = std::min(lowestUp, vehicle->transform().up().y);
  }
  float kmh() const { return physics->speedKmh(); }
  // Throttle held until the speed is reached, then kept there by the throttle key.
  void cruiseAt(float target) {
    key(cc::Key::W, true);
    for (int i = 0; i < 60 * 15 && kmh() < target; ++i) frame();
    for (int i = 0; i < 60; ++i) {
      key(cc::Key::W, kmh() < target);
      frame();
    }
    key(cc::Key::W, false);
    turned = 0;
  }

  testsupport::Shipped<VehicleFile> vehicles;
  std::unique_ptr<cc::SaveStore> store;
  cc::SaveStore::Scope scope;
  cc::Engine engine;
  cc::DrivingControls* controls = nullptr;
  cc::GameObject* vehicle = nullptr;
  cc::WheeledVehicle* physics = nullptr;
  float heading = 0, turned = 0, lowestUp = 1;
};

constexpr int kStartingBike = 1, kCheapestCar = 5;

std::string nameOf(int number) {
  const testsupport::Shipped<VehicleFile> shipped;
  return shipped.get().vehicles[static_cast<std::size_t>(number)].name;
}

// A tap on a steering key at 40 km/h, throttle held, turns the vehicle so a player sees it:
// a 0.7 s tap once turned a third of a right angle and the player gave up on taps.
TEST(Handling, ATapOnASteeringKeyAtFortyTurnsNoticeably) {
  const struct {
    float held;   // seconds the key is down
    float least;  // degrees turned by two seconds after the press
  } taps[] = {{0.3f, 10.0f}, {0.7f, 37.0f}};
  for (int number : {kStartingBike, kCheapestCar})
    for (const auto& t : taps) {
      SCOPED_TRACE(nameOf(number) + ", key held " + std::to_string(t.held) + " s");
      Ride r(number);
      r.cruiseAt(40.0f);
      r.key(cc::Key::W, true);
      r.key(cc::Key::D, true);
      r.step(t.held);
      r.key(cc::Key::D, false);
      r.step(2.0f);
      EXPECT_GT(r.turned, t.least);
      EXPECT_GT(r.lowestUp, 0.95f) << "thrown about";
    }
}

// Held at 40 km/h, a steering key brings the vehicle round a right angle in little more than a
// second: a junction is taken at the speed one arrives, not swung wide.
TEST(Handling, AHeldKeyTurnsARightAngleAtFortyInAboutASecond) {
  for (int number : {kStartingBike, kCheapestCar}) {
    SCOPED_TRACE(nameOf(number));
    Ride r(number);
    r.cruiseAt(40.0f);
    r.key(cc::Key::D, true);
    const double start = cc::Time::time();
    const glm::vec3 from = r.vehicle->transform().position();
    while (r.turned < 90.0f && cc::Time::time() - start < 3.0) r.frame();
    const glm::vec3 run = r.vehicle->transform().position() - from;
    EXPECT_LT(cc::Time::time() - start, 1.45);
    EXPECT_LT(run.z, 8.5f) << "metres run on past where the key went down";
    EXPECT_GT(r.lowestUp, 0.95f) << "thrown about";
  }
}

// Braking from cruise stops the vehicle within a customer's parking zone, 7 m long, when the
// brake goes on as the zone begins at 40 km/h; it once took 10 m, so nearly every zone was
// passed and reversed into.
TEST(Handling, BrakingFromCruiseStopsWithinAParkingZone) {
  const struct {
    float kmh;
    float most;  // metres to a stop
  } stops[] = {{30.0f, 4.5f}, {40.0f, 7.0f}, {50.0f, 11.0f}};
  for (int number : {kStartingBike, kCheapestCar})
    for (const auto& s : stops) {
      SCOPED_TRACE(nameOf(number) + " from " + std::to_string(s.kmh) + " km/h");
      Ride r(number);
      r.cruiseAt(s.kmh);
      const glm::vec3 from = r.vehicle->transform().position();
      r.key(cc::Key::S, true);
      const double start = cc::Time::time();
      while (r.kmh() > 0.3f && cc::Time::time() - start < 5.0) r.frame();
      const glm::vec3 to = r.vehicle->transform().position();
      EXPECT_LT(glm::length(to - from), s.most);
      EXPECT_LT(std::abs(to.x - from.x), 0.3f) << "stays straight";
      EXPECT_GT(r.lowestUp, 0.95f) << "thrown about";
    }
}

}  // namespace
