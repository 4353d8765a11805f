#include "platform/drive/Autopilot.h"

#include <gtest/gtest.h>

#include "platform/physics/Rigidbody.h"
#include "tests/platform/drive/DriveWorld.h"

namespace cc {
namespace {

using test::DriveWorld;
using test::speedOf;

// A town: roads on a grid, every block filled by a building, so a corner cut too fine hits a wall.
struct Town : DriveWorld {
  static constexpr float kSpacing = 60.0f, kRoadHalfWidth = 6.0f;
  std::shared_ptr<RoadGraph> roads = std::make_shared<RoadGraph>(RoadGraph::grid(5, 5, kSpacing, {0, 0, 0}, 12.0f));
  Town() {
    for (int x = 0; x < 4; ++x)
      for (int z = 0; z < 4; ++z) {
        const float size = kSpacing - 2 * kRoadHalfWidth;
        addBox("Building", {x * kSpacing + kSpacing / 2, 3, z * kSpacing + kSpacing / 2}, {size, 6, size});
      }
  }
};

// Stands in for the game's rider controller: reads the get-in request as it does (the key held in
// keyboard mode, the class-wide request in touch mode) and hands the vehicle to the player.
class Boarding : public Component {
 public:
  Ref<VehicleDriver> vehicle;
  void onUpdate() override {
    DrivingControls* c = DrivingControls::instance();
    if (!c || !vehicle) return;
    const bool asked = c->controlMode == DrivingControls::Keyboard ? DrivingControls::getInKeyHeld()
                                                                   : DrivingControls::getInRequest();
    const bool seated = vehicle->vehicleStatus == VehicleStatus::Player;
    if (!seated && asked) vehicle->vehicleStatus = VehicleStatus::Player;
    // Off again: the key held once more in keyboard mode, the request cleared in touch mode.
    const bool askedOut = c->controlMode == DrivingControls::Keyboard ? DrivingControls::getInKeyHeld()
                                                                      : !DrivingControls::getInRequest();
    if (seated && askedOut && Time::time() > seatedUntil) vehicle->vehicleStatus = VehicleStatus::EmptyOn;
    if (!seated && vehicle->vehicleStatus == VehicleStatus::Player) seatedUntil = Time::time() + 1.0;
  }
  double seatedUntil = 0;  // the mount takes a moment: no getting off before it is done
};

struct Trip {
  const char* name;
  bool bike;
  int controlMode;
};
const Trip kTrips[] = {{"car_keyboard", false, DrivingControls::Keyboard},
                       {"bike_touch", true, DrivingControls::Touch}};

class AutopilotTrips : public ::testing::TestWithParam<Trip> {};

TEST_P(AutopilotTrips, DrivesAcrossTownThroughFourJunctionsAndStopsInTheZone) {
  Town w;
  w.controls->controlMode = GetParam().controlMode;
  GameObject* v = w.vehicle(GetParam().bike, {2.0f, 0.1f, 20.0f}, 0);  // on the first north road, facing north
  auto* driver = v->getComponent<VehicleDriver>();
  driver->vehicleStatus = VehicleStatus::EmptyOff;
  w.engine->create("Rider")->addComponent<Boarding>()->vehicle = driver;

  auto* pilot = w.engine->create("Autopilot")->addComponent<Autopilot>();
  pilot->roads = w.roads;
  pilot->vehicle = driver;
  const glm::vec3 target(180.0f, 0.0f, 208.0f);  // a kerbside spot three blocks east, up the fourth road
  pilot->driveTo(target, 4.0f);

  int junctions = 0;
  for (const glm::vec3& p : pilot->path())
    for (const RoadNode& n : w.roads->nodes())
      if (glm::length(p - n.position) < 4.0f) ++junctions;
  EXPECT_GE(junctions, 4);
  EXPECT_GE(polylineLength(pilot->path()), 300.0f);

  float minUp = 1.0f;
  std::vector<bool> passed(w.roads->nodes().size(), false);
  float t = w.runUntil(
      [&] {
        minUp = std::min(minUp, v->transform().up().y);
        for (std::size_t i = 0; i < passed.size(); ++i)
          if (glm::length(v->transform().position() - w.roads->nodes()[i].position) < 8.0f) passed[i] = true;
        return pilot->arrived();
      },
      120.0f);
  ASSERT_GE(t, 0.0f) << "still " << pilot->distanceToTarget() << " m away";
  EXPECT_GE(std::count(passed.begin(), passed.end(), true), 4);
  EXPECT_EQ(driver->vehicleStatus, VehicleStatus::Player);  // it got in by asking, as a player does
  EXPECT_LE(pilot->distanceToTarget(), 4.0f);
  EXPECT_GT(minUp, 0.8f);

  const glm::vec3 stopped = v->transform().position();
  w.run(3.0f);
  EXPECT_LT(glm::length(v->transform().position() - stopped), 0.1f);  // and stays
  EXPECT_TRUE(pilot->arrived());
  EXPECT_LT(std::abs(speedOf(v)), 0.05f);
  DrivingControls::setGetInKeyHeld(false);
}

INSTANTIATE_TEST_SUITE_P(Drive, AutopilotTrips, ::testing::ValuesIn(kTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// A junction taken late: on into it past the turn, where the road goes on, then round and back
// onto the line; once a trip, and the trip still ends in the zone.
TEST_P(AutopilotTrips, TakesOneJunctionLateAndStillStopsInTheZone) {
  Town w;
  w.controls->controlMode = GetParam().controlMode;
  GameObject* v = w.vehicle(GetParam().bike, {2.0f, 0.1f, 20.0f}, 0);
  auto* driver = v->getComponent<VehicleDriver>();
  driver->vehicleStatus = VehicleStatus::Player;
  auto* pilot = w.engine->create("Autopilot")->addComponent<Autopilot>();
  pilot->roads = w.roads;
  pilot->vehicle = driver;
  pilot->lateJunctions = 1;
  pilot->driveTo({180.0f, 0.0f, 208.0f}, 4.0f);
  const std::vector<glm::vec3> line = pilot->path();

  float farthest = 0;
  glm::vec3 farthestAt(0.0f);
  float minUp = 1.0f;
  int cursor = 0;
  const float t = w.runUntil(
      [&] {
        const glm::vec3 p = v->transform().position();
        const PathCursor c = closestOnPath(line, p, cursor);
        cursor = c.segment;
        const glm::vec3 q = pointAtDistance(line, c.along);
        const float off = glm::length(glm::vec2(p.x - q.x, p.z - q.z));
        if (off > farthest) farthest = off, farthestAt = p;
        minUp = std::min(minUp, v->transform().up().y);
        return pilot->arrived();
      },
      150.0f);
  ASSERT_GE(t, 0.0f) << "still " << pilot->distanceToTarget() << " m away";
  EXPECT_EQ(pilot->lateJunctions, 0);
  EXPECT_GT(farthest, pilot->lateBy * 0.6f) << "it went on past a turn";
  float nearestNode = 1e9f;
  for (const RoadNode& n : w.roads->nodes())
    nearestNode = std::min(nearestNode,
                           glm::length(glm::vec2(n.position.x - farthestAt.x, n.position.z - farthestAt.z)));
  EXPECT_LT(nearestNode, Town::kRoadHalfWidth + pilot->lateBy + 2.0f)
      << "in a junction, not off the kerb: " << farthestAt.x << ", " << farthestAt.z;
  EXPECT_GT(minUp, 0.8f);
  EXPECT_LE(pilot->distanceToTarget(), 4.0f);
}

TEST(Autopilot, GetsInAndOutTheWayThePlayerDoes) {
  for (int mode : {DrivingControls::Keyboard, DrivingControls::Touch}) {
    DriveWorld w;
    w.controls->controlMode = mode;
    GameObject* v = w.vehicle(true);
    auto* driver = v->getComponent<VehicleDriver>();
    driver->vehicleStatus = VehicleStatus::EmptyOff;
    w.engine->create("Rider")->addComponent<Boarding>()->vehicle = driver;
    auto* pilot = w.engine->create("Autopilot")->addComponent<Autopilot>();
    pilot->vehicle = driver;
    pilot->driveTo({0, 0, 40}, 4.0f);
    w.run(0.5f);
    EXPECT_EQ(driver->vehicleStatus, VehicleStatus::Player);
    EXPECT_FALSE(DrivingControls::getInKeyHeld());  // let go once seated, or it would mean "get off"
    ASSERT_GE(w.runUntil([&] { return pilot->arrived(); }, 30.0f), 0.0f);
    pilot->getOut();
    // In touch mode the request may be cleared only 3 s after it was set.
    ASSERT_GE(w.runUntil([&] { return pilot->arrived(); }, 5.0f), 0.0f) << "mode " << mode;
    w.run(0.5f);
    EXPECT_TRUE(pilot->arrived());
    EXPECT_EQ(driver->vehicleStatus, VehicleStatus::EmptyOn);
    EXPECT_FALSE(DrivingControls::getInKeyHeld());
    if (mode == DrivingControls::Touch) {
      EXPECT_FALSE(DrivingControls::getInRequest());
    }
  }
}

TEST(Autopilot, BacksRoundWhenStartingTheWrongWayAndWaitsForAVehicleAhead) {
  Town w;
  GameObject* v = w.vehicle(false, {2.0f, 0.1f, 30.0f}, 180);  // facing south, the target is north
  auto* pilot = w.engine->create("Autopilot")->addComponent<Autopilot>();
  pilot->roads = w.roads;
  pilot->vehicle = v->getComponent<VehicleDriver>();
  // A stalled van in the lane, 40 m up.
  GameObject* van = w.engine->create("Van");
  van->addComponent<Rigidbody>()->setKinematic(true);
  van->addComponent<BoxCollider>(glm::vec3(2, 2, 5))->setCenter({0, 1, 0});
  van->transform().setPosition({2.0f, 0.0f, 75.0f});
  pilot->driveTo({2.0f, 0.0f, 170.0f}, 4.0f);
  w.run(14.0f);
  EXPECT_GT(v->transform().forward().z, 0.9f);  // turned round
  const float gap = 75.0f - 2.5f - (v->transform().position().z + 2.1f);
  EXPECT_GT(gap, 0.5f);  // stopped short of it
  EXPECT_LT(gap, 8.0f);
  van->setActive(false);  // drives off
  EXPECT_GE(w.runUntil([&] { return pilot->arrived(); }, 40.0f), 0.0f);
}

TEST(Autopilot, WalksTheRiderToAPointAndStandsThere) {
  DriveWorld w;
  CharacterComponents rider = drive::buildRider(*w.engine, "Rider");
  rider.rigidbody->transform().setPosition({0, 0.05f, 0});
  w.addBox("Wall", {0, 1, 6}, {4, 2, 0.4f});  // in the way
  auto* pilot = w.engine->create("Autopilot")->addComponent<Autopilot>();
  pilot->rider = rider.input.get();
  pilot->walkTo({1.0f, 0.0f, 14.0f}, 0.6f);
  EXPECT_TRUE(rider.input->autopilot);
  float t = w.runUntil([&] { return pilot->arrived(); }, 20.0f);
  ASSERT_GE(t, 0.0f) << pilot->distanceToTarget();
  const glm::vec3 p = rider.rigidbody->transform().position();
  w.run(2.0f);
  EXPECT_LT(glm::length(rider.rigidbody->transform().position() - p), 0.05f);
  EXPECT_LE(pilot->distanceToTarget(), 0.6f);
  EXPECT_EQ(rider.input->move, glm::vec2(0.0f));
  pilot->stop();
  EXPECT_FALSE(rider.input->autopilot);  // the player has it back
}

// The camera turns on frames, between the autopilot's choice of way and the step that walks
// it; the walk follows the ground, not the camera, so it is the same at any frame rate.
TEST(Autopilot, AWalkIsTheSameAtEveryFrameRateWhateverTheCameraDoes) {
  class Swinging : public Component {  // a camera that keeps swinging round
   public:
    void onUpdate() override { transform().setEulerAngles({0.0f, 97.0f * static_cast<float>(Time::time()), 0.0f}); }
  };
  auto walk = [](float fps) {
    DriveWorld w;
    w.dt = 1.0f / fps;
    CharacterComponents rider = drive::buildRider(*w.engine, "Rider");
    rider.rigidbody->transform().setPosition({0, 0.05f, 0});
    GameObject* cam = w.engine->create("Camera");
    cam->addComponent<Swinging>();
    rider.motor->cameraHeading = cam;
    auto* pilot = w.engine->create("Autopilot")->addComponent<Autopilot>();
    pilot->rider = rider.input.get();
    pilot->walkTo({3.0f, 0.0f, 12.0f}, 0.3f);
    w.run(3.0f);
    return rider.rigidbody->transform().position();
  };
  const glm::vec3 at60 = walk(60.0f);
  for (float fps : {30.0f, 144.0f}) {
    SCOPED_TRACE(fps);
    const glm::vec3 p = walk(fps);
    EXPECT_LT(glm::length(p - at60), 1e-5f) << p.x << "," << p.z << " against " << at60.x << "," << at60.z;
  }
}

}  // namespace
}  // namespace cc
