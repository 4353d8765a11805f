// The play scene as laid out from the shipped levels.json: everything the level start and the
// errand expect is there, and a level of each mode starts in it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "levelplay/Bodies.h"
#include "levelplay/CollisionChecker.h"
#include "levelplay/DataOfLevel.h"
#include "levelplay/DriveVehicle.h"
#include "levelplay/GameManager.h"
#include "levelplay/LevelFile.h"
#include "levelplay/PlayGuide.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/core/Engine.h"
#include "platform/drive/Cameras.h"
#include "platform/drive/InputState.h"
#include "platform/drive/RoadGraph.h"
#include "platform/drive/SeatRigs.h"
#include "platform/drive/VehiclePhysics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Prefs.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Button.h"
#include "scenes/MainScene.h"
#include "showroom/VehicleModel.h"
#include "state/Keys.h"
#include "tests/levelplay/PlaySceneEngine.h"
#include "world/IkControll.h"
#include "world/boymovement.h"
#include "world/idlescript.h"

namespace {

class MainSceneTest : public ::testing::Test, protected playtest::PlaySceneEngine {
 protected:
  void open(const char* mode, int level, int vehicle) {
    cc::Prefs::setString(keys::Modeselection, mode);
    cc::Prefs::setInt(keys::CurrentLevel, level);
    cc::Prefs::setInt(keys::CurrentVehicleIndex, vehicle);
    engine.scenes().load("MainScene");
    engine.runFrames(3);
    gm = GameManager::Ins.get();
    ASSERT_NE(gm, nullptr);
  }

  GameManager* gm = nullptr;
};

TEST_F(MainSceneTest, HoldsEveryLevelAndVehicleTheGameExpects) {
  open("PizzaDelivery", 1, 5);
  const LevelFile& file = LevelFile::current();
  ASSERT_EQ(gm->Levels.size(), 15u + file.rampLevels.size());
  int serving = 0;
  for (std::size_t i = 0; i < gm->Levels.size(); ++i) {
    SCOPED_TRACE(i);
    const Level_Info& l = gm->Levels[i];
    ASSERT_TRUE(l.Lv_Object);
    EXPECT_FALSE(l.Lv_Object->activeSelf());  // a template
    auto* data = l.Lv_Object->getComponent<DataOfLevel>();
    ASSERT_NE(data, nullptr);
    ASSERT_GE(data->deliveryPoint.size(), static_cast<std::size_t>(l.Delivery_Customers + 1));
    if (i < 15) {
      EXPECT_GE(l.Delivery_Customers, 0);
      EXPECT_LE(l.Delivery_Customers, 4);
      serving += l.ServeInHotel;
      ASSERT_TRUE(l.Points);
      ASSERT_TRUE(l.serving.guest && l.serving.putDown && l.serving.table);
      EXPECT_EQ(l.serving.table->tag(), "ToChair");
      EXPECT_FALSE(l.serving.table->activeSelf());
      EXPECT_FALSE(l.serving.guest->activeSelf());
      ASSERT_EQ(data->customers.size(), data->deliveryPoint.size());
      for (std::size_t k = 0; k < data->deliveryPoint.size(); ++k) {
        cc::Transform& t = data->deliveryPoint[k]->transform();
        const CustomerSpot& spot = data->customers[k];
        ASSERT_TRUE(spot.anchor && spot.handOver && spot.walker);
        EXPECT_EQ(spot.anchor->transform().parent(), &t);
        EXPECT_NE(spot.anchor->getComponentInChildren<idlescript>(true), nullptr);
        EXPECT_NE(spot.walker->getComponent<boymovement>(), nullptr);
        EXPECT_FALSE(spot.walker->activeSelf());
        EXPECT_NE(t.find("Parking zone"), nullptr);
        EXPECT_EQ(t.find("Parking zone")->gameObject().tag(), "Finish");
        cc::GameObject& marker = spot.handOver->transform().find("Stop marker")->gameObject();
        EXPECT_EQ(marker.tag(), "pizamanstop");
        // Solid and unseen on the pavement beside the bay, it would stop a vehicle there: it is
        // there only while its walker is out.
        EXPECT_FALSE(marker.activeSelf());
        EXPECT_EQ(spot.walker->getComponent<boymovement>()->stopMarker.get(), &marker);
      }
    } else {
      bool goal = false, water = false, respawn = false, checkpoint = false;
      for (auto* c : l.Lv_Object->getComponentsInChildren<cc::BoxCollider>(true)) {
        goal |= c->gameObject().tag() == "levelup";
        water |= c->gameObject().tag() == "Water";
        respawn |= c->gameObject().tag() == "Respawn";
        checkpoint |= c->gameObject().tag() == "checkpoint";
      }
      EXPECT_TRUE(goal && water && respawn && checkpoint);
    }
  }
  EXPECT_GE(serving, 4);

  ASSERT_GE(gm->Vehicle.size(), 8u);
  for (std::size_t i = 0; i < gm->Vehicle.size(); ++i) {
    SCOPED_TRACE(i);
    const Vehicles& v = gm->Vehicle[i];
    cc::GameObject* o = v.Vehicle.get();
    EXPECT_EQ(o->transform().parent(), nullptr);
    EXPECT_NE(o->getComponent<cc::Rigidbody>(), nullptr);
    EXPECT_NE(o->getComponent<cc::VehicleDriver>(), nullptr);
    EXPECT_NE(o->getComponent<CollisionChecker>(), nullptr);
    EXPECT_TRUE(o->getComponent<CollisionChecker>()->arrow);
    if (i < 5) {
      EXPECT_NE(o->getComponent<cc::BikeSeatRig>(), nullptr);
      EXPECT_NE(o->getComponent<cc::BikePhysics>(), nullptr);
    } else {
      EXPECT_NE(o->getComponent<cc::CarSeatRig>(), nullptr);
      EXPECT_NE(o->getComponent<cc::CarPhysics>(), nullptr);
    }
    EXPECT_EQ(v.HandleTrigger->tag(), "HandleTrigger");
    EXPECT_EQ(v.Pizza_to_vehicle_Point->tag(), "ToBox");
    EXPECT_EQ(o->activeSelf(), i == 5);  // only the chosen one shows
  }
  EXPECT_EQ(gm->Lv_Pizza_point->tag(), "ToSnack");
  EXPECT_GE(gm->Player->transform().childCount(), 2);
  EXPECT_GE(gm->Uistars.size(), 3u);
  EXPECT_EQ(gm->D_pees.size(), 6u);
}

TEST_F(MainSceneTest, ADeliveryLevelStartsAtTheShop) {
  open("PizzaDelivery", 5, 5);
  EXPECT_EQ(gm->Level_Index, 4);
  EXPECT_TRUE(gm->InsLevel);
  EXPECT_TRUE(gm->StartPanel->activeSelf());
  EXPECT_TRUE(gm->environment->activeSelf());
  EXPECT_EQ(DriveVehicle::Ins->target.get(), gm->Lv_Pizza_point.get());
  EXPECT_EQ(gm->ActivePlayer.get(), &DriveVehicle::Ins->gameObject());
  // The vehicle stands still at its start for a while (no input, on the ground).
  engine.runFrames(120);
  const glm::vec3 start = gm->Lv_StartPoint->transform().position();
  EXPECT_LT(glm::length(gm->Vehicle[5].Vehicle->transform().position() - start), 0.5f);
  // The task panel's start button closes the panel.
  auto* startButton = gm->StartPanel->transform().find("Start")->gameObject().getComponent<cc::Button>();
  ASSERT_NE(startButton, nullptr);
  EXPECT_TRUE(startButton->press());
  EXPECT_FALSE(gm->StartPanel->activeSelf());
}

// A player's first act is not a U-turn: every level starts the vehicle facing the way to its first
// customer (the first point of the route there at least a few paces off, or a ramp course's
// goal), with its get-in zone on the shop door's side of the vehicle, so that boarding never
// means walking round the vehicle or out into the road.
TEST_F(MainSceneTest, EveryLevelStartsTheVehicleFacingItsWayWithTheGetInZoneOnTheShopSide) {
  const LevelFile& file = LevelFile::current();
  const cc::RoadGraph roads = file.roadGraph();
  constexpr float kFirstPointOff = 10.0f, kWidestAngle = 45.0f;
  const struct {
    const char* mode;
    std::size_t levels;
  } modes[] = {{"PizzaDelivery", file.deliveryLevels.size()}, {"Ramps", file.rampLevels.size()}};
  for (const auto& m : modes)
    for (int level = 1; level <= static_cast<int>(m.levels); ++level)
      for (int vehicle : {1, 5}) {
        SCOPED_TRACE(std::string(m.mode) + " level " + std::to_string(level) + " vehicle " + std::to_string(vehicle));
        open(m.mode, level, vehicle);
        const cc::Transform& v = gm->Vehicle[static_cast<std::size_t>(vehicle)].Vehicle->transform();
        const glm::vec3 at = v.position();
        glm::vec3 ahead = at;
        if (gm->Level_Index < LevelFile::kFirstRampLevel) {
          const glm::vec3 customer =
              gm->InsLevel->getComponent<DataOfLevel>()->deliveryPoint.front()->transform().position();
          for (const glm::vec3& p : roads.route(at, customer))
            if (glm::length(p - at) >= kFirstPointOff) {
              ahead = p;
              break;
            }
        } else {
          for (auto* c : gm->InsLevel->getComponentsInChildren<cc::BoxCollider>(true))
            if (c->gameObject().tag() == "levelup") ahead = c->gameObject().transform().position();
        }
        glm::vec3 way = ahead - at, forward = v.forward();
        way.y = forward.y = 0.0f;
        ASSERT_GT(glm::length(way), 1.0f) << "no route ahead";
        const float angle = glm::degrees(
            std::acos(glm::clamp(glm::dot(glm::normalize(way), glm::normalize(forward)), -1.0f, 1.0f)));
        EXPECT_LT(angle, kWidestAngle) << "the vehicle faces " << angle << " degrees off its way";
        if (gm->Level_Index >= LevelFile::kFirstRampLevel) continue;
        const glm::vec3 zone = gm->Vehicle[static_cast<std::size_t>(vehicle)].HandleTrigger->transform().position();
        const glm::vec3 door = file.shop.pose.position;
        EXPECT_GT(glm::dot(zone - at, v.right()) * glm::dot(door - at, v.right()), 0.0f)
            << "the get-in zone is on the road side";
        // The rider still starts in the shop, however the vehicle was turned.
        EXPECT_TRUE(file.shop.contains(gm->Player->transform().position()));
      }
}

TEST_F(MainSceneTest, ARampCourseSeatsTheRiderOnItsStart) {
  open("Ramps", 1, 2);
  EXPECT_EQ(gm->Level_Index, 15);
  EXPECT_FALSE(gm->environment->activeSelf());
  EXPECT_FALSE(gm->trafficSystem->activeSelf());
  engine.runFrames(180);
  EXPECT_TRUE(DriveVehicle::Ins->gettingOnBike);
  EXPECT_EQ(DriveVehicle::Ins->playerBikeStatus, PlayerBikeStatus::Sit);
  EXPECT_EQ(gm->Vehicle[2].Vehicle->getComponent<cc::VehicleDriver>()->vehicleStatus, cc::VehicleStatus::Player);
}

}  // namespace

namespace {

TEST_F(MainSceneTest, TheRiddenVehicleWearsThePaintTheShowroomSold) {
  cc::Prefs::setFloat(keys::colorR(6), 0.1f);
  cc::Prefs::setFloat(keys::colorG(6), 0.8f);
  cc::Prefs::setFloat(keys::colorB(6), 0.3f);
  cc::Prefs::setFloat(keys::colorA(6), 1.0f);
  cc::Prefs::setInt(keys::Shader(6), keys::ShaderCustomFinish);
  open("PizzaDelivery", 1, 6);
  // The play scene rides the showroom's own model of the vehicle.
  auto* painted = gm->Vehicle[6].Vehicle->getComponentInChildren<VehiclePaint>(true);
  ASSERT_NE(painted, nullptr);
  EXPECT_EQ(painted->material->shader()->name(), "Custom/Paint");
  EXPECT_NEAR(painted->material->color().g, 0.8f, 1e-5f);
  auto* other = gm->Vehicle[5].Vehicle->getComponentInChildren<VehiclePaint>(true);
  EXPECT_EQ(other->material->color(), other->factoryColour) << "an unpainted vehicle keeps its colour";
  EXPECT_NE(other->material, painted->material);
}

}  // namespace

namespace {

TEST_F(MainSceneTest, TheRiderIsTheChosenOwnedCharacterFromTheShop) {
  struct Case {
    int chosen;
    bool owned;
    int shown;
  };
  for (Case c : {Case{1, true, 1}, Case{1, false, 0}, Case{0, false, 0}}) {
    SCOPED_TRACE(c.chosen);
    cc::Prefs::setInt(keys::ActivePlayer, c.chosen);
    cc::Prefs::setInt(keys::IsCharacterPurchased(c.chosen), c.owned ? 1 : 0);
    open("PizzaDelivery", 1, 0);
    cc::Transform& root = gm->Player->transform();
    int active = -1, count = 0;
    for (int i = 0; i < root.childCount(); ++i)
      if (root.child(i).gameObject().activeSelf() && root.child(i).gameObject().getComponent<DriveVehicle>()) {
        active = i;
        ++count;
      }
    EXPECT_EQ(count, 1) << "exactly one rider is shown";
    EXPECT_EQ(active, c.shown);
  }
}

// The first customer stands at the kerb with a house a few metres behind; a bike turned in
// beside them toward the pad keeps the chase view behind it at its usual height and angle,
// rather than rising to look straight down on the rider.
// Taking the pizza, the rider faces the counter and the way out lies behind: the view swings
// round, so walking on (W) walks straight out of the door. It used to stay on the counter; a
// player walking back toward the camera as it swung round ended by the wall beside the door.
TEST_F(MainSceneTest, WithThePizzaTakenWalkingOnWalksOutOfTheShopDoor) {
  for (float across : {0.0f, -1.2f, 1.2f}) {
    SCOPED_TRACE("from " + std::to_string(across) + " m across the shop");
    open("PizzaDelivery", 1, 1);
    DriveVehicle* rider = DriveVehicle::Ins.get();
    const LevelFile& file = LevelFile::current();
    const glm::vec3 door = file.shop.pose.position;  // the middle of the doorway; +Z leads in
    bodies::placePosition(rider->gameObject(), rider->transform().position() + glm::vec3(across, 0, 0));
    cc::InputState& keys = cc::InputState::current();
    auto holdW = [&](auto done, int frames) {
      keys.setKey(cc::Key::W, true);
      for (int i = 0; i < frames && !done(); ++i) engine.runFrames(1);
      engine.runFrames(20);  // the key is let go a moment after, as a person's would be
      keys.setKey(cc::Key::W, false);
      return done();
    };
    ASSERT_TRUE(holdW([&] { return rider->target.get() == gm->Vehicle[1].Pizza_to_vehicle_Point.get(); }, 600))
        << "walking on, the rider never took the pizza";
    engine.runFrames(90);
    const bool out = holdW([&] { return rider->transform().position().z < door.z - 1.0f; }, 600);
    const glm::vec3 at = rider->transform().position();
    EXPECT_TRUE(out) << "still in the shop at " << at.x << ", " << at.z;
    EXPECT_LT(std::abs(at.x - door.x), file.shop.door * 0.5f + 1.0f) << "not out of the door";
  }
}

// Off the vehicle again the rider stands and walks as before: once it kept the riding pose, its
// hands and feet held to the bike's bars and pegs, and lay beside the bike as it walked. While
// it gets off, the hint says so (it said "Getting on...").
TEST_F(MainSceneTest, GettingOffLeavesTheRiderStandingFreeOfTheVehicle) {
  const struct {
    const char* what;
    int vehicle;
  } cases[] = {{"the Moped", 1}, {"the Hatchback, through its door", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open("PizzaDelivery", 1, c.vehicle);
    DriveVehicle* rider = DriveVehicle::Ins.get();
    rider->Direct_sit_on_car = false;
    gm->PizzaInVehicle();
    const cc::GameObject* zone = gm->Vehicle[static_cast<std::size_t>(c.vehicle)].HandleTrigger.get();
    bodies::placePosition(rider->gameObject(), zone->transform().position());
    auto seated = [&] {
      return rider->playerBikeStatus == PlayerBikeStatus::Sit || rider->playerCarStatus == PlayerCarStatus::Sit;
    };
    auto runUntil = [&](auto done, int frames) {
      for (int i = 0; i < frames && !done(); ++i) engine.runFrames(1);
      return done();
    };
    cc::InputState& keys = cc::InputState::current();
    keys.setKey(cc::Key::F, true);
    ASSERT_TRUE(runUntil(seated, 600)) << "never seated, holding F in the get-in zone";
    keys.setKey(cc::Key::F, false);
    engine.runFrames(200);
    keys.setKey(cc::Key::F, true);
    std::set<std::string> saidMeanwhile;
    ASSERT_TRUE(runUntil(
        [&] {
          if (!seated())
            saidMeanwhile.insert(
                PlayGuide::hintFor(PlayGuide::stepOf(*gm, rider), cc::DrivingControls::Keyboard, 1, 1));
          return !rider->gettingOnBike && !rider->gettingOnCar;
        },
        600))
        << "never got off";
    keys.setKey(cc::Key::F, false);
    EXPECT_TRUE(saidMeanwhile.count("Getting off...")) << "the hint while getting off";
    EXPECT_FALSE(saidMeanwhile.count("Getting on..."));
    engine.runFrames(60);
    EXPECT_EQ(rider->transform().parent(), nullptr);
    EXPECT_EQ(rider->m_Animator->currentStateName(), "Idle");
    auto* posture = rider->gameObject().getComponent<IkControll>();
    EXPECT_FALSE(posture->enabled() && (posture->rightHandObj || posture->leftfootObj))
        << "hands and feet still held to the vehicle";
  }
}

TEST_F(MainSceneTest, BesideTheFirstCustomerTheChaseViewStaysBehindTheBikeAtItsUsualHeight) {
  open("PizzaDelivery", 1, 1);
  cc::GameObject* bike = gm->Vehicle[1].Vehicle.get();
  const cc::ChaseView usual = bike->getComponentInChildren<cc::BikeSeatRig>(true)->points.cameraSetting.views.at(0);
  gm->Maincamera->getComponent<cc::OrbitCamera>()->setEnabled(false);
  auto* chase = gm->Maincamera->getComponent<cc::ChaseCamera>();
  chase->distance = usual.distance;
  chase->height = usual.height;
  chase->angle = usual.angle;
  chase->target = bike;
  chase->setEnabled(true);
  const cc::Transform& point = gm->InsLevel->getComponent<DataOfLevel>()->deliveryPoint.front()->transform();
  for (float along : {-8.0f, -5.0f, -2.0f})
    for (float turn : {-30.0f, 0.0f, 30.0f}) {
      SCOPED_TRACE("along " + std::to_string(along) + " turn " + std::to_string(turn));
      // On the pavement at the customer's side of the pad, facing across it toward the road.
      const glm::vec3 at = point.position() + point.right() * 5.0f + point.forward() * along + glm::vec3(0, 0.2f, 0);
      const glm::vec3 toRoad = -point.right();
      const float yaw = glm::degrees(std::atan2(toRoad.x, toRoad.z)) + turn;
      bodies::place(*bike, at, cc::eulerToQuat({0, yaw, 0}));
      bodies::freezeAll(*bike);
      engine.runFrames(60);
      const glm::vec3 off = chase->transform().position() - bike->transform().position();
      EXPECT_NEAR(off.y, usual.height, 0.3f);
      EXPECT_GT(glm::length(glm::vec2(off.x, off.z)), 2.0f);
      EXPECT_NEAR(glm::degrees(std::asin(-chase->transform().forward().y)), usual.angle, 3.0f);
    }
}

// A turn taken a little wide ends on the pavement or the grass, short of the houses: from every
// kerb, nothing solid stands within a car's length and more across the pavement and the verge.
// With the houses and their door steps at the edge of a thin strip of grass, such a turn ended
// nose-first on a step, the chase view squeezed against the wall behind.
TEST_F(MainSceneTest, EveryStreetLeavesRoomBetweenTheKerbAndTheHouses) {
  open("PizzaDelivery", 1, 5);
  const LevelFile& file = LevelFile::current();
  constexpr float kRoom = 7.0f;  // metres out from the kerb
  auto* physics = engine.system<cc::PhysicsWorld>();
  ASSERT_NE(physics, nullptr);
  cc::RaycastOptions solid;
  solid.staticOnly = true;
  std::set<std::string> problems;
  for (const auto& [first, second] : file.roadSegments) {
    const glm::vec3 a = file.roadNodes[static_cast<std::size_t>(first)];
    const glm::vec3 b = file.roadNodes[static_cast<std::size_t>(second)];
    const glm::vec3 along = glm::normalize(b - a);
    const float length = glm::length(b - a);
    for (const glm::vec3 out : {glm::vec3(along.z, 0, -along.x), glm::vec3(-along.z, 0, along.x)})
      // Short of the junctions: a corner is open to the crossing road.
      for (float d = file.roadWidth; d <= length - file.roadWidth; d += 2.0f)
        for (float up : {0.15f, 1.0f}) {  // a door step's height, a wall's
          const glm::vec3 kerb = a + along * d + out * (file.roadWidth * 0.5f + 0.3f) + glm::vec3(0, up, 0);
          const auto hit = physics->raycast(kerb, out, kRoom - 0.3f, solid);
          if (!hit) continue;
          // The shop keeps its place at the start, and the customer's spot is on the pavement.
          cc::GameObject& what = hit->collider->gameObject();
          bool placed = false;
          for (const cc::Transform* t = &what.transform(); t && !placed; t = t->parent())
            placed = t->gameObject().name() == "Pizza Shop" || t->gameObject().name().starts_with("Delivery point");
          if (placed) continue;
          problems.insert(what.name() + " " + std::to_string(std::lround(hit->distance + 0.3f)) + " m from the kerb");
        }
  }
  std::string listed;
  for (const std::string& p : problems) listed += "\n  " + p;
  EXPECT_TRUE(problems.empty()) << listed;
}

// People stand on what is under them: the customers of every delivery level, the passers-by on
// the raised pavements, the guests on the shop's floor and the rider, their shoes neither sunk
// into it nor floating above it (standing at rest; how a walk moves the feet is the animation's).
// The walker who carries the pizza to the door is the rider: the same character in the outfit
// bought in the shop, piece for piece on every body part.
TEST_F(MainSceneTest, TheHandOverWalkerWearsTheRidersOutfit) {
  cc::Prefs::setInt(keys::TotalCategories, 1);
  cc::Prefs::setInt(keys::ItemId(0, 0), 1);  // something other than the first item of a category
  open("PizzaDelivery", 1, 0);
  DataOfLevel* data = gm->InsLevel->getComponent<DataOfLevel>();
  ASSERT_FALSE(data->deliveryPoint.empty());
  ASSERT_FALSE(data->customers.empty());
  cc::GameObject& walker = *data->customers[0].walker;
  ASSERT_FALSE(walker.activeSelf());
  // What each bone draws, by mesh and material, leaving out the bones under it.
  auto worn = [](cc::HumanoidRig& rig, cc::HumanBone b) {
    std::multiset<std::pair<const void*, const void*>> drawn;
    cc::Transform* bone = rig.bone(b);
    for (int k = 0; bone && k < bone->childCount(); ++k) {
      cc::GameObject& piece = bone->child(k).gameObject();
      if (piece.getComponent<cc::HumanoidRig>() || !piece.activeInHierarchy()) continue;
      for (auto* r : piece.getComponentsInChildren<cc::MeshRenderer>()) {
        bool isBone = false;
        for (int i = 0; i < cc::kHumanBoneCount; ++i)
          isBone = isBone || rig.bone(static_cast<cc::HumanBone>(i)) == &piece.transform();
        if (!isBone) drawn.insert({r->mesh.get(), r->sharedMaterial().get()});
      }
    }
    return drawn;
  };
  auto* riderRig = gm->ActivePlayer->getComponent<cc::HumanoidRig>();
  auto* walkerRig = walker.getComponent<cc::HumanoidRig>();
  ASSERT_TRUE(riderRig && walkerRig);
  // The rider as he is seen before the hand-over: while the walker is out, he is not.
  std::vector<std::multiset<std::pair<const void*, const void*>>> rider;
  for (int i = 0; i < cc::kHumanBoneCount; ++i) rider.push_back(worn(*riderRig, static_cast<cc::HumanBone>(i)));
  walker.setActive(true);  // as the hand-over shows it
  engine.runFrames(1);
  for (int i = 0; i < cc::kHumanBoneCount; ++i) {
    const auto b = static_cast<cc::HumanBone>(i);
    SCOPED_TRACE(std::string(cc::HumanoidRig::boneName(b)));
    EXPECT_EQ(worn(*walkerRig, b), rider[static_cast<std::size_t>(i)]);
  }
}

TEST_F(MainSceneTest, EveryoneStandingInTownHasTheirShoesOnTheSurfaceUnderThem) {
  open("PizzaDelivery", 1, 5);
  std::vector<cc::GameObject*> people;
  for (std::size_t i = 0; i < 15; ++i)
    for (auto& p : gm->Levels[i].Lv_Object->getComponent<DataOfLevel>()->deliveryPoint)
      people.push_back(&p->transform().child(0).child(0).gameObject());
  for (cc::Transform* t : gm->environment->engine().find("Pedestrians")->transform().children())
    people.push_back(&t->gameObject());
  // The guests at the shop's tables, and the rider, who starts on foot.
  for (auto* rig : gm->environment->getComponentsInChildren<cc::HumanoidRig>(true))
    people.push_back(&rig->gameObject());
  people.push_back(gm->ActivePlayer.get());
  ASSERT_GT(people.size(), 15u);
  const auto renderers = gm->environment->getComponentsInChildren<cc::MeshRenderer>(true);
  for (cc::GameObject* who : people) {
    SCOPED_TRACE(who->name() + " at " + std::to_string(who->transform().position().x) + ", " +
                 std::to_string(who->transform().position().z));
    auto* rig = who->getComponent<cc::HumanoidRig>();
    ASSERT_NE(rig, nullptr);
    rig->applyPose(cc::HumanoidPose{});
    for (const cc::HumanBone foot : {cc::HumanBone::LeftFoot, cc::HumanBone::RightFoot}) {
      const auto* shoe = rig->bone(foot)->gameObject().getComponentInChildren<cc::MeshRenderer>(true);
      ASSERT_NE(shoe, nullptr);
      const cc::Bounds b = shoe->worldBounds();
      const glm::vec2 at = (glm::vec2(b.min.x, b.min.z) + glm::vec2(b.max.x, b.max.z)) * 0.5f;
      // The top of the ground-level scenery under the middle of the shoe (not a tree's crown
      // or a lamp's arm above it, nor the shadows lying on it, nor anyone standing there).
      float surface = -1.0f;
      std::string what;
      for (const cc::MeshRenderer* r : renderers) {
        const cc::Bounds s = r->worldBounds();
        if (r->gameObject().name() != "Blob shadow" && !r->gameObject().getComponentInParent<cc::HumanoidRig>() &&
            s.max.y < 0.5f && s.max.y > surface && at.x >= s.min.x && at.x <= s.max.x && at.y >= s.min.z &&
            at.y <= s.max.z) {
          surface = s.max.y;
          what = r->gameObject().name();
        }
      }
      EXPECT_NEAR(b.min.y, surface, 0.015f) << cc::HumanoidRig::boneName(foot) << " on " << what;
    }
  }
}

}  // namespace
