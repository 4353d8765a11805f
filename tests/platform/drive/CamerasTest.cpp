#include "platform/drive/Cameras.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/drive/CharacterComponents.h"
#include "platform/drive/InputState.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/drive/DriveWorld.h"

namespace cc {
namespace {

struct CameraFixture : ::testing::Test {
  Engine engine;
  GameObject* target = engine.create("Car");
  GameObject* camera = engine.create("Camera");
  void SetUp() override { InputState::current().clear(); }
  void TearDown() override { InputState::current().clear(); }
};

TEST_F(CameraFixture, ChaseCameraSitsBehindAndAboveItsTargetLookingDown) {
  auto* chase = camera->addComponent<ChaseCamera>();
  target->transform().setPositionAndRotation({10, 0, 5}, eulerToQuat({0, 90, 0}));  // facing +X
  chase->target = target;
  engine.frame(1.0f / 60);
  const glm::vec3 p = camera->transform().position();
  EXPECT_NEAR(p.x, 10 - chase->distance, 1e-4);  // jumps into place for a new target
  EXPECT_NEAR(p.y, chase->height, 1e-4);
  EXPECT_NEAR(p.z, 5, 1e-4);
  const glm::vec3 f = camera->transform().forward();
  EXPECT_GT(f.x, 0.9f);
  EXPECT_NEAR(glm::degrees(std::asin(-f.y)), chase->angle, 0.01f);

  // The target drives off: the camera follows smoothly, not at once, and catches up.
  target->transform().setPosition({30, 0, 5});
  engine.frame(1.0f / 60);
  const float lag = 30 - chase->distance - camera->transform().position().x;
  EXPECT_GT(lag, 10.0f);
  engine.runFrames(120);
  EXPECT_NEAR(camera->transform().position().x, 30 - chase->distance, 0.01f);
}

TEST_F(CameraFixture, ChaseViewsCycleFromTheButtonOrTheKey) {
  auto* chase = camera->addComponent<ChaseCamera>();
  chase->views = {ChaseView{6, 2, 8}, ChaseView{9, 3.5f, 14}};
  chase->target = target;
  chase->callOperation("nextView");
  EXPECT_EQ(chase->currentView, 1);
  EXPECT_EQ(chase->distance, 9.0f);
  EXPECT_EQ(chase->height, 3.5f);
  InputState::current().setKey(Key::C, true);
  engine.runFrames(3);  // held for three frames: one press
  EXPECT_EQ(chase->currentView, 0);
  EXPECT_EQ(chase->angle, 8.0f);
  chase->views.clear();
  chase->nextView();  // nothing to switch to: unchanged
  EXPECT_EQ(chase->distance, 6.0f);
}

TEST_F(CameraFixture, OrbitCameraCirclesTheRiderAndKeepsItsPitchInBounds) {
  auto* orbit = camera->addComponent<OrbitCamera>();
  orbit->target = target;
  target->transform().setPositionAndRotation({0, 0, 0}, eulerToQuat({0, 90, 0}));
  orbit->pitch = 0;
  engine.frame(1.0f / 60);
  glm::vec3 p = camera->transform().position();
  EXPECT_NEAR(orbit->yaw, 90, 1e-3);         // a new target is looked at from behind
  EXPECT_NEAR(p.x, -orbit->distance, 1e-4);  // yaw 90 looks along +X, from the -X side
  EXPECT_NEAR(p.y, orbit->height, 1e-4);
  orbit->orbit(0, 500);
  EXPECT_EQ(orbit->pitch, orbit->maxPitch);
  orbit->orbit(0, -500);
  EXPECT_EQ(orbit->pitch, orbit->minPitch);
  // A drag to the right, fed as the window feeds it: at the input step of the frame.
  struct Feed : EngineSystem {
    void processInput() override { InputState::current().addPointerDrag(40, 0); }
  };
  engine.addSystem<Feed>();
  const float before = orbit->yaw;
  engine.frame(1.0f / 60);
  EXPECT_NEAR(orbit->yaw, before + 40 * orbit->dragDegreesPerPixel, 1e-3);
  orbit->setEnabled(false);  // switched off: the camera stays where it is
  p = camera->transform().position();
  target->transform().setPosition({50, 0, 0});
  engine.frame(1.0f / 60);
  EXPECT_EQ(camera->transform().position(), p);
}

// The rider on foot in a small world with walls, the way the play scene wires it: the motor
// reads its moves in the camera's frame, the orbit camera follows the rider.
struct OnFootView : ::testing::Test {
  test::DriveWorld w;
  CharacterComponents rider = drive::buildRider(*w.engine, "Rider");
  GameObject* camera = w.engine->create("Camera");
  OrbitCamera* orbit = camera->addComponent<OrbitCamera>();
  Transform& t = rider.rigidbody->transform();

  void SetUp() override {
    t.setPosition({0, 0.02f, 0});  // facing +Z
    orbit->target = &t.gameObject();
    rider.motor->cameraHeading = camera;
    w.run(0.1f);
  }
  glm::vec3 focus() const { return t.position() + glm::vec3(0, orbit->height, 0); }
  // Degrees between where the camera stands and straight behind the rider.
  float offBehind() const {
    glm::vec3 back = camera->transform().position() - t.position();
    back.y = 0;
    glm::vec3 behind = -t.forward();
    behind.y = 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(back), glm::normalize(behind)), -1.0f, 1.0f)));
  }
  void hold(Key k, float seconds) {
    InputState::current().setKey(k, true);
    w.run(seconds);
    InputState::current().setKey(k, false);
  }
};

TEST_F(OnFootView, WalkingAcrossTheViewSwingsItBehindTheRiderWhoKeepsWalkingStraight) {
  struct Case {
    Key key;
    glm::vec3 way;  // in the world, from the camera's first frame (behind the rider, facing +Z)
  };
  for (Case c : {Case{Key::D, {1, 0, 0}}, Case{Key::Left, {-1, 0, 0}}}) {
    SCOPED_TRACE(static_cast<int>(c.key));
    t.setPositionAndRotation({0, 0.02f, 0}, glm::quat(1, 0, 0, 0));
    rider.rigidbody->setVelocity(glm::vec3(0.0f));
    w.run(0.5f);
    orbit->yaw = 0;
    const glm::vec3 from = t.position();
    hold(c.key, 3.0f);
    glm::vec3 walked = t.position() - from;
    walked.y = 0;
    EXPECT_GT(glm::length(walked), 4.0f);
    EXPECT_GT(glm::dot(glm::normalize(walked), c.way), 0.98f);  // no circling as the view turns
    EXPECT_LT(offBehind(), 10.0f);                              // and the player sees the way ahead
  }
}

TEST_F(OnFootView, AShortStepToOneSideLeavesTheViewWhereItIs) {
  // Stepping onto a pad beside the rider: were the view to swing at once, every short press would
  // throw the pad across the screen.
  for (Key k : {Key::A, Key::D, Key::S}) {
    SCOPED_TRACE(static_cast<int>(k));
    t.setPositionAndRotation({0, 0.02f, 0}, glm::quat(1, 0, 0, 0));
    rider.rigidbody->setVelocity(glm::vec3(0.0f));
    w.run(0.5f);
    orbit->yaw = 0;
    hold(k, 0.3f);
    w.run(0.5f);  // and standing still after it
    EXPECT_NEAR(std::remainder(orbit->yaw, 360.0f), 0.0f, 3.0f);
  }
}

// A newcomer weaves: a little to the side, on again, back a step toward the camera. The view
// swung round after every change of way, and the door the player was making for went with it.
TEST_F(OnFootView, AWeavingWalkOrOneBackTowardTheViewLeavesTheViewWhereItIs) {
  struct Press {
    std::vector<Key> keys;
    float seconds;
  };
  struct Case {
    const char* name;
    std::vector<Press> presses;
  };
  const Case cases[] = {
      {"side, on, other side, on", {{{Key::D}, 0.8f}, {{Key::W}, 0.8f}, {{Key::A}, 0.8f}, {{Key::W}, 0.8f}}},
      {"back toward the view", {{{Key::S}, 3.0f}}},
      {"back and to one side", {{{Key::S, Key::D}, 3.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.setPositionAndRotation({0, 0.02f, 0}, glm::quat(1, 0, 0, 0));
    rider.rigidbody->setVelocity(glm::vec3(0.0f));
    w.run(0.5f);
    orbit->yaw = 0;
    float furthest = 0;
    for (const Press& p : c.presses) {
      for (Key k : p.keys) InputState::current().setKey(k, true);
      for (float left = p.seconds; left > 0; left -= w.dt) {
        w.run(w.dt);
        furthest = std::max(furthest, std::abs(std::remainder(orbit->yaw, 360.0f)));
      }
      for (Key k : p.keys) InputState::current().setKey(k, false);
    }
    EXPECT_LT(furthest, 10.0f);
  }
}

TEST_F(OnFootView, AHandTurnHoldsAMomentThenTheViewSwingsBackBehindTheWalk) {
  struct Feed : EngineSystem {
    glm::vec2 drag{0.0f};
    void processInput() override {
      InputState::current().addPointerDrag(drag.x, drag.y);
      drag = glm::vec2(0.0f);
    }
  };
  auto* feed = w.engine->addSystem<Feed>();
  struct Case {
    const char* name;
    bool stick;
  };
  for (Case c : {Case{"drag", false}, Case{"right stick", true}}) {
    SCOPED_TRACE(c.name);
    orbit->yaw = std::remainder(orbit->yaw, 360.0f);
    const float before = orbit->yaw;
    if (c.stick) {
      InputState::current().setAxis(PadAxis::RightX, 1.0f);
      w.run(0.75f);  // 120 degrees a second
      InputState::current().setAxis(PadAxis::RightX, 0.0f);
    } else {
      feed->drag = {360.0f, 0.0f};  // a quarter turn
      w.run(1.0f / 60);
    }
    EXPECT_NEAR(std::remainder(orbit->yaw - before, 360.0f), 90.0f, 2.0f);
    InputState::current().setKey(Key::W, true);
    w.run(0.5f);  // walking straight on in the turned view: the view stays where the hand left it
    EXPECT_NEAR(std::remainder(orbit->yaw - before, 360.0f), 90.0f, 2.0f);
    w.run(3.0f);
    InputState::current().setKey(Key::W, false);
    EXPECT_LT(offBehind(), 10.0f);
  }
}

TEST_F(OnFootView, NeverEndsInsideOrBehindAWall) {
  struct Case {
    const char* name;
    glm::vec3 centre, size;
    float yaw;  // of the view, by hand
  };
  const Case cases[] = {{"wall behind", {0, 1.5f, -1.6f}, {8, 3, 0.3f}, 0},
                        {"wall to the left, view turned", {-1.4f, 1.5f, 0}, {0.3f, 3, 8}, 90},
                        {"low ceiling", {0, 2.9f, -2}, {8, 0.3f, 8}, 0},
                        {"corner", {-1.2f, 1.5f, -1.2f}, {2, 3, 2}, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* wall = w.addBox("Wall", c.centre, c.size);
    orbit->yaw = c.yaw;
    w.run(0.2f);
    const glm::vec3 cam = camera->transform().position();
    // Not inside: the ball around the camera is clear of the wall's box.
    const glm::vec3 lo = c.centre - c.size * 0.5f, hi = c.centre + c.size * 0.5f;
    const glm::vec3 nearest = glm::clamp(cam, lo, hi);
    EXPECT_GT(glm::length(cam - nearest), orbit->wallMargin * 0.9f);
    // Not behind: nothing solid between the rider's head and the camera.
    RaycastOptions notRider;
    notRider.ignore = &t.gameObject();
    const glm::vec3 look = cam - focus();
    EXPECT_FALSE(w.physics->raycast(focus(), look, glm::length(look), notRider));
    wall->setActive(false);
    w.run(2.0f);  // the wall is gone: the view eases back out
    EXPECT_NEAR(glm::length(camera->transform().position() - focus()), orbit->distance, 0.05f);
    w.engine->destroy(wall);
  }
}

// Picking up at a shop's counter, with the view turned to look out of the door: the counter is
// right behind the rider, the oven and the back wall behind it.
TEST_F(OnFootView, AtACounterTheViewSeesTheRiderWholeAndSitsInNothing) {
  struct Box {
    glm::vec3 centre, size;
  };
  const Box boxes[] = {{{0, 0.55f, -0.9f}, {5, 1.1f, 1.0f}},  // the counter, its face a step behind
                       {{0, 1.0f, -3.0f}, {3, 2, 1.2f}},      // the oven
                       {{0, 2.0f, -3.9f}, {8, 4, 0.4f}}};     // the back wall
  for (const Box& b : boxes) w.addBox("Shop", b.centre, b.size);
  orbit->yaw = 0;
  w.run(1.0f);
  RaycastOptions walls;
  walls.ignore = &t.gameObject();
  walls.staticOnly = true;
  auto check = [&] {
    const glm::vec3 cam = camera->transform().position();
    for (const Box& b : boxes) {
      const glm::vec3 nearest = glm::clamp(cam, b.centre - b.size * 0.5f, b.centre + b.size * 0.5f);
      EXPECT_GT(glm::length(cam - nearest), orbit->wallMargin * 0.9f) << "near the box at z " << b.centre.z;
    }
    // Head and legs in sight: the counter top does not stand between them and the view.
    for (float up : {orbit->height, 0.4f}) {
      const glm::vec3 look = t.position() + glm::vec3(0, up, 0) - cam;
      EXPECT_FALSE(w.physics->raycast(cam, look, glm::length(look), walls)) << "part of the rider " << up << " m up";
    }
    EXPECT_GT(glm::length(cam - focus()), 1.0f);  // out of the rider's head
  };
  {
    SCOPED_TRACE("at the counter");
    check();
  }
  // Walked off toward the door, the counter far enough behind: the view comes back down to
  // its own pitch.
  hold(Key::W, 1.5f);
  w.run(2.0f);
  ASSERT_GT(t.position().z, 2.0f);
  {
    SCOPED_TRACE("walked away");
    check();
    const glm::vec3 f = camera->transform().forward();
    EXPECT_NEAR(glm::degrees(std::asin(-f.y)), orbit->pitch, 2.0f);
  }
}

// The game keeps the rider and its vehicle under one root. With the vehicle parked a few metres
// off and a shop front a few metres behind, the view comes in in front of the wall at its own
// pitch; it rose over the wall and the shop's sign filled the picture.
TEST_F(OnFootView, TheRidersVehicleParkedOffLeavesTheViewAtItsPitchBeforeAWall) {
  GameObject* team = w.engine->create("Team");
  GameObject* bike = w.vehicle(true, {6.0f, 0.1f, 3.0f}, 90.0f);
  bike->transform().setParent(&team->transform());
  t.root().setParent(&team->transform());
  w.addBox("Shop front", {0, 2, -3.2f}, {12, 4, 0.4f});
  orbit->yaw = 0;
  w.run(1.0f);
  const glm::vec3 f = camera->transform().forward();
  EXPECT_NEAR(glm::degrees(std::asin(-f.y)), orbit->pitch, 1.0f);
  const float reach = glm::length(camera->transform().position() - focus());
  EXPECT_GT(reach, 2.0f);
  EXPECT_LT(reach, orbit->distance - 1.0f);
}

// Standing by the vehicle with it behind, the view stays at its distance: pulled in by the
// vehicle's body it ended inside the rider's own head.
TEST_F(OnFootView, AVehicleRightBehindTheRiderLeavesTheViewAtItsDistance) {
  for (bool bike : {false, true}) {
    SCOPED_TRACE(bike ? "bike" : "car");
    GameObject* v = w.vehicle(bike, {0.0f, 0.1f, -1.4f}, 90.0f);
    orbit->yaw = 0;
    w.run(1.0f);
    EXPECT_NEAR(glm::length(camera->transform().position() - focus()), orbit->distance, 0.05f);
    w.engine->destroy(v);
    w.run(0.1f);
  }
}

TEST(ChaseView, AHouseBackedUpToKeepsTheCameraInFrontOfItAndLookingDownAtTheVehicle) {
  test::DriveWorld w;
  GameObject* car = w.vehicle(false);
  GameObject* house = w.addBox("House", {0, 3, -3.5f}, {12, 6, 2});
  auto* chase = w.engine->create("Camera")->addComponent<ChaseCamera>();
  chase->target = car;
  for (int frame = 0; frame < 30; ++frame) {
    w.run(1.0f / 60);
    const glm::vec3 cam = chase->transform().position();
    ASSERT_GT(cam.z, -2.5f + chase->wallMargin * 0.9f) << "frame " << frame;  // the house's front is at z -2.5
    EXPECT_LT(cam.z, 0.0f);                                                   // still behind the car
  }
  // Backed up to the house, the view has risen to look down at the car rather than sit on it.
  const glm::vec3 cam = chase->transform().position();
  EXPECT_GT(cam.y, chase->height + 1.0f);
  EXPECT_GT(glm::length(cam - car->transform().position()), 2.5f);
  EXPECT_GT(glm::dot(chase->transform().forward(), glm::normalize(car->transform().position() - cam)), 0.9f);
  house->setActive(false);
  w.run(2.0f);
  EXPECT_NEAR(chase->transform().position().z, -chase->distance, 0.1f);
}

// Turning in at a customer's kerb: a house a few metres behind, or the people and traffic that
// move about the pavement, leave the view behind the vehicle at its usual height and angle,
// never looking down on the rider from close above.
TEST(ChaseView, NearAKerbTheViewStaysBehindAtItsUsualHeight) {
  struct Case {
    const char* name;
    glm::vec3 centre, size;
    bool moves;     // on a rigid body, as a walker, a customer or a passing car is
    float nearest;  // the least distance behind the vehicle the view may pull in to
  };
  const Case cases[] = {{"house front 4.5 m behind", {0, 6, -5.5f}, {12, 12, 2}, false, 3.8f},
                        {"house front 3.5 m behind", {0, 6, -4.5f}, {12, 12, 2}, false, 2.8f},
                        {"walker just behind", {0, 0.85f, -1.5f}, {0.6f, 1.7f, 0.6f}, true, 4.9f},
                        {"customer and car behind", {0, 0.9f, -3.5f}, {4.4f, 1.8f, 1.8f}, true, 4.9f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::DriveWorld w;
    GameObject* bike = w.vehicle(true);
    GameObject* thing = w.addBox("Thing", c.centre, c.size);
    if (c.moves) {
      auto* body = thing->addComponent<Rigidbody>();
      body->setUseGravity(false);
      body->setConstraints(RigidbodyConstraints::FreezeAll);
    }
    auto* chase = w.engine->create("Camera")->addComponent<ChaseCamera>();
    chase->distance = 5.0f;
    chase->height = 2.0f;
    chase->angle = 10.0f;
    chase->target = bike;
    for (int frame = 0; frame < 90; ++frame) {
      w.run(1.0f / 60);
      const glm::vec3 cam = chase->transform().position(), at = bike->transform().position();
      ASSERT_NEAR(cam.y - at.y, chase->height, 0.3f) << "frame " << frame;
      ASSERT_LT(cam.z - at.z, -c.nearest) << "frame " << frame;
      ASSERT_GT(cam.z - at.z, -chase->distance - 0.1f) << "frame " << frame;
      const float pitch = glm::degrees(std::asin(-chase->transform().forward().y));
      ASSERT_NEAR(pitch, chase->angle, 3.0f) << "frame " << frame;
    }
  }
}

// Backed up to walls that leave no room behind at the view's height, the chase view once ended
// inside them (the whole screen a wall), or pulled in to the rider's head. Wherever it goes
// instead, it stands outside every wall, no nearer the vehicle's origin than the end of its
// body, and sees the vehicle.
TEST(ChaseView, WalledInItStandsClearOfEveryWallAndNoNearerThanTheVehicleItself) {
  struct Box {
    glm::vec3 centre, size;
  };
  struct Case {
    const char* name;
    std::vector<Box> boxes;  // around a vehicle at the origin facing +Z
  };
  const Case cases[] = {
      {"wall behind under an overhang", {{{0, 3, -3.2f}, {12, 6, 1}}, {{0, 2.3f, -1.5f}, {12, 0.6f, 3}}}},
      {"alley with a wall behind",
       {{{0, 3, -3.0f}, {8, 6, 1}}, {{-1.8f, 3, 0}, {1, 6, 12}}, {{1.8f, 3, 0}, {1, 6, 12}}}},
      {"overhang over the vehicle", {{{0, 2.4f, -2}, {12, 0.4f, 10}}}},
  };
  for (bool bike : {true, false})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(bike ? "bike, " : "car, ") + c.name);
      test::DriveWorld w;
      GameObject* v = w.vehicle(bike);
      for (const Box& b : c.boxes) w.addBox("Wall", b.centre, b.size);
      auto* chase = w.engine->create("Camera")->addComponent<ChaseCamera>();
      chase->target = v;
      float body = 0;  // the vehicle's reach from its origin, across the ground
      for (Collider* col : v->getComponentsInChildren<Collider>())
        if (!col->isTrigger()) {
          const Bounds b = col->bounds();
          body = std::max({body, glm::length(glm::vec2(b.min.x, b.min.z)), glm::length(glm::vec2(b.max.x, b.max.z))});
        }
      for (int frame = 0; frame < 60; ++frame) {
        w.run(1.0f / 60);
        const glm::vec3 cam = chase->transform().position(), at = v->transform().position();
        for (const Box& b : c.boxes) {
          const glm::vec3 nearest = glm::clamp(cam, b.centre - b.size * 0.5f, b.centre + b.size * 0.5f);
          ASSERT_GT(glm::length(cam - nearest), chase->wallMargin * 0.9f) << "frame " << frame;
        }
        ASSERT_GE(glm::length(cam - at), body) << "frame " << frame << " cam " << cam.x << " " << cam.y << " " << cam.z;
      }
      // It sees the vehicle: nothing solid between the camera and the top of the vehicle's body.
      const glm::vec3 cam = chase->transform().position(), top = v->transform().position() + glm::vec3(0, 1.0f, 0);
      RaycastOptions walls;
      walls.ignore = v;
      EXPECT_FALSE(w.physics->raycast(cam, top - cam, glm::length(top - cam), walls));
    }
}

// A tree's crown (a trigger that only blocks the view) right behind the bike: the view stands
// in front of it or over it, never behind it with the crown hiding the bike.
TEST(ChaseView, ATreesCrownDoesNotHideTheBike) {
  test::DriveWorld w;
  GameObject* bike = w.vehicle(true);
  GameObject* crown = w.engine->create("Crown");
  crown->transform().setPosition({0, 2.5f, -3.0f});
  auto* ball = crown->addComponent<SphereCollider>(1.4f);
  ball->setTrigger(true);
  ball->setLayer(kSightLayer);
  auto* chase = w.engine->create("Camera")->addComponent<ChaseCamera>();
  chase->distance = 4.5f;
  chase->height = 1.8f;
  chase->target = bike;
  w.run(1.0f);
  const glm::vec3 cam = chase->transform().position(), top = bike->transform().position() + glm::vec3(0, 1.0f, 0);
  EXPECT_GT(glm::length(cam - crown->transform().position()), 1.4f) << "not inside the crown";
  RaycastOptions sight;
  sight.hitTriggers = true;
  sight.layerMask = 1u << kSightLayer;
  EXPECT_FALSE(w.physics->raycast(cam, top - cam, glm::length(top - cam), sight)) << "the crown is in the way";
}

// Reversing up to a house: the view rises to look over it and down at the vehicle, but it went
// up metres in a moment as the wall came near; a player backing out of a parking spot lost the
// street in a jump of the picture.
TEST(ChaseView, BackingUpToAHouseTheViewEasesUpOverIt) {
  for (bool bike : {true, false}) {
    SCOPED_TRACE(bike ? "bike" : "car");
    test::DriveWorld w;
    GameObject* v = w.vehicle(bike);
    w.addBox("House", {0, 3, -12.5f}, {12, 6, 2});  // its front at z -11.5
    auto* chase = w.engine->create("Camera")->addComponent<ChaseCamera>();
    chase->target = v;
    w.run(0.5f);
    float over = chase->transform().position().y - v->transform().position().y, fastest = 0;
    InputState::current().setKey(Key::S, true);
    for (int frame = 0; frame < 60 * 5; ++frame) {
      if (frame == 60 * 3) InputState::current().setKey(Key::S, false);
      w.run(w.dt);
      const glm::vec3 cam = chase->transform().position();
      ASSERT_GT(cam.z, -11.5f + chase->wallMargin * 0.9f) << "frame " << frame;
      const float now = cam.y - v->transform().position().y;
      fastest = std::max(fastest, (now - over) / w.dt);
      over = now;
    }
    ASSERT_LT(v->transform().position().z, -8.0f) << "never backed up to the house";
    EXPECT_LT(fastest, 2.5f) << "metres a second up over the vehicle";
    EXPECT_GT(over, chase->height + 0.4f) << "risen to look over the wall";
  }
}

// People have no collider, so the view never stopped for them: a passer-by stepping behind the
// vehicle, or the customer at the kerb, stood in the middle of the picture with the vehicle
// hidden at their back.
TEST(ChaseView, APersonBehindTheVehicleIsLookedPastAndTheViewSwingsBackOnceTheyHaveGone) {
  struct Case {
    const char* name;
    glm::vec3 from, velocity;  // the person's feet, and how they walk (metres a second)
    float seconds;             // how long they walk, then they are gone
  };
  const Case cases[] = {{"standing right behind", {0.0f, 0.0f, -2.5f}, {0, 0, 0}, 2.0f},
                        {"standing halfway to the view", {0.2f, 0.0f, -4.0f}, {0, 0, 0}, 2.0f},
                        {"walking up behind", {0.1f, 0.0f, -5.5f}, {0, 0, 1.3f}, 3.0f}};
  for (bool bike : {true, false})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(bike ? "bike, " : "car, ") + c.name);
      test::DriveWorld w;
      GameObject* v = w.vehicle(bike);
      auto* chase = w.engine->create("Camera")->addComponent<ChaseCamera>();
      chase->target = v;
      w.run(0.5f);
      GameObject* person = w.engine->create("Passer-by");
      auto* pole = person->addComponent<SightBlocker>();
      const glm::vec3 at = v->transform().position();
      auto angleAround = [&] {
        const glm::vec3 off = chase->transform().position() - at;
        return glm::degrees(std::atan2(off.x, -off.z));  // 0 straight behind
      };
      auto hidden = [&] {
        const glm::vec3 eye = chase->transform().position(), feet = person->transform().position();
        for (float up : {0.5f, 1.2f})
          for (int i = 1; i < 50; ++i) {
            const glm::vec3 p = glm::mix(eye, at + glm::vec3(0, up, 0), i / 50.0f);
            if (p.y < pole->height && glm::length(glm::vec2(p.x - feet.x, p.z - feet.z)) < pole->radius) return true;
          }
        return false;
      };
      float last = angleAround(), fastest = 0;
      bool seen = false;
      for (float walked = 0; walked < c.seconds; walked += w.dt) {
        person->transform().setPosition(c.from + c.velocity * walked);
        w.run(w.dt);
        fastest = std::max(fastest, std::abs(angleAround() - last) / w.dt);
        last = angleAround();
        if (walked > 1.0f) seen = seen || !hidden();
        if (walked > 1.0f && c.velocity == glm::vec3(0.0f)) {
          ASSERT_FALSE(hidden()) << walked << " s";
        }
      }
      EXPECT_TRUE(seen) << "the vehicle stayed behind the person";
      EXPECT_LT(std::abs(angleAround()), 50.0f) << "still behind the vehicle, not beside it";
      EXPECT_NEAR(chase->transform().position().y - at.y, chase->height, 0.3f);
      person->setActive(false);
      w.run(2.0f);
      EXPECT_NEAR(angleAround(), 0.0f, 2.0f) << "back behind once the person has gone";
      EXPECT_LT(fastest, 90.0f) << "degrees a second round the vehicle: no hop";
    }
}

}  // namespace
}  // namespace cc
