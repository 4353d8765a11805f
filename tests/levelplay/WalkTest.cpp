// The errand on foot as a first-time player walks it by touch, in the real play scene: a finger
// on the on-screen stick, pushed all the way toward where the arrow points on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "levelplay/Bodies.h"
#include "levelplay/Doorway.h"
#include "levelplay/DriveVehicle.h"
#include "levelplay/GameManager.h"
#include "levelplay/PlayGuide.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/drive/Cameras.h"
#include "platform/drive/DrivingControls.h"
#include "platform/drive/InputState.h"
#include "platform/store/Prefs.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameEngine.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainScene.h"
#include "state/Keys.h"
#include "tests/levelplay/PlaySceneEngine.h"
#include "tests/platform/core/ScenePath.h"

namespace {

constexpr int kFinger = 1;

class TouchWalk : public ::testing::Test, protected playtest::PlaySceneEngine {
 protected:
  // The scene before the play scene is its loading screen: "Restart" goes through it.
  TouchWalk()
      : PlaySceneEngine(
            [](cc::Engine& e) { e.scenes().add("Loading", [](cc::Engine& s) { scenes::layoutLoading(s); }); }) {}

  void SetUp() override {
    cc::InputState::current().clear();
    cc::Canvas::setScreenSize({1280, 720});
    cc::DrivingControls::setPreferredMode(cc::DrivingControls::Touch);
    cc::Prefs::setString(keys::Modeselection, "PizzaDelivery");
    cc::Prefs::setInt(keys::CurrentLevel, 1);
    cc::Prefs::setInt(keys::CurrentVehicleIndex, 1);
    engine.scenes().load("MainScene");
    frames(3);
  }
  void TearDown() override {
    cc::Time::setTimeScale(1.0f);
    cc::InputState::current().clear();
  }

  void frames(int n) { engine.runFrames(n, 1.0f / 60.0f); }
  GameManager& gm() { return *GameManager::Ins.get(); }
  cc::EventSystem& events() { return *engine.system<cc::EventSystem>(); }
  PlayStep step() { return PlayGuide::stepOf(gm(), DriveVehicle::Ins.get()); }

  void tap(const std::string& path) {
    cc::GameObject* b = cc::test::objectAt(engine, path);
    ASSERT_NE(b, nullptr) << path;
    ASSERT_TRUE(b->activeInHierarchy()) << path;
    events().raycast({0.0f, 0.0f});
    ASSERT_TRUE(events().tapOn(*b)) << path;
    frames(1);
  }

  // Holds the stick pushed all the way toward the arrow's mark as the screen shows it (up is
  // where the view looks), re-aimed five times a second, until `done` or the seconds are up.
  // Returns the game seconds it took, or -1.
  template <class Done>
  float walk(Done done, float limit) {
    cc::GameObject* stick = cc::test::objectAt(engine, "Controls_Canvas/playercontrols/Walk stick");
    EXPECT_NE(stick, nullptr);
    if (!stick) return -1;
    const cc::Rect r = stick->getComponent<cc::RectTransform>()->screenRect();
    events().pointerDown(r.center(), kFinger);
    const double start = cc::Time::time();
    float took = -1;
    while (cc::Time::time() - start < limit) {
      if (done()) {
        took = static_cast<float>(cc::Time::time() - start);
        break;
      }
      DriveVehicle* rider = DriveVehicle::Ins.get();
      const cc::GameObject* target = rider ? rider->target.get() : nullptr;
      if (target) {
        const glm::vec3 at = rider->transform().position();
        glm::vec3 to = Doorway::wayTo(at, target->transform().position()) - at;
        const cc::Transform& view = gm().Maincamera->transform();
        glm::vec3 ahead = view.forward(), right = view.right();
        ahead.y = right.y = to.y = 0;
        glm::vec2 push(glm::dot(to, glm::normalize(right)), glm::dot(to, glm::normalize(ahead)));
        if (glm::length(push) > 1e-3f) push = glm::normalize(push);
        // The screen's y runs down.
        events().pointerMove(r.center() + glm::vec2(push.x, -push.y) * r.size() * 0.5f, kFinger);
      }
      frames(12);
    }
    events().pointerUp(r.center(), kFinger);
    frames(1);
    return took;
  }
};

// From taking the pizza to standing beside the bike with the pizza stowed, by touch: in well
// under a quarter of the first level's clock. The view swings round at the counter to look out
// of the door; the stick, still held up, once kept the rider walking into the counter (the walk
// took 17 s of 40 by hand).
TEST_F(TouchWalk, FromTheCounterToTheBikeInAQuarterOfTheFirstLevelsClock) {
  tap("Panels Canvas/StartPanel/Start");
  const float toCounter = walk([&] { return gm().istimeActivate; }, 20.0f);
  ASSERT_GE(toCounter, 0.0f) << "the pizza was not taken";
  const float allowance = gm().time;
  const float toBike = walk([&] { return step() == PlayStep::GetIn; }, allowance);
  EXPECT_GE(toBike, 0.0f) << "never reached the bike; the step is " << static_cast<int>(step());
  EXPECT_LT(toBike, allowance / 4.0f);
}

// Restarted from the pause panel (through the loading screen), the level plays again from the
// start: the walk to the counter takes the pizza.
TEST_F(TouchWalk, AfterRestartThePizzaIsTakenAtTheCounterAgain) {
  tap("Panels Canvas/StartPanel/Start");
  ASSERT_GE(walk([&] { return gm().istimeActivate; }, 20.0f), 0.0f);
  tap("Controls_Canvas/Pause");
  tap("Panels Canvas/Pause_Panel/Box/Restart");
  for (int i = 0; i < 10 && engine.scenes().activeName() != "Loading"; ++i) frames(1);
  ASSERT_EQ(engine.scenes().activeName(), "Loading");
  for (int i = 0; i < 600 && engine.scenes().activeName() != "MainScene"; ++i) frames(1);
  ASSERT_EQ(engine.scenes().activeName(), "MainScene");
  frames(3);
  ASSERT_FALSE(gm().istimeActivate);
  tap("Panels Canvas/StartPanel/Start");
  EXPECT_GE(walk([&] { return gm().istimeActivate; }, 20.0f), 0.0f) << "the pick-up never triggered";
}

// Seated on the bike in a delivery level, the screen has the chase view's "View" button, as a
// ramp course's screen does, and a tap on it changes the view.
TEST_F(TouchWalk, SeatedInTownTheViewButtonChangesTheChaseView) {
  tap("Panels Canvas/StartPanel/Start");
  ASSERT_GE(walk([&] { return gm().istimeActivate; }, 20.0f), 0.0f);
  ASSERT_GE(walk([&] { return step() == PlayStep::GetIn; }, 20.0f), 0.0f);
  tap("Controls_Canvas/Get in");
  for (int i = 0; i < 600 && step() != PlayStep::Drive; ++i) frames(1);
  ASSERT_EQ(step(), PlayStep::Drive);
  auto* chase = gm().Maincamera->getComponent<cc::ChaseCamera>();
  ASSERT_GT(chase->views.size(), 1u);
  const int before = chase->currentView;
  tap("Controls_Canvas/vehiclecontrols/Camera view");
  EXPECT_NE(chase->currentView, before);
}

// By keys, the walk key held from the start: past the counter, where the view swings round to
// the door, the rider walks straight out of the door. Walking on as the view swung, the rider
// curved with it into the wall beside the door.
TEST_F(TouchWalk, TheWalkKeyHeldThroughThePickUpWalksOutOfTheDoor) {
  tap("Panels Canvas/StartPanel/Start");
  cc::InputState::current().setKey(cc::Key::W, true);
  for (int i = 0; i < 60 * 15 && !gm().istimeActivate; ++i) frames(1);
  ASSERT_TRUE(gm().istimeActivate) << "the pizza was not taken";
  const cc::Transform& door = cc::test::objectAt(engine, "Environment/Pizza Shop")->transform();
  DriveVehicle* rider = DriveVehicle::Ins.get();
  float outside = -1;  // metres in front of the door, at its deepest
  for (int i = 0; i < 60 * 6; ++i) {
    frames(1);
    outside = std::max(outside, -door.inverseTransformPoint(rider->transform().position()).z);
  }
  cc::InputState::current().setKey(cc::Key::W, false);
  EXPECT_GT(outside, 1.0f) << "still in the shop";
}

}  // namespace

namespace {

// Standing anywhere on the painted stowing pad behind the bike stows the pizza: the pad is the
// zone. Standing on one half of it once did nothing for a second and a half.
TEST_F(TouchWalk, StandingAnywhereOnTheStowingPadStowsThePizza) {
  const struct {
    const char* where;
    float across, along;  // shares of the pad's half width and half length, from its middle
  } spots[] = {{"middle", 0, 0},
               {"right edge", 0.9f, 0},
               {"left edge", -0.9f, 0},
               {"far corner", 0.9f, -0.9f},
               {"near corner", -0.9f, 0.9f}};
  for (const auto& s : spots) {
    SCOPED_TRACE(s.where);
    engine.scenes().load("MainScene");
    frames(3);
    tap("Panels Canvas/StartPanel/Start");
    ASSERT_GE(walk([&] { return gm().istimeActivate; }, 20.0f), 0.0f) << "the pizza was not taken";
    ASSERT_GE(walk([&] { return step() == PlayStep::ToStow; }, 5.0f), 0.0f);
    const Vehicles& v = gm().Vehicle[static_cast<std::size_t>(gm().Vehicle_index)];
    cc::GameObject* zone = v.Pizza_to_vehicle_Point.get();
    ASSERT_NE(zone, nullptr);
    cc::Transform* pad = zone->transform().find(PlayGuide::kZonePad);
    ASSERT_NE(pad, nullptr);
    const glm::vec3 size = pad->lossyScale();
    glm::vec3 at = pad->position() + pad->right() * (s.across * 0.5f * size.x) +
                   pad->forward() * (s.along * 0.5f * size.z);
    at.y = 0.05f;
    bodies::place(DriveVehicle::Ins->gameObject(), at, DriveVehicle::Ins->transform().rotation());
    bodies::stop(DriveVehicle::Ins->gameObject());
    frames(30);
    EXPECT_NE(step(), PlayStep::ToStow) << "at " << at.x << " " << at.z << ", pad " << size.x << " by " << size.z;
    // The get-in pad is then within a step of where the rider stands: it once showed up beside
    // the middle of the bike, round the corner from the stowing pad, and was not found.
    cc::Transform* getIn = v.HandleTrigger->transform().find(PlayGuide::kZonePad);
    ASSERT_NE(getIn, nullptr);
    const glm::vec3 offset = DriveVehicle::Ins->transform().position() - getIn->position();
    const glm::vec3 half = getIn->lossyScale() * 0.5f;
    const float dx = std::max(0.0f, std::abs(glm::dot(offset, getIn->right())) - half.x);
    const float dz = std::max(0.0f, std::abs(glm::dot(offset, getIn->forward())) - half.z);
    EXPECT_LT(std::hypot(dx, dz), 0.7f) << "metres from the get-in pad";
  }
}

}  // namespace
