// What the play scene shows around the errand's turning points, in the real scene: one rider
// at the hand-over, nothing of the town drawn over a result panel, the guidance arrow out of
// the way of the customer's beacon, a box held in the hands, and a ramp course seated from
// its first frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "levelplay/Bodies.h"
#include "levelplay/CollisionChecker.h"
#include "levelplay/DataOfLevel.h"
#include "levelplay/DriveVehicle.h"
#include "levelplay/GameManager.h"
#include "levelplay/LevelFile.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/core/Engine.h"
#include "platform/drive/Cameras.h"
#include "platform/drive/InputState.h"
#include "platform/drive/SeatRigs.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Prefs.h"
#include "state/Keys.h"
#include "tests/levelplay/PlaySceneEngine.h"
#include "tests/platform/core/RunUntil.h"
#include "world/boymovement.h"

namespace {

class ErrandView : public ::testing::Test, protected playtest::PlaySceneEngine {
 protected:
  void TearDown() override { cc::InputState::current().clear(); }
  void open(const char* mode, int level, int vehicle) {
    cc::Prefs::setString(keys::Modeselection, mode);
    cc::Prefs::setInt(keys::CurrentLevel, level);
    cc::Prefs::setInt(keys::CurrentVehicleIndex, vehicle);
    engine.scenes().load("MainScene");
    engine.runFrames(3);
    gm = GameManager::Ins.get();
    ASSERT_NE(gm, nullptr);
  }
  [[nodiscard]] ::testing::AssertionResult runUntil(const std::function<bool()>& done, int maxFrames,
                                                    std::string_view what) {
    return cc::test::runUntil(
        done, maxFrames, [this] { engine.runFrames(1); }, what);
  }
  // Stows the pizza, stands the rider in the get-in zone and holds F until he is seated.
  [[nodiscard]] ::testing::AssertionResult seat() {
    DriveVehicle* rider = DriveVehicle::Ins.get();
    gm->PizzaInVehicle();
    const cc::GameObject* zone = gm->Vehicle[static_cast<std::size_t>(gm->Vehicle_index)].HandleTrigger.get();
    bodies::placePosition(rider->gameObject(), zone->transform().position());
    cc::InputState::current().setKey(cc::Key::F, true);
    auto seated = runUntil(
        [&] {
          return rider->playerBikeStatus == PlayerBikeStatus::Sit || rider->playerCarStatus == PlayerCarStatus::Sit;
        },
        600, "the rider is seated");
    cc::InputState::current().setKey(cc::Key::F, false);
    return seated;
  }
  DataOfLevel* level() const { return gm->InsLevel->getComponent<DataOfLevel>(); }
  cc::GameObject* point(int i) const { return level()->deliveryPoint[static_cast<std::size_t>(i)].get(); }
  cc::GameObject* walker(int i) const { return level()->customer(i)->walker.get(); }

  GameManager* gm = nullptr;
};

// How many meshes under `root` would be drawn.
int drawnUnder(cc::GameObject& root) {
  int n = 0;
  for (auto* r : root.getComponentsInChildren<cc::MeshRenderer>(true))
    if (r->isActiveAndEnabled()) ++n;
  return n;
}

// The walker carrying the pizza to the door is the rider: while it is out, the rider is not
// also seen sitting on the vehicle; when the play view returns he is back on the seat.
TEST_F(ErrandView, AtTheHandOverTheOnlyRiderSeenIsTheOneWalkingToTheDoor) {
  const struct {
    const char* what;
    int level;
  } cases[] = {{"a customer of two", 3}, {"the last customer", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open("PizzaDelivery", c.level, 0);
    ASSERT_TRUE(seat());
    engine.runFrames(30);
    // Parked at the customer, as driven there.
    cc::GameObject* vehicle = gm->Vehicle[static_cast<std::size_t>(gm->Vehicle_index)].Vehicle.get();
    bodies::place(*vehicle, point(0)->transform().position() + glm::vec3(0, 0.2f, 0), point(0)->transform().rotation());
    engine.runFrames(30);
    cc::GameObject& rider = *gm->ActivePlayer;
    const int body = drawnUnder(rider);
    ASSERT_GT(body, 0);
    gm->Instantiate_Pizza_player();
    engine.runFrames(1);
    ASSERT_TRUE(walker(0)->activeInHierarchy());
    EXPECT_GT(drawnUnder(*walker(0)), 0);
    EXPECT_EQ(drawnUnder(rider), 0) << "the rider is seen twice: on the vehicle and walking";
    // The play view comes back: the rider is on the seat again, for the next customer or the win.
    ASSERT_TRUE(runUntil([&] { return gm->Maincamera->activeSelf(); }, 60 * 20, "the hand-over ends"));
    engine.runFrames(1);
    EXPECT_EQ(drawnUnder(rider), body);
  }
}

// Where a hand is drawn: the middle of its part, which hangs from the wrist along the part's -Y.
glm::vec3 palm(cc::HumanoidRig& rig, cc::HumanBone hand) {
  const cc::Transform& t = *rig.bone(hand);
  return t.position() + t.rotation() * cc::HumanoidRig::info(hand).shapeCenter * rig.scale();
}

// A carried box is held in the hands: each palm at the box's height, against its side, for the
// rider taking the pizza from the counter and for the walker carrying it to the door.
TEST_F(ErrandView, ACarriedBoxSitsInBothHands) {
  open("PizzaDelivery", 1, 0);
  cc::GameObject& w = *walker(0);
  w.setActive(true);
  gm->ToSnack();
  engine.runFrames(20);
  const struct {
    const char* who;
    cc::GameObject* body;
    cc::GameObject* box;
  } cases[] = {{"the rider", gm->ActivePlayer.get(), DriveVehicle::Ins->Pizza.get()},
               {"the walker", &w, w.getComponent<boymovement>()->piza.get()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    auto* rig = c.body->getComponent<cc::HumanoidRig>();
    const cc::Transform& box = c.box->transform().child(2);  // the drawn box, after the two grips
    const cc::Bounds b = box.gameObject().getComponent<cc::MeshRenderer>()->worldBounds();
    for (cc::HumanBone hand : {cc::HumanBone::RightHand, cc::HumanBone::LeftHand}) {
      SCOPED_TRACE(std::string(cc::HumanoidRig::boneName(hand)));
      const glm::vec3 p = palm(*rig, hand);
      EXPECT_GT(p.y, b.min.y - 0.02f) << "the hand hangs below the box";
      EXPECT_LT(p.y, b.max.y + 0.02f) << "the hand is over the box";
      const glm::vec3 nearest = glm::clamp(p, b.min, b.max);
      EXPECT_LT(glm::length(p - nearest), 0.045f) << "the hand is off the box";
    }
  }
}

// Whatever decides the level, nothing that shows the way (the arrow over the rider, the
// vehicle's arrow, the customer's beacon) is drawn once the result has been decided: the
// message strip and then the result panel are see-through, and the markers are bright.
TEST_F(ErrandView, OnceTheLevelIsDecidedNoMarkerIsDrawnUnderTheResult) {
  const struct {
    const char* what;
    std::function<void(GameManager&)> decide;
  } cases[] = {
      {"won", [](GameManager& g) { g.levelomplete(); }},
      {"time up",
       [](GameManager& g) {
         g.istimeActivate = true;
         g.time = -1.0f;
       }},
      {"in the water", [](GameManager& g) { g.startRoutine(g.LevelFail()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open("PizzaDelivery", 3, 5);
    cc::GameObject& riderArrow = *DriveVehicle::Ins->Arrow;
    cc::GameObject& vehicleArrow = *gm->Vehicle[5].Vehicle->getComponent<CollisionChecker>()->arrow;
    vehicleArrow.setActive(true);  // as from the get-in zone on
    gm->driving = true;
    engine.runFrames(2);
    ASSERT_GT(drawnUnder(riderArrow), 0);
    ASSERT_GT(drawnUnder(vehicleArrow), 0);
    ASSERT_FALSE(level()->markers.empty());
    cc::GameObject& beacon = *level()->markers.front();
    ASSERT_GT(drawnUnder(beacon), 0);
    c.decide(*gm);
    engine.runFrames(2);
    ASSERT_NE(gm->outcome(), GameManager::Outcome::Playing);
    EXPECT_EQ(drawnUnder(riderArrow), 0) << "the rider's arrow";
    EXPECT_EQ(drawnUnder(vehicleArrow), 0) << "the vehicle's arrow";
    EXPECT_EQ(drawnUnder(beacon), 0) << "the customer's beacon";
  }
}

// Driving to the customer, the vehicle's arrow hangs over the road ahead, just where the
// customer's beacon stands on the last straight: there it gives way to the beacon, and only
// there. Far off, or with a corner still to take, it leads on.
TEST_F(ErrandView, OnTheLastStraightTheVehiclesArrowGivesWayToTheBeacon) {
  const struct {
    const char* what;
    glm::vec3 at;
    float yaw;
    bool shows;
  } cases[] = {
      {"60 m down the road", {12.0f, 0.2f, -2.5f}, 90.0f, true},
      {"25 m down the same road", {47.0f, 0.2f, -2.5f}, 90.0f, false},
      {"27 m off, round the corner ahead", {50.5f, 0.2f, -15.0f}, 60.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open("PizzaDelivery", 1, 1);  // the customer stands at (72, -2.5) on the road along z = 0
    cc::GameObject* bike = gm->Vehicle[1].Vehicle.get();
    gm->Maincamera->getComponent<cc::OrbitCamera>()->setEnabled(false);
    auto* chase = gm->Maincamera->getComponent<cc::ChaseCamera>();
    chase->target = bike;
    chase->setEnabled(true);
    cc::GameObject& arrow = *bike->getComponent<CollisionChecker>()->arrow;
    arrow.setActive(true);
    gm->driving = true;
    bodies::place(*bike, c.at, cc::eulerToQuat({0.0f, c.yaw, 0.0f}));
    bodies::freezeAll(*bike);
    engine.runFrames(60);
    EXPECT_EQ(drawnUnder(arrow) > 0, c.shows);
  }
}

// A ramp course starts in the saddle: from the first frame drawn the rider sits on the vehicle
// (a bike, and a car), not standing in the town or walking up to mount before the count, nor
// standing on the seat.
TEST_F(ErrandView, ARampCourseIsRiddenFromItsFirstFrame) {
  for (int vehicle : {1, 5}) {
    SCOPED_TRACE("vehicle " + std::to_string(vehicle));
    cc::Prefs::setString(keys::Modeselection, "Ramps");
    cc::Prefs::setInt(keys::CurrentLevel, 1);
    cc::Prefs::setInt(keys::CurrentVehicleIndex, vehicle);
    engine.scenes().load("MainScene");
    engine.runFrames(1);
    gm = GameManager::Ins.get();
    ASSERT_NE(gm, nullptr);
    DriveVehicle* rider = DriveVehicle::Ins.get();
    cc::GameObject* v = gm->Vehicle[static_cast<std::size_t>(vehicle)].Vehicle.get();
    auto* bike = v->getComponent<cc::BikeSeatRig>();
    const cc::GameObject* seat = bike ? bike->points.seatPoint.get()
                                      : v->getComponent<cc::CarSeatRig>()->points.seatPoint.get();
    ASSERT_NE(seat, nullptr);
    for (int frame = 0; frame < 60; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame + 1));
      ASSERT_LT(glm::length(rider->transform().position() - seat->transform().position()), 0.01f) << "not on the seat";
      ASSERT_TRUE(rider->playerBikeStatus == PlayerBikeStatus::Sit || rider->playerCarStatus == PlayerCarStatus::Sit);
      // Sitting, not standing on the seat: the riding pose, whatever switched the rider on again.
      ASSERT_EQ(rider->m_Animator->currentStateName(), bike ? "Drive Bike" : "Drive Car");
      engine.runFrames(1);
    }
  }
}

// Down the course a hump (ridden over) and a jump (flown off, over water) must not look alike:
// every course's ramps are marked by what they are, and a jump's water shows across the course
// just under the decks, past their edges, rather than out of sight far below.
TEST_F(ErrandView, OnEveryRampCourseHumpsAndJumpsLookApart) {
  open("Ramps", 1, 1);
  const LevelFile& file = LevelFile::current();
  const cc::Material* humpLook = nullptr;
  const cc::Material* jumpLook = nullptr;
  for (std::size_t i = 0; i < file.rampLevels.size(); ++i) {
    SCOPED_TRACE("course " + std::to_string(i + 1));
    const cc::Transform& course = gm->Levels[15 + i].Lv_Object->transform();
    std::vector<const cc::Transform*> ramps, pools;
    for (const cc::Transform* t : course.children()) {
      const std::string& name = t->gameObject().name();
      if (name == "Ramp up" || name == "Ramp down") ramps.push_back(t);
      if (name == "Water" && std::abs(t->localPosition().x) < 1.0f) pools.push_back(t);  // not beside the course
    }
    std::size_t ramp = 0, pool = 0;
    for (const CoursePiece& p : file.rampLevels[i].course) {
      if (p.kind == CoursePiece::Kind::Hump) {
        ASSERT_LE(ramp + 2, ramps.size());
        for (int k = 0; k < 2; ++k) {
          const cc::Material* look =
              ramps[ramp++]->gameObject().getComponent<cc::MeshRenderer>()->sharedMaterial().get();
          if (!humpLook) humpLook = look;
          EXPECT_EQ(look, humpLook) << "humps look alike";
        }
      } else if (p.kind == CoursePiece::Kind::Jump) {
        ASSERT_LT(ramp, ramps.size());
        const cc::Material* look = ramps[ramp++]->gameObject().getComponent<cc::MeshRenderer>()->sharedMaterial().get();
        if (!jumpLook) jumpLook = look;
        EXPECT_EQ(look, jumpLook) << "jumps look alike";
        ASSERT_LT(pool, pools.size());
        const cc::Bounds b = pools[pool++]->child(0).gameObject().getComponent<cc::MeshRenderer>()->worldBounds();
        const float top = b.max.y - course.position().y;  // from the decks' top
        EXPECT_GT(top, -1.5f) << "the jump's water lies out of sight under the decks";
        EXPECT_LT(top, -1.0f) << "the water is over the decks' underside";
        EXPECT_GT(b.max.x - b.min.x, file.rampWidth + 2.0f) << "the water stops at the course's edges";
      }
    }
  }
  ASSERT_TRUE(humpLook && jumpLook);
  EXPECT_NE(humpLook, jumpLook) << "a hump is marked as a jump is";
}

// The town's road surface is laid once everywhere: no two pieces of it lie over each other at
// one height, where the picture would flicker between them and show a line across the road.
TEST_F(ErrandView, NoTwoPiecesOfRoadLieOverEachOther) {
  open("PizzaDelivery", 1, 0);
  std::vector<cc::Bounds> road;
  for (auto* r : gm->environment->getComponentsInChildren<cc::MeshRenderer>(true)) {
    const std::string& name = r->gameObject().name();
    if (name == "Asphalt" || name == "Junction") road.push_back(r->worldBounds());
  }
  ASSERT_GT(road.size(), 4u);
  int overlaps = 0;
  for (std::size_t i = 0; i < road.size(); ++i)
    for (std::size_t j = i + 1; j < road.size(); ++j) {
      const cc::Bounds &a = road[i], &b = road[j];
      const float dx = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
      const float dz = std::min(a.max.z, b.max.z) - std::max(a.min.z, b.min.z);
      if (dx > 0.05f && dz > 0.05f && std::abs(a.max.y - b.max.y) < 0.005f) ++overlaps;
    }
  EXPECT_EQ(overlaps, 0) << "pieces of road lie over each other";
}

}  // namespace
