// The play screen from the keyboard and the pad: the town map and the route have keys of their
// own, Esc backs out of the open map before it pauses, the map does not outlive the play view
// (a hand-over, a result, a failure), and the pause key works during the hand-over too, so a
// later press never resumes when the player meant to pause.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "levelplay/AutoplaySession.h"
#include "levelplay/DriveVehicle.h"
#include "levelplay/GameManager.h"
#include "levelplay/PlayGuide.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/drive/InputState.h"
#include "platform/store/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "state/Keys.h"
#include "tests/levelplay/PlaySceneEngine.h"

namespace {

using Press = std::variant<cc::Key, cc::PadButton>;

class PlayKeys : public ::testing::Test, protected playtest::PlaySceneEngine {
 protected:
  PlayKeys() { cc::InputState::current().clear(); }
  ~PlayKeys() override { cc::InputState::current().clear(); }

  GameManager& gm() { return *GameManager::Ins.get(); }
  bool mapOpen() { return gm().Big_map->activeInHierarchy(); }
  bool controlsShown() { return gm().Controls_Canvas->activeSelf(); }

  // Down for a frame, then up for a frame, as a person taps a key.
  void press(Press p) {
    cc::InputState& in = cc::InputState::current();
    const auto set = [&](bool down) {
      if (const auto* k = std::get_if<cc::Key>(&p))
        in.setKey(*k, down);
      else
        in.setButton(std::get<cc::PadButton>(p), down);
    };
    set(true);
    frame();
    set(false);
    frame();
  }

  void frame() {
    engine.frame(1.0f / 60);
    if (session_) session_->afterFrame();
  }

  // The first level self-played by bike up to the first drive, with the map buttons up.
  void untilDriving() {
    cc::Prefs::setInt(keys::CurrentVehicleIndex, 0);
    session_ = std::make_unique<AutoplaySession>(engine, AutoplayOptions{"PizzaDelivery", 1, -1, 60.0f});
    session_->begin();
    frame();  // the scene of a case before stands until this frame loads the new one
    for (int i = 0; i < 60 * 60 && !driving(); ++i) frame();
    ASSERT_TRUE(driving()) << "never got to driving";
    ASSERT_TRUE(gm().Big_map_button->activeInHierarchy());
  }
  bool driving() { return GameManager::Ins && PlayGuide::stepOf(gm(), DriveVehicle::Ins.get()) == PlayStep::Drive; }
  // Frames until done() holds; false if it never does within the seconds given.
  bool playUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  bool handingOver() { return GameManager::Ins && gm().outcome() == GameManager::Outcome::Playing && !controlsShown(); }

  std::unique_ptr<AutoplaySession> session_;
};

TEST_F(PlayKeys, TheMapAndRouteKeysPressTheirButtonsAndEscClosesTheMapBeforeItPauses) {
  const struct Case {
    const char* what;
    std::vector<Press> presses;
    bool open, route, paused;
  } cases[] = {
      {"M", {cc::Key::M}, true, false, false},
      {"M twice", {cc::Key::M, cc::Key::M}, false, false, false},
      {"the pad's Back, twice", {cc::PadButton::Back, cc::PadButton::Back}, false, false, false},
      {"the pad's Back", {cc::PadButton::Back}, true, false, false},
      {"M, then Esc", {cc::Key::M, cc::Key::Escape}, false, false, false},
      {"M, Esc, Esc", {cc::Key::M, cc::Key::Escape, cc::Key::Escape}, false, false, true},
      {"R", {cc::Key::R}, false, true, false},
      {"R twice", {cc::Key::R, cc::Key::R}, false, false, false},
      {"the pad's right shoulder", {cc::PadButton::RightShoulder}, false, true, false},
      {"the route with the map open", {cc::Key::M, cc::Key::R}, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    untilDriving();
    for (Press p : c.presses) press(p);
    EXPECT_EQ(mapOpen(), c.open);
    EXPECT_EQ(gm().routeShown(), c.route);
    EXPECT_EQ(gm().isPaused(), c.paused);
    if (gm().isPaused()) press(cc::Key::Escape);
    EXPECT_FALSE(gm().isPaused());
  }
}

// Pausing over the open map keeps it for the resume; it closes with its own key after.
TEST_F(PlayKeys, PausedOverTheOpenMapTheMapIsBackOnResumeAndClosesByItsKey) {
  untilDriving();
  press(cc::Key::M);
  press(cc::Key::P);
  EXPECT_TRUE(gm().isPaused());
  EXPECT_FALSE(mapOpen()) << "the pause panel alone";
  press(cc::Key::P);
  EXPECT_FALSE(gm().isPaused());
  EXPECT_TRUE(mapOpen());
  press(cc::Key::M);
  EXPECT_FALSE(mapOpen());
}

TEST_F(PlayKeys, TheOpenMapClosesForTheHandOverAndStaysClosedAfterIt) {
  untilDriving();
  press(cc::Key::M);
  ASSERT_TRUE(mapOpen());
  ASSERT_TRUE(playUntil([this] { return handingOver(); }, 90.0f)) << "no hand-over";
  ASSERT_TRUE(playUntil([this] { return !handingOver(); }, 20.0f)) << "the hand-over never ended";
  ASSERT_EQ(gm().outcome(), GameManager::Outcome::Playing);
  EXPECT_TRUE(controlsShown());
  EXPECT_FALSE(gm().Big_map->activeSelf()) << "the map back over the play view after the hand-over";
}

// Esc in the hand-over pauses, as everywhere else, and the next Esc resumes: the controls stay
// hidden until the hand-over itself is over.
TEST_F(PlayKeys, EscDuringTheHandOverPausesAndTheNextEscResumes) {
  untilDriving();
  ASSERT_TRUE(playUntil([this] { return handingOver(); }, 90.0f)) << "no hand-over";
  press(cc::Key::Escape);
  EXPECT_TRUE(gm().isPaused());
  EXPECT_EQ(cc::Time::timeScale(), 0.0f);
  EXPECT_TRUE(gm().Pause_Panel->activeInHierarchy());
  press(cc::Key::Escape);
  EXPECT_FALSE(gm().isPaused());
  EXPECT_EQ(cc::Time::timeScale(), 1.0f);
  EXPECT_FALSE(gm().Pause_Panel->activeInHierarchy());
  EXPECT_FALSE(controlsShown()) << "the driving controls over the hand-over";
  ASSERT_TRUE(playUntil([this] { return !handingOver(); }, 20.0f)) << "the hand-over never ended";
  EXPECT_TRUE(controlsShown());
  press(cc::Key::Escape);
  EXPECT_TRUE(gm().isPaused()) << "pauses again after the hand-over";
}

// A failure's cause is on the message strip, and the result is read on the play view: the open
// map gives way to both at once.
TEST_F(PlayKeys, TheOpenMapClosesWhenTheLevelFails) {
  untilDriving();
  press(cc::Key::M);
  ASSERT_TRUE(mapOpen());
  gm().time = 0.01f;
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(gm().outcome(), GameManager::Outcome::Failed);
  EXPECT_FALSE(gm().Big_map->activeSelf()) << "\"Time Up!\" under the map";
}

// A goal reached over the open map (the zone the level's data may hold) shows its result on
// the play view.
TEST_F(PlayKeys, TheOpenMapClosesWhenTheLevelIsWon) {
  untilDriving();
  press(cc::Key::M);
  ASSERT_TRUE(mapOpen());
  gm().levelomplete();
  frame();
  EXPECT_FALSE(gm().Big_map->activeSelf());
}

// Enter (or Space) presses the main button of whichever panel is up, as a tap on it would: the
// task panel's "Start", the pause panel's "Resume", the result's "Next" and the failure's
// "Restart". Nobody else plays here, so what is pressed is the keys' doing.
TEST_F(PlayKeys, EnterPressesTheMainButtonOfThePanelThatIsUp) {
  const auto key = [this](cc::UiKey k) {
    cc::EventSystem::current()->setSelectedGameObject(nullptr);
    cc::EventSystem::current()->keyDown(k);
    frame();
    cc::GameObject* b = cc::EventSystem::current()->currentSelectedGameObject();
    return b ? b->transform().parent()->gameObject().name() + "/" + b->name() : std::string("nothing");
  };
  const auto open = [this] {
    cc::Prefs::setString(keys::Modeselection, "PizzaDelivery");
    cc::Prefs::setInt(keys::CurrentLevel, 1);
    engine.scenes().load("MainScene");
    engine.runFrames(3);
  };

  open();
  ASSERT_TRUE(gm().StartPanel->activeInHierarchy());
  EXPECT_EQ(key(cc::UiKey::Enter), "StartPanel/Start");
  EXPECT_FALSE(gm().StartPanel->activeInHierarchy()) << "Enter left the task panel up";

  press(cc::Key::P);
  ASSERT_TRUE(gm().isPaused());
  EXPECT_EQ(key(cc::UiKey::Space), "Box/Resume");
  EXPECT_FALSE(gm().isPaused()) << "Space left the game paused";

  gm().levelomplete();
  frame();
  EXPECT_EQ(key(cc::UiKey::Enter), "Complete_Panel/Next");

  open();
  gm().time = 0.01f;
  gm().istimeActivate = true;
  ASSERT_TRUE(playUntil([this] { return gm().Fail_Panel->activeInHierarchy(); }, 5.0f));
  EXPECT_EQ(key(cc::UiKey::Enter), "Fail_Panel/Restart");
}

}  // namespace
