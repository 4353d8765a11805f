#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/drive/DriveWorld.h"

namespace cc {
namespace {

using test::DriveWorld;
using test::headingOf;
using test::speedOf;

struct Kind {
  const char* name;
  bool bike;
};
const Kind kKinds[] = {{"car", false}, {"bike", true}};

class VehicleKinds : public ::testing::TestWithParam<Kind> {};

TEST_P(VehicleKinds, SettlesOnItsWheelsAndStandsStill) {
  DriveWorld w;
  GameObject* v = w.vehicle(GetParam().bike, {0, 0.3f, 0});
  w.run(2.0f);
  const glm::vec3 p = v->transform().position();
  EXPECT_NEAR(p.x, 0.0f, 0.05f);
  EXPECT_NEAR(p.z, 0.0f, 0.05f);
  EXPECT_GT(v->transform().up().y, 0.999f);
  EXPECT_TRUE(v->getComponent<WheeledVehicle>()->grounded());
  EXPECT_LT(std::abs(speedOf(v)), 0.05f);
}

TEST_P(VehicleKinds, ReachesTenMetresASecondWithinFourAndStopsWithinFifteenMetres) {
  DriveWorld w;
  GameObject* v = w.vehicle(GetParam().bike);
  w.run(1.0f);
  w.controls->accelForward(1);
  float t = w.runUntil([&] { return speedOf(v) >= 10.0f; }, 6.0f);
  EXPECT_GE(t, 0.0f);
  EXPECT_LE(t, 4.0f);
  const glm::vec3 from = v->transform().position();
  w.controls->accelForward(0);
  w.controls->accelBack(1);
  float stop = w.runUntil([&] { return speedOf(v) < 0.2f; }, 6.0f);
  EXPECT_GE(stop, 0.0f);
  const float braking = glm::length(v->transform().position() - from);
  EXPECT_LT(braking, 15.0f);
  EXPECT_GT(braking, 3.0f);  // a brake, not a wall
  EXPECT_GT(v->transform().up().y, 0.95f);
}

TEST_P(VehicleKinds, TopSpeedIsNearSixtyKilometresAnHour) {
  DriveWorld w;
  GameObject* v = w.vehicle(GetParam().bike);
  w.controls->accelForward(1);
  w.run(20.0f);
  const float kmh = speedOf(v) * 3.6f;
  EXPECT_GT(kmh, 52.0f);
  EXPECT_LT(kmh, 64.0f);
}

TEST_P(VehicleKinds, SteeringTurnsTheWayItIsAsked) {
  for (float steer : {1.0f, -1.0f}) {
    DriveWorld w;
    GameObject* v = w.vehicle(GetParam().bike);
    w.controls->accelForward(1);
    w.run(2.0f);
    w.controls->accelForward(0.4f);
    w.controls->steer(steer);
    float turned = 0, last = headingOf(v);
    for (int i = 0; i < 120; ++i) {
      w.engine->frame(w.dt);
      turned += std::remainder(headingOf(v) - last, 360.0f);
      last = headingOf(v);
    }
    EXPECT_GT(turned * steer, 45.0f) << "steer " << steer << " turned " << turned;
    EXPECT_GT(v->transform().up().y, 0.9f);
  }
}

// At speed, a short tap on a steering key nudges the heading; a key held takes a bend, pulling
// no harder sideways than a driver can. A tap once swung a bike 17 degrees (43 for a quarter
// second) and a held key threw it round at full lock, so a player corrected and weaved down
// every street.
TEST_P(VehicleKinds, AtSpeedATapOnAKeyNudgesAndAHoldTakesABend) {
  const struct {
    float held;         // seconds the key is down
    float least, most;  // degrees turned by two seconds after the press
  } cases[] = {{0.1f, 0.3f, 8.0f}, {0.25f, 2.0f, 30.0f}, {1.0f, 20.0f, 60.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE("held " + std::to_string(c.held) + " s");
    DriveWorld w;
    GameObject* v = w.vehicle(GetParam().bike);
    w.controls->accelForward(1);
    w.run(5.0f);
    ASSERT_GT(speedOf(v) * 3.6f, 40.0f);
    float turned = 0, last = headingOf(v), hardestPull = 0;
    std::vector<float> turns;  // degrees, frame by frame
    auto step = [&] {
      w.engine->frame(w.dt);
      turns.push_back(std::remainder(headingOf(v) - last, 360.0f));
      turned += turns.back();
      last = headingOf(v);
      // The sideways pull, speed times the turn rate over the last fifth of a second.
      constexpr std::size_t kWindow = 12;
      if (turns.size() < kWindow) return;
      float window = 0;
      for (std::size_t i = turns.size() - kWindow; i < turns.size(); ++i) window += turns[i];
      hardestPull = std::max(hardestPull, std::abs(glm::radians(window) / (kWindow * w.dt) * speedOf(v)));
    };
    InputState::current().setKey(Key::D, true);
    for (int i = 0; i < static_cast<int>(std::lround(c.held / w.dt)); ++i) step();
    InputState::current().setKey(Key::D, false);
    while (Time::time() < 7.0) step();
    EXPECT_GT(turned, c.least);
    EXPECT_LT(turned, c.most);
    EXPECT_LT(hardestPull, 15.0f) << "m/s2 sideways";
    EXPECT_GT(v->transform().up().y, 0.9f);
  }
}

TEST_P(VehicleKinds, ReverseBacksUpSlowly) {
  DriveWorld w;
  GameObject* v = w.vehicle(GetParam().bike);
  w.run(0.5f);
  w.controls->accelBack(1);
  w.run(5.0f);
  EXPECT_LT(v->transform().position().z, -3.0f);
  EXPECT_GT(speedOf(v) * 3.6f, -22.0f);
}

// Nobody at the wheel (EmptyOff), or the inputs frozen at zero: it comes to rest and stays.
TEST_P(VehicleKinds, EmptyOffAndFrozenInputsBringItToRest) {
  for (bool emptyOff : {true, false}) {
    DriveWorld w;
    GameObject* v = w.vehicle(GetParam().bike);
    w.controls->accelForward(1);
    w.controls->steer(0.3f);
    w.run(3.0f);
    ASSERT_GT(speedOf(v), 8.0f);
    if (emptyOff) {
      v->getComponent<VehicleDriver>()->vehicleStatus = VehicleStatus::EmptyOff;
    } else {
      w.controls->accelForward(0);
      w.controls->accelBack(0);
      w.controls->steer(0);
    }
    EXPECT_GE(w.runUntil([&] { return std::abs(speedOf(v)) < 0.05f; }, emptyOff ? 4.0f : 15.0f), 0.0f);
    const glm::vec3 rest = v->transform().position();
    w.run(3.0f);
    EXPECT_LT(glm::length(v->transform().position() - rest), 0.05f) << (emptyOff ? "EmptyOff" : "frozen");
  }
}

// Only the player's vehicle listens to the controls.
TEST_P(VehicleKinds, OnlyAPlayerVehicleTakesThePlayersInput) {
  for (VehicleStatus s : {VehicleStatus::EmptyOff, VehicleStatus::EmptyOn, VehicleStatus::AI}) {
    DriveWorld w;
    GameObject* v = w.vehicle(GetParam().bike);
    v->getComponent<VehicleDriver>()->vehicleStatus = s;
    w.controls->accelForward(1);
    w.run(2.0f);
    EXPECT_LT(glm::length(v->transform().position() - glm::vec3(0, 0, 0) * 1.0f -
                          glm::vec3(0, v->transform().position().y, 0)),
              0.1f)
        << "status " << static_cast<int>(s);
  }
  DriveWorld w;
  GameObject* v = w.vehicle(GetParam().bike);
  auto* d = v->getComponent<VehicleDriver>();
  d->vehicleStatus = VehicleStatus::AI;
  d->aiThrottle = 1;
  w.run(2.0f);
  EXPECT_GT(speedOf(v), 4.0f);
}

// A kerb taken at speed and at an angle, and a hard turn at top speed: it stays on its wheels.
TEST_P(VehicleKinds, KerbsAndHardTurnsDoNotTipItOver) {
  DriveWorld w;
  w.addBox("Kerb", {0, 0.075f, 60}, {200, 0.15f, 0.4f});  // an east-west kerb ahead
  GameObject* v = w.vehicle(GetParam().bike, {0, 0.1f, 0}, 30);
  w.controls->accelForward(1);
  float minUp = 1;
  for (int i = 0; i < 8 * 60; ++i) {
    w.engine->frame(w.dt);
    minUp = std::min(minUp, v->transform().up().y);
  }
  ASSERT_GT(v->transform().position().z, 62.0f);  // went over it
  w.controls->steer(1);
  for (int i = 0; i < 6 * 60; ++i) {
    w.engine->frame(w.dt);
    minUp = std::min(minUp, v->transform().up().y);
  }
  EXPECT_GT(minUp, 0.85f);
  EXPECT_GT(v->transform().up().y, 0.95f);
}

// Parked with nobody aboard, a vehicle stays as it stands when the rider walks into it: a rider
// who bumped the bike's back on the way to the stowing point once turned it twenty degrees off
// the road, and the first ride went straight onto the pavement.
TEST_P(VehicleKinds, AParkedVehicleIsNotTurnedBySomeoneWalkingIntoIt) {
  const struct {
    const char* where;
    glm::vec3 from, walk;  // in the vehicle's frame: start, and velocity in m/s
  } bumps[] = {{"into the back, off centre", {0.4f, 0.0f, -3.5f}, {0.0f, 0.0f, 2.2f}},
               {"into the side, near the back", {-2.5f, 0.0f, -0.7f}, {2.2f, 0.0f, 0.0f}}};
  for (const auto& b : bumps) {
    SCOPED_TRACE(b.where);
    DriveWorld w;
    GameObject* v = w.vehicle(GetParam().bike);
    v->getComponent<VehicleDriver>()->vehicleStatus = VehicleStatus::EmptyOff;
    w.run(1.0f);
    const float heading = headingOf(v);
    const glm::vec3 at = v->transform().position();
    GameObject* walker = w.engine->create("Walker");
    walker->transform().setPosition(b.from + glm::vec3(0.0f, 0.05f, 0.0f));
    auto* body = walker->addComponent<Rigidbody>();
    body->setMass(70.0f);
    body->setConstraints(RigidbodyConstraints::FreezeRotation);
    walker->addComponent<CapsuleCollider>(0.3f, 1.8f)->setCenter({0.0f, 0.9f, 0.0f});
    for (int i = 0; i < 120; ++i) {  // keeps walking on for two seconds, as a held key does
      glm::vec3 vel = b.walk;
      vel.y = body->velocity().y;
      body->setVelocity(vel);
      w.engine->frame(w.dt);
    }
    EXPECT_LT(std::abs(std::remainder(headingOf(v) - heading, 360.0f)), 2.0f) << "degrees turned";
    EXPECT_LT(glm::length(v->transform().position() - at), 0.3f) << "metres pushed";
  }
}

TEST_P(VehicleKinds, TheGamesFreezeHoldsItInPlace) {
  DriveWorld w;
  GameObject* v = w.vehicle(GetParam().bike);
  w.controls->accelForward(1);
  w.run(2.0f);
  auto* rb = v->getComponent<Rigidbody>();
  rb->setConstraints(RigidbodyConstraints::FreezeAll);
  rb->setVelocity(glm::vec3(0));
  const glm::vec3 held = v->transform().position();
  w.run(1.0f);
  EXPECT_LT(glm::length(v->transform().position() - held), 0.01f);
  rb->setConstraints(RigidbodyConstraints::None);
  w.run(2.0f);
  EXPECT_GT(glm::length(v->transform().position() - held), 2.0f);  // and drives on after
}

// A recorded input script (by game time) ends at the same place whatever the frame rate.
TEST_P(VehicleKinds, TheSameInputScriptGivesTheSamePathAtAnyFrameRate) {
  struct Key {
    float at, forward, back, steer;
  };
  const Key script[] = {{0.0f, 1, 0, 0},    {2.0f, 1, 0, 0.6f}, {3.5f, 0.5f, 0, -1}, {5.0f, 0, 1, 0},
                        {6.0f, 1, 0, 0.3f}, {8.0f, 0, 0, 0},    {9.0f, 0, 0.6f, 1},  {11.0f, 0, 0, 0}};
  std::vector<glm::vec3> ends;
  for (float fps : {30.0f, 60.0f, 144.0f}) {
    DriveWorld w;
    w.dt = 1.0f / fps;
    GameObject* v = w.vehicle(GetParam().bike);
    std::size_t next = 0;
    while (Time::time() < 12.0) {
      while (next < std::size(script) && Time::time() + 1e-6 >= script[next].at) {
        w.controls->accelForward(script[next].forward);
        w.controls->accelBack(script[next].back);
        w.controls->steer(script[next].steer);
        ++next;
      }
      w.engine->frame(w.dt);
    }
    ends.push_back(v->transform().position());
  }
  EXPECT_GT(glm::length(ends[0]), 30.0f);  // it did go somewhere
  EXPECT_LT(glm::length(ends[1] - ends[0]), 0.5f) << "30 vs 60 FPS";
  EXPECT_LT(glm::length(ends[2] - ends[1]), 0.5f) << "144 vs 60 FPS";
}

// Seated, the rider rides in the vehicle's subtree with its body kinematic and its collider off,
// as the boarding sequence leaves it: the vehicle drives as it does empty.
TEST_P(VehicleKinds, ASeatedRiderRidesAlongAndPushesNothing) {
  std::vector<float> speeds;
  for (bool seated : {false, true}) {
    DriveWorld w;
    GameObject* v = w.vehicle(GetParam().bike);
    if (seated) {
      CharacterComponents rider = drive::buildRider(*w.engine, "Rider");
      rider.motor->setEnabled(false);
      rider.input->setEnabled(false);
      rider.obstacle->setEnabled(false);
      rider.rigidbody->setKinematic(true);
      rider.collider->setEnabled(false);
      Transform* seat = v->transform().find("Seat");
      ASSERT_NE(seat, nullptr);
      rider.rigidbody->transform().setParent(seat, false);
    }
    w.run(1.0f);
    EXPECT_LT(glm::length(glm::vec2(v->transform().position().x, v->transform().position().z)), 0.02f);
    w.controls->accelForward(1);
    w.controls->steer(0.5f);
    w.run(3.0f);
    speeds.push_back(speedOf(v));
  }
  EXPECT_NEAR(speeds[1], speeds[0], 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Drive, VehicleKinds, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cc
