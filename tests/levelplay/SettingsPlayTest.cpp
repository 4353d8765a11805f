// The player's settings as the next level plays them: set on the pause panel by taps and drags
// on the drawn controls, stored, and in force when the play scene opens again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "levelplay/DriveVehicle.h"
#include "levelplay/GameManager.h"
#include "levelplay/SpeedReadout.h"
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
#include "tests/levelplay/PlaySceneEngine.h"
#include "tests/platform/core/ScenePath.h"

namespace {

class PlaySettings : public ::testing::Test, protected playtest::PlaySceneEngine {
 protected:
  void SetUp() override {
    cc::InputState::current().clear();
    cc::Canvas::setScreenSize({1280, 720});
    cc::DrivingControls::setPreferredMode(cc::DrivingControls::Touch);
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
  cc::Rect onScreen(const std::string& path) { return named(path)->getComponent<cc::RectTransform>()->screenRect(); }

  void tap(const std::string& path) {
    cc::GameObject* b = named(path);
    ASSERT_NE(b, nullptr) << path;
    ASSERT_TRUE(b->activeInHierarchy()) << path;
    events().raycast({0.0f, 0.0f});
    ASSERT_TRUE(events().tapOn(*b)) << path;
    frames(1);
  }
  // Drags a slider's handle to `fraction` of its track.
  void drag(const std::string& path, float fraction) {
    const cc::Rect track = onScreen(path), handle = onScreen(path + "/Handle");
    const glm::vec2 to{track.min.x + fraction * track.width(), handle.center().y};
    events().raycast({0.0f, 0.0f});
    events().pointerDown(handle.center());
    frames(1);
    events().pointerMove(to);
    frames(1);
    events().pointerUp(to);
    frames(1);
  }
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

// On the pause panel: the layout and the steering change as soon as play resumes, the assist
// from the next level on, and every one of them is still set when that level opens.
TEST_F(PlaySettings, ThePausePanelsSettingsApplyOnResumeAndTheAssistFromTheNextLevel) {
  openRamps();
  const float rise = gm().ControlUI->keySteerRise;
  const float width = cc::Canvas::screenSize().x;
  const std::string driving = "Controls_Canvas/Driving controls/";
  ASSERT_LT(onScreen(driving + "Steer left").center().x, width / 2);
  ASSERT_GT(onScreen(driving + "race_for_bike").center().x, width / 2);

  tap("Controls_Canvas/Pause");
  const std::string panel = "Panels Canvas/Pause_Panel/Box/";
  tap(panel + "Left-handed");
  tap(panel + "More time");
  drag(panel + "Steering", 1.0f);
  EXPECT_TRUE(settings::leftHanded());
  EXPECT_TRUE(settings::moreTime());
  EXPECT_FLOAT_EQ(settings::steering(), settings::kSteeringMax);
  EXPECT_EQ(named(panel + "Left-handed/Text")->getComponent<cc::Text>()->text, "Left-handed: On");
  const float clock = gm().time;
  tap(panel + "Resume");
  frames(1);

  EXPECT_FLOAT_EQ(gm().ControlUI->keySteerRise, rise / settings::kSteeringMax);
  const auto leftHandedLayout = [&] {
    const cc::Rect left = onScreen(driving + "Steer left"), right = onScreen(driving + "Steer right");
    EXPECT_GT(left.center().x, width / 2) << "the steering moved to the right";
    EXPECT_LT(left.center().x, right.center().x) << "\"<\" stays left of \">\"";
    EXPECT_LT(onScreen(driving + "race_for_bike").center().x, width / 2) << "the pedals moved to the left";
    EXPECT_LT(onScreen(driving + "race_for_bike").max.x, onScreen(driving + "brake_for_bike").min.x)
        << "mirrored: the throttle is the outer pedal";
  };
  leftHandedLayout();
  EXPECT_NEAR(gm().time, clock - 1.0f / 60.0f, 0.05f) << "this level's clock is as it was";

  openRamps();
  EXPECT_LE(gm().time, allowance() * settings::kMoreTimeFactor);
  EXPECT_GT(gm().time, allowance() * settings::kMoreTimeFactor - 2.05f);
  leftHandedLayout();
  EXPECT_FLOAT_EQ(gm().ControlUI->keySteerRise, rise / settings::kSteeringMax);
}

TEST_F(PlaySettings, TheSpeedReadoutShowsTheRiddenVehiclesSpeed) {
  EXPECT_EQ(SpeedReadout::shown(41.6f), "42 km/h");
  EXPECT_EQ(SpeedReadout::shown(-7.2f), "7 km/h") << "backing up";
  EXPECT_EQ(SpeedReadout::shown(std::nanf("")), "0 km/h");
  openRamps();
  cc::DrivingControls& controls = *gm().ControlUI;
  const std::string speed = "Controls_Canvas/vehiclecontrols/Speed/Speed value";
  ASSERT_TRUE(named(speed)->activeInHierarchy()) << "shown while riding";
  // The course's countdown holds the vehicle first.
  for (int i = 0; i < 600 && !gm().istimeActivate; ++i) frames(1);
  ASSERT_TRUE(gm().istimeActivate);
  for (int i = 0; i < 120; ++i) {
    controls.accelForward(1.0f);
    frames(1);
  }
  const std::string shown = named(speed)->getComponent<cc::Text>()->text;
  EXPECT_NE(shown, "0 km/h");
  EXPECT_EQ(shown.substr(shown.size() - 5), " km/h");
}

}  // namespace
