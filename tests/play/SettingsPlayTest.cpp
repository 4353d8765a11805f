// The player's settings as the next level plays them: set on the pause panel by taps and drags
// on the drawn controls, stored, and in force when the play scene opens again.
#include <gtest/gtest.h>

#include <string>

#include "levelplay/DriveVehicle.h"
#include "levelplay/GameManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/drive/Cameras.h"
#include "platform/drive/DrivingControls.h"
#include "platform/drive/InputState.h"
#include "platform/store/Prefs.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameEngine.h"
#include "scenes/MainScene.h"
#include "state/Keys.h"
#include "state/Settings.h"
#include "tests/core/ScenePath.h"

namespace {

class PlaySettings : public ::testing::Test {
 protected:
  std::unique_ptr<cc::SaveStore> store_ = cc::SaveStore::openInMemory();
  cc::SaveStore::Scope scope_{*store_};
  cc::Engine engine;

  void SetUp() override {
    cc::InputState::current().clear();
    cc::Canvas::setScreenSize({1280, 720});
    cc::DrivingControls::setPreferredMode(cc::DrivingControls::Touch);
    scenes::addGameSystems(engine);
    engine.scenes().add("MainScene", [](cc::Engine& e) { layoutMainScene(e); });
  }
  void TearDown() override {
    cc::Time::setTimeScale(1.0f);
    cc::InputState::current().clear();
    cc::AudioListener::setEffectsVolume(1.0f);
    cc::AudioListener::setVolume(1.0f);
  }

  // A ramp course: the rider is seated half a second in and the clock runs from the start.
  void openRamps() {
    cc::Prefs::setString(keys::Modeselection, "Ramps");
    cc::Prefs::setInt(keys::CurrentLevel, 1);
    cc::Prefs::setInt(keys::CurrentVehicleIndex, 1);
    engine.scenes().load("MainScene");
    frames(120);
    ASSERT_TRUE(GameManager::Ins);
  }
  void frames(int n) { engine.runFrames(n, 1.0f / 60.0f); }
  GameManager& gm() { return *GameManager::Ins.get(); }
  cc::EventSystem& events() { return *engine.system<cc::EventSystem>(); }
  cc::GameObject* named(const std::string& path) { return cc::test::objectAt(engine, path); }
  float allowance() { return static_cast<float>(gm().Levels[static_cast<std::size_t>(gm().Level_Index)].Time); }
  cc::ChaseCamera& chase() { return *gm().Maincamera->getComponent<cc::ChaseCamera>(); }
};

// With the assist the clock starts half as long again, the stars go by the share of that longer
// clock, and the result panel says the level had more time.
TEST_F(PlaySettings, MoreTimeLengthensTheClockAndIsMarkedOnTheResult) {
  for (const bool assist : {false, true}) {
    SCOPED_TRACE(assist ? "assist" : "no assist");
    settings::setMoreTime(assist);
    openRamps();
    const float clock = allowance() * (assist ? 1.5f : 1.0f);
    // Two seconds in, whether or not the course's clock has started yet.
    EXPECT_LE(gm().time, clock);
    EXPECT_GT(gm().time, clock - 2.05f);
    // A fifth of the clock left: of the longer clock that is 30 % of the level's own allowance.
    gm().time = clock * 0.2f;
    gm().levelomplete();
    frames(1);
    EXPECT_EQ(gm().stars, 2);
    EXPECT_EQ(named("Panels Canvas/Complete_Panel/Assist mark")->activeInHierarchy(), assist);
  }
}

TEST_F(PlaySettings, SteeringAndCameraDistanceScaleTheControlsAndTheSeatView) {
  openRamps();
  const float rise = gm().ControlUI->keySteerRise;
  ASSERT_TRUE(DriveVehicle::Ins);
  const float distance = chase().distance, height = chase().height;
  ASSERT_GT(distance, 0.0f);

  settings::setSteering(2.0f);
  settings::setCameraDistance(1.5f);
  openRamps();
  EXPECT_FLOAT_EQ(gm().ControlUI->keySteerRise, rise / 2.0f);
  EXPECT_FLOAT_EQ(chase().distance, distance * 1.5f);
  EXPECT_FLOAT_EQ(chase().height, height * 1.5f);
  for (const cc::ChaseView& v : chase().views) EXPECT_GT(v.distance, 0.0f);
}

}  // namespace
