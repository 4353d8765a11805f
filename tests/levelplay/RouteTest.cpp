// The vehicle's route zones: parking at a customer, water, the goal, checkpoints and respawn
// zones, and the vehicle's guidance arrow.
#include <gtest/gtest.h>

#include "levelplay/ArrowLook.h"
#include "levelplay/RouteGuide.h"
#include "platform/core/Log.h"
#include "platform/drive/Minimap.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Image.h"
#include "tests/levelplay/PlayFixture.h"

namespace playtest {
namespace {

cc::GameObject* parkingFrame(PlayScene& s) { return &s.parkingFrameImage->transform().parent()->gameObject(); }
cc::BoxCollider* parkingZone(PlayScene& s, int i) {
  return s.point(i)->transform().find("Parking zone")->gameObject().getComponent<cc::BoxCollider>();
}

// A delivery level with the vehicle ready to drive (as after boarding).
void readyToDrive(PlayScene& s, std::vector<LevelSpec> levels = {LevelSpec{}}) {
  s.choose("PizzaDelivery", 1);
  s.build(std::move(levels));
  s.frames(2);
  s.gm->istimeActivate = true;
  s.gm->driving = true;
}

// Frames until the parking zone is first reported: the vehicle moved in, one physics step.
void driveIntoZone(PlayScene& s, int i) {
  s.placeVehicle(deliveryPosition(i));
  ASSERT_TRUE(s.runUntil([&] { return s.checker()->isFilling(); }, 10, "the parking zone to report the vehicle"));
}

TEST(Parking, HundredAndOneFramesInTheZoneFillTheBarAndStartTheHandOverHalfASecondLater) {
  PlayScene s;
  readyToDrive(s);
  cc::Log::Capture log;
  driveIntoZone(s, 0);
  EXPECT_TRUE(log.contains("Triggered!!!"));
  EXPECT_TRUE(parkingFrame(s)->activeSelf());
  EXPECT_TRUE(s.parkingFrameImage->gameObject().activeSelf());
  // The frame that reported the zone has added its first 0.01 already.
  s.frames(99);
  EXPECT_TRUE(s.checker()->isFilling());
  EXPECT_LT(s.parkingFrameImage->fillAmount(), 1.0f);
  EXPECT_GT(s.parkingFrameImage->fillAmount(), 0.99f);
  s.frames(1);  // the 101st
  EXPECT_FALSE(s.checker()->isFilling());
  EXPECT_FLOAT_EQ(s.parkingFrameImage->fillAmount(), 0.0f);
  EXPECT_FALSE(parkingZone(s, 0)->enabled());
  EXPECT_EQ(s.gm->ControlUI->forwardInput(), 0.0f);
  EXPECT_TRUE(parkingFrame(s)->activeSelf());
  EXPECT_FALSE(s.walker(0)->activeSelf());

  s.seconds(0.45f);
  EXPECT_FALSE(s.walker(0)->activeSelf());
  s.seconds(0.1f);
  EXPECT_FALSE(parkingFrame(s)->activeSelf());
  EXPECT_TRUE(s.walker(0)->activeSelf());
  EXPECT_FALSE(s.gm->istimeActivate);
  EXPECT_FALSE(s.gm->Maincamera->activeSelf());
  EXPECT_FALSE(s.gm->Controls_Canvas->activeSelf());
  EXPECT_TRUE(bodies::isFrozen(*s.vehicle()));
  EXPECT_EQ(s.vehicle()->getComponent<cc::VehicleDriver>()->vehicleStatus, cc::VehicleStatus::EmptyOff);
}

// The bar counts 1/60 s ticks of real time, so parking takes as long on a slow device as on a fast one.
TEST(Parking, TheBarTakesTheSameTimeAtEveryFrameRate) {
  for (float fps : {30.0f, 60.0f, 144.0f, 45.0f}) {
    SCOPED_TRACE(fps);
    PlayScene s;
    s.dt = 1.0f / fps;
    readyToDrive(s);
    driveIntoZone(s, 0);
    int frames = 1;  // the frame that reported the zone has filled its share already
    for (; frames < 1000 && s.checker()->isFilling(); ++frames) s.frames(1);
    ASSERT_FALSE(s.checker()->isFilling()) << "the bar never filled";
    EXPECT_NEAR(static_cast<float>(frames) * s.dt, 101.0f / 60.0f, s.dt + 1e-3f);
  }
}

TEST(Parking, LeavingEarlyEmptiesAndHidesTheBarAndComingBackStartsAgain) {
  PlayScene s;
  readyToDrive(s);
  driveIntoZone(s, 0);
  s.frames(50);
  s.placeVehicle({0.0f, 0.0f, -200.0f});
  s.frames(3);
  EXPECT_FALSE(s.checker()->isFilling());
  EXPECT_FLOAT_EQ(s.parkingFrameImage->fillAmount(), 0.0f);
  EXPECT_FALSE(parkingFrame(s)->activeSelf());
  EXPECT_FALSE(s.parkingFrameImage->gameObject().activeSelf());
  driveIntoZone(s, 0);
  s.frames(99);
  EXPECT_TRUE(s.checker()->isFilling());  // a fresh 101 frames, not the 50 already spent
  s.frames(1);
  EXPECT_FALSE(s.checker()->isFilling());
}

TEST(Parking, TheBarFillsWhilePausedAndTheHandOverWaitsForResume) {
  PlayScene s;
  readyToDrive(s);
  driveIntoZone(s, 0);
  cc::Time::setTimeScale(0.0f);
  s.frames(100);
  EXPECT_FALSE(s.checker()->isFilling());  // full while paused
  s.frames(120);
  EXPECT_FALSE(s.walker(0)->activeSelf());
  cc::Time::setTimeScale(1.0f);
  s.seconds(0.55f);
  EXPECT_TRUE(s.walker(0)->activeSelf());
}

TEST(Water, FailsWithTheModesMessageAndShowsTheFailPanelTwoSecondsLater) {
  struct Case {
    const char* mode;
    const char* message;
  };
  for (const Case& c : {Case{"Ramps", "Level Failed: You've been drowned"},
                        Case{"PizzaDelivery", "Level Failed: You are droped from ramp"}}) {
    SCOPED_TRACE(c.mode);
    PlayScene s;
    s.choose(c.mode, 1);
    s.build();
    s.frames(2);
    // Level 1 of "Ramps" is the course; a delivery level gets a pond of the same kind.
    cc::GameObject* pond = nullptr;
    if (std::string(c.mode) == "Ramps") {
      pond = &s.gm->InsLevel->transform().find("Water")->gameObject();
    } else {
      pond = s.engine.create("Pond");
      pond->setTag("Water");
      pond->addComponent<cc::BoxCollider>(glm::vec3(6.0f))->setTrigger(true);
      pond->transform().setPosition({0.0f, 0.0f, -300.0f});
    }
    s.placeVehicle(pond->transform().position());
    s.frames(2);
    EXPECT_EQ(s.text(s.gm->Message), c.message);
    EXPECT_TRUE(s.gm->Message_Panel->activeSelf());
    EXPECT_FALSE(pond->getComponent<cc::BoxCollider>()->enabled());
    s.seconds(1.9f);
    EXPECT_FALSE(s.gm->Fail_Panel->activeSelf());
    s.seconds(0.2f);
    EXPECT_TRUE(s.gm->Fail_Panel->activeSelf());
  }
}

TEST(Route, ACheckpointIsTakenOnceAndARespawnPutsTheVehicleBackThere) {
  PlayScene s;
  s.choose("Ramps", 1);
  s.build();
  s.frames(2);
  cc::GameObject* course = s.gm->InsLevel.get();
  cc::GameObject* checkpoint = &course->transform().find("Checkpoint")->gameObject();
  cc::GameObject* respawn = &course->transform().find("Respawn zone")->gameObject();
  const cc::Transform& start = s.point(0)->transform();
  EXPECT_NEAR(glm::length(s.checker()->respawnPosition() - start.position()), 0.0f, 1e-4f);

  // Without a checkpoint passed, a respawn goes back to the start.
  s.placeVehicle(respawn->transform().position());
  s.frames(2);
  EXPECT_NEAR(glm::length(s.vehicle()->transform().position() - start.position()), 0.0f, 1e-3f);
  EXPECT_TRUE(bodies::isFrozen(*s.vehicle()));
  s.seconds(1.1f);
  EXPECT_FALSE(bodies::isFrozen(*s.vehicle()));

  cc::Log::Capture log;
  s.placeVehicle(checkpoint->transform().position());
  s.frames(2);
  EXPECT_FALSE(checkpoint->activeSelf());
  EXPECT_TRUE(log.contains(" CheckPoint Hit Checkpoint"));
  s.placeVehicle(respawn->transform().position());
  s.frames(2);
  EXPECT_NEAR(glm::length(s.vehicle()->transform().position() - checkpoint->transform().position()), 0.0f, 1e-3f);
  EXPECT_NEAR(std::abs(glm::dot(s.vehicle()->transform().rotation(), checkpoint->transform().rotation())), 1.0f, 1e-5f);
  EXPECT_TRUE(bodies::isFrozen(*s.vehicle()));
  s.seconds(0.9f);
  EXPECT_TRUE(bodies::isFrozen(*s.vehicle()));
  s.seconds(0.2f);
  EXPECT_FALSE(bodies::isFrozen(*s.vehicle()));
}

TEST(Route, TheGoalWinsTheLevel) {
  PlayScene s;
  s.choose("Ramps", 1);
  cc::Wallet::setFunds(currency::coins, 0);
  s.build();
  s.frames(2);
  s.gm->time = 31.0f;
  s.placeVehicle(s.gm->InsLevel->transform().find("Goal")->position());
  s.frames(2);
  EXPECT_EQ(s.gm->outcome(), GameManager::Outcome::Won);
  EXPECT_TRUE(s.gm->Complete_Panel->activeSelf());
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 115);
  EXPECT_FALSE(s.vehicle()->activeSelf());
}

TEST(Route, TheVehiclesArrowTurnsTowardTheCustomerOnlyWhileDriving) {
  PlayScene s;
  s.choose("PizzaDelivery", 1);
  s.build();
  s.frames(2);
  s.checker()->arrow->setActive(true);
  const cc::Transform& arrow = s.checker()->arrow->transform();
  const glm::quat before = arrow.rotation();
  s.frames(5);
  EXPECT_NEAR(std::abs(glm::dot(arrow.rotation(), before)), 1.0f, 1e-6f);
  s.gm->driving = true;
  s.frames(1);
  const glm::vec3 toCustomer = glm::normalize(s.point(0)->transform().position() - arrow.position());
  EXPECT_GT(glm::dot(arrow.forward(), toCustomer), 0.999f);
}

// The fixture's customer 0 stands at (30, 0, 0) and the vehicle starts at (0, 0, 10), both on
// roads that only meet round the block to the north: straight at the customer is through it.
struct AroundTheBlock {
  PlayScene s;
  RouteGuide* guide = nullptr;
  cc::Minimap* map = nullptr;
  AroundTheBlock() {
    auto roads = std::make_shared<cc::RoadGraph>();
    const int south = roads->addNode({0, 0, -10}), corner = roads->addNode({0, 0, 60});
    const int far = roads->addNode({30, 0, 60}), end = roads->addNode({30, 0, -10});
    roads->addRoad(south, corner, 10);
    roads->addRoad(corner, far, 10);
    roads->addRoad(far, end, 10);
    roads->addRoad(corner, roads->addNode({0, 0, 100}), 10);  // on past the corner: a wrong turn
    s.choose("PizzaDelivery", 1);
    s.build({LevelSpec{}}, [&](GameManager&) {
      cc::GameObject* o = s.engine.create("Map");
      o->addComponent<cc::Image>();
      map = o->addComponent<cc::Minimap>();
      map->roads = roads;
      guide = s.engine.create("Route guide")->addComponent<RouteGuide>();
      guide->roads = roads;
      guide->maps.emplace_back(map);
      for (int i = 0; i < 4; ++i) guide->chevrons.emplace_back(s.engine.create("Chevron"));
    });
    s.frames(2);
    s.checker()->arrow->setActive(true);
    s.gm->driving = true;
  }
  glm::vec3 arrowHeading() {
    glm::vec3 f = s.checker()->arrow->transform().forward();
    f.y = 0;
    return glm::normalize(f);
  }
};

TEST(Route, TheVehiclesArrowFollowsTheRoadsRoundTheBlockAndTheWayIsPlannedAgainWhenLeft) {
  AroundTheBlock t;
  t.s.placeVehicle({0, 0, 10});
  t.s.frames(1);
  EXPECT_GT(glm::dot(t.arrowHeading(), glm::vec3(0, 0, 1)), 0.99f) << "up the road, not through the block";
  ASSERT_FALSE(t.guide->way().empty());
  EXPECT_NEAR(cc::polylineLength(t.guide->way()), 50 + 30 + 60, 0.5f);
  const int plans = t.guide->plans();

  t.s.placeVehicle({28, 0, 60});  // round the corner, on the way
  t.s.frames(1);
  EXPECT_GT(glm::dot(t.arrowHeading(), glm::vec3(0, 0, -1)), 0.9f) << "down the last road to the customer";
  EXPECT_EQ(t.guide->plans(), plans) << "still on the way";

  t.s.placeVehicle({0, 0, 85});  // straight on past the corner
  t.s.frames(1);
  EXPECT_EQ(t.guide->plans(), plans + 1);
  EXPECT_GT(glm::dot(t.arrowHeading(), glm::vec3(0, 0, -1)), 0.99f) << "back to the corner";
  EXPECT_NEAR(cc::polylineLength(t.guide->way()), 25 + 30 + 60, 0.5f);
}

// At speed the arrow points further on, so the next corner shows before the junction: 20 m short
// of the corner, standing still it points up the road; at 50 km/h already round it.
TEST(Route, AtSpeedTheArrowTurnsForTheCornerBeforeTheJunction) {
  AroundTheBlock t;
  const struct {
    float speed;  // m/s
    float east;   // least share of the aim's heading toward the corner's way (+X)
    float north;  // least share up the road (+Z)
  } cases[] = {{0.0f, -1.0f, 0.99f}, {14.0f, 0.3f, -1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    const glm::vec3 from{0, 0, 40};
    glm::vec3 aim = t.guide->aimFor(from, t.s.point(0)->transform().position(), c.speed) - from;
    aim.y = 0;
    aim = glm::normalize(aim);
    EXPECT_GE(aim.x, c.east);
    EXPECT_GE(aim.z, c.north);
  }
}

TEST(Route, TheRouteButtonShowsTheWayOnTheMapAndTheRoadAheadUntilPressedAgain) {
  AroundTheBlock t;
  t.s.placeVehicle({0, 0, 10});
  t.s.frames(1);
  EXPECT_TRUE(t.map->route().empty()) << "only the arrow follows the way until asked";
  t.s.gm->toggleRoute();
  t.s.frames(1);
  EXPECT_EQ(t.map->route(), t.guide->way());
  t.s.placeVehicle({10, 0, 60});  // round the first corner: the map keeps what is ahead of it
  t.s.frames(1);
  EXPECT_EQ(t.map->route(), std::vector<glm::vec3>(t.guide->way().begin() + 1, t.guide->way().end()));
  t.s.placeVehicle({0, 0, 10});
  t.s.frames(1);
  for (const auto& c : t.guide->chevrons) {
    ASSERT_TRUE(c->activeSelf());
    const glm::vec3 p = c->transform().position();
    EXPECT_NEAR(p.x, 0.0f, 0.01f) << "on the road ahead";
    EXPECT_GT(p.z, 10.0f);
    EXPECT_GT(glm::dot(c->transform().forward(), glm::vec3(0, 0, 1)), 0.99f) << "pointing along the way";
  }
  t.s.gm->toggleRoute();
  t.s.frames(1);
  EXPECT_TRUE(t.map->route().empty());
  for (const auto& c : t.guide->chevrons) EXPECT_FALSE(c->activeSelf());
}

// The vehicle's arrow as the player sees it: the usual size from the usual view, smaller when
// the view has pulled in close (it must not fill the screen), and out of the way once the
// customer's pad is near and on screen.
TEST(Route, TheArrowKeepsItsSizeOnScreenAndGivesWayNearAVisibleTarget) {
  struct Case {
    const char* name;
    glm::vec3 eye;     // the camera, looking along +Z from there; the vehicle stands at the origin
    glm::vec3 target;  // where the arrow points
    bool shows;
    float scaleFrom, scaleTo;
  };
  const Case cases[] = {{"usual view, customer far ahead", {0, 2, -5}, {0, 0, 60}, true, 1.0f, 1.0f},
                        {"view pulled in by a wall", {0, 2.2f, -1.2f}, {0, 0, 60}, true, 0.2f, 0.45f},
                        {"customer's pad close ahead", {0, 2, -5}, {3, 0, 8}, false, 1.0f, 1.0f},
                        {"customer close but behind the view", {0, 2, -5}, {0, 0, -9}, true, 1.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cc::Engine engine;
    cc::GameObject* cam = engine.create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<cc::Camera>()->fieldOfView = 32.0f;
    cam->transform().setPositionAndRotation(c.eye, cc::eulerToQuat({10.0f, 0.0f, 0.0f}));
    cc::GameObject* arrow = engine.create("Guidance arrow");
    arrow->transform().setPosition({0.0f, 2.6f, 0.0f});
    cc::GameObject* model = engine.create("Arrow model", arrow);
    auto* look = model->addComponent<ArrowLook>();
    look->clearWithin = 12.0f;
    auto* shape = engine.create("Face", model)
                      ->addComponent<cc::MeshRenderer>(std::make_shared<cc::Mesh>(cc::primitive::box()),
                                                       cc::Material::create());
    ArrowLook::point(*arrow, c.target);
    engine.runFrames(2);
    EXPECT_EQ(shape->enabled(), c.shows);
    EXPECT_EQ(look->showing(), c.shows);
    const float scale = model->transform().localScale().x;
    EXPECT_GE(scale, c.scaleFrom - 1e-4f);
    EXPECT_LE(scale, c.scaleTo + 1e-4f);
  }
}

// The rider's arrow floats over its head; a pad close by lies on the ground below it. Tilted
// "up for ahead" as for a far target, the arrow pointed away from a pad two steps ahead, on the
// screen. Near, it points at the pad as the player sees it.
TEST(Route, TheArrowPointsAtACloseTargetAsThePlayerSeesIt) {
  const struct {
    const char* name;
    glm::vec3 target;  // the zone's middle, a metre over its pad; the rider stands at the origin
  } cases[] = {{"two steps ahead", {0.0f, 1.0f, 2.5f}},
               {"beside, to the right", {1.2f, 1.0f, 0.3f}},
               {"ahead to the left", {-1.0f, 1.0f, 1.0f}},
               {"behind, toward the view", {1.0f, 1.0f, -1.2f}},
               {"a few metres off to the side", {-3.5f, 1.0f, 2.0f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cc::Engine engine;
    cc::GameObject* camObject = engine.create("Main Camera");
    camObject->setTag("MainCamera");
    cc::Camera* cam = camObject->addComponent<cc::Camera>();
    cam->fieldOfView = 60.0f;
    camObject->transform().setPositionAndRotation({0.0f, 2.8f, -4.3f}, cc::eulerToQuat({15.0f, 0.0f, 0.0f}));
    cc::GameObject* arrow = engine.create("Guidance arrow");
    arrow->transform().setPosition({0.0f, 2.45f, 0.0f});
    cc::GameObject* model = engine.create("Arrow model", arrow);
    model->addComponent<ArrowLook>()->heightAboveGround = 2.45f;
    ArrowLook::point(*arrow, c.target);
    engine.runFrames(2);

    const glm::vec2 size(1280, 720);
    auto onScreen = [&](const glm::vec3& p) { return glm::vec2(cam->worldToScreenPoint(p, size)); };
    const cc::Transform& m = model->transform();
    const glm::vec2 drawn = onScreen(m.position() + m.forward() * 0.5f) - onScreen(m.position() - m.forward() * 0.5f);
    const glm::vec2 toPad = onScreen({c.target.x, 0.0f, c.target.z}) - onScreen(m.position());
    const float off = glm::degrees(std::acos(glm::dot(glm::normalize(drawn), glm::normalize(toPad))));
    EXPECT_LT(off, 20.0f) << "drawn " << drawn.x << "," << drawn.y << " pad " << toPad.x << "," << toPad.y;
  }
}

}  // namespace
}  // namespace playtest
