// The play screen's button dispatch: pause and resume (time, sound, panels, ad placements),
// the scene requests of restart, home and next with the report to level progress, and texts
// that match nothing.
#include <gtest/gtest.h>

#include <functional>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Sprite.h"
#include "platform/ui/ScrollRect.h"
#include "progress/LevelManger.h"
#include "tests/levelplay/PlayFixture.h"

namespace playtest {
namespace {

// Counts a delayed call and a routine's wake-up, both in game time.
class GameTimeProbe : public cc::Component {
 public:
  int calls = 0;
  bool woke = false;
  // Exposing the method under a name is what lets invoke find it by the string "tick".
  GameTimeProbe() { expose("tick", &GameTimeProbe::tick); }
  void tick() { ++calls; }
  // Both waits start together and last half a second, so one pause can be checked against the
  // delayed call and the routine alike.
  void onStart() override {
    invoke("tick", 0.5f);
    startRoutine(wake());
  }
  cc::Routine wake() {
    co_await cc::WaitForSeconds(0.5f);
    woke = true;
  }
};

// The scene list a player goes through: the play scene stands after its loading screen.
constexpr int kPlayScenePosition = 4;
// The order matters because scenes are added in it and the buttons go by position: LevelSelection
// is at 2, where Next leads, and Loading is at 3, just before the play scene, where Restart leads.
const char* const kSceneOrder[] = {"Menu loading", "MainMenu", "LevelSelection", "Loading", "MainScene"};

// A delivery level opened as from the level-select screen, whose controller waits across scene
// loads to receive the result.
struct ListedPlay {
  PlayScene s;
  // Points into the engine held by s, and stays null when the play is opened without level
  // progress.
  LevelManger* progress = nullptr;

  explicit ListedPlay(bool withProgress = true) {
    s.choose("PizzaDelivery", 1);
    for (const char* name : kSceneOrder) {
      if (std::string(name) == "MainScene")
        s.engine.scenes().add(name, [this](cc::Engine&) {
          // The level is built when the scene loads, through the captured this, so a ListedPlay
          // must stay where it was constructed.
          s.build({LevelSpec{}}, [](GameManager& gm) { gm.HomeSceneName = "MainMenu"; });
        });
      else
        s.engine.scenes().add(name, [](cc::Engine&) {});
    }
    if (withProgress) {
      s.engine.layout([&] {
        cc::GameObject* keeper = s.engine.create("Level list");
        progress = keeper->addComponent<LevelManger>();
        progress->filename = "simple";
        // Has to come before the load below, or the controller would go away with the scene it was
        // created in.
        s.engine.keepAcrossScenes(keeper);
      });
    }
    s.engine.scenes().load("MainScene");
    s.frames(3);
  }
  // The time scale and the controller pointer are static and outlive the engine. A test may end
  // paused, so both are reset for the next one.
  ~ListedPlay() {
    cc::Time::setTimeScale(1.0f);
    LevelManger::ins = nullptr;
  }
  // Gives -1 when there is no controller or no star list, which keeps that apart from 0, a level
  // with no stars recorded. Index 0 is level 1, the level chosen above.
  int recordedStars() const { return progress && progress->Stars ? (*progress->Stars)[0] : -1; }
};

TEST(PlayButtons, PauseThenResumeLeavesTheSavedSoundSettingWhateverPlayedBefore) {
  struct Case {
    float before;
    int saved;
    float after;
  };
  // The volume after resuming equals the saved setting in all four pairings. With 1 playing and 0
  // saved it ends at 0, so Resume does not simply put back what was heard before the pause.
  for (const Case& c : {Case{1.0f, 0, 0.0f}, Case{0.0f, 1, 1.0f}, Case{1.0f, 1, 1.0f}, Case{0.0f, 0, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << "before " << c.before << ", saved " << c.saved);
    PlayScene s;
    s.choose("PizzaDelivery", 1);
    s.build();
    s.frames(2);
    // Written after the level is built, so Resume has to read the setting when pressed and not a
    // copy taken at the start.
    cc::Prefs::setInt(keys::volume, c.saved);
    cc::AudioListener::setVolume(c.before);

    s.gm->UI_Buttons("Pause");
    EXPECT_EQ(cc::AudioListener::volume(), 0.0f);
    EXPECT_EQ(cc::Time::timeScale(), 0.0f);
    EXPECT_TRUE(s.gm->Pause_Panel->activeSelf());
    EXPECT_FALSE(s.gm->Controls_Canvas->activeSelf());
    EXPECT_FALSE(s.gm->Banner->activeSelf());
    EXPECT_TRUE(s.gm->MediumBanner->activeSelf());

    s.gm->UI_Buttons("Resume");
    EXPECT_EQ(cc::AudioListener::volume(), c.after);
    EXPECT_EQ(cc::Time::timeScale(), 1.0f);
    EXPECT_FALSE(s.gm->Pause_Panel->activeSelf());
    EXPECT_TRUE(s.gm->Controls_Canvas->activeSelf());
    EXPECT_TRUE(s.gm->Banner->activeSelf());
    EXPECT_FALSE(s.gm->MediumBanner->activeSelf());
  }
}

// Game time must stop while the parking bar goes on. The pause is pressed before the probe's half
// second is up, so neither of its waits may end until the level resumes.
TEST(PlayButtons, PauseHoldsTheClockDelaysAndRoutinesWhileTheParkingBarFills) {
  PlayScene s;
  s.choose("PizzaDelivery", 1);
  GameTimeProbe* probe = nullptr;
  s.build({LevelSpec{}}, [&](GameManager& gm) { probe = gm.gameObject().addComponent<GameTimeProbe>(); });
  s.frames(2);
  s.gm->istimeActivate = true;
  s.gm->driving = true;
  s.placeVehicle(deliveryPosition(0));
  ASSERT_TRUE(s.runUntil([&] { return s.checker()->isFilling(); }, 10, "the parking zone to report the vehicle"));
  s.gm->UI_Buttons("Pause");
  // Taken after the pause, so the comparison below is exact: not even one frame may take time off
  // the clock.
  const float clock = s.gm->time;
  s.frames(60);
  EXPECT_EQ(s.gm->time, clock);
  EXPECT_EQ(probe->calls, 0);
  EXPECT_FALSE(probe->woke);
  EXPECT_TRUE(s.checker()->isFilling());
  EXPECT_GT(s.parkingFrameImage->fillAmount(), 0.5f);  // frames, not seconds

  s.gm->UI_Buttons("Resume");
  // Just past the probe's 0.5 seconds: enough for both waits to end even if none of the time
  // before the pause counted. The level clock counts down, so it must now read less than it did.
  s.seconds(0.55f);
  EXPECT_LT(s.gm->time, clock);
  EXPECT_EQ(probe->calls, 1);
  EXPECT_TRUE(probe->woke);
}

TEST(PlayButtons, TheWindowLosingFocusPausesOnlyARunningLevel) {
  PlayScene s;
  s.choose("PizzaDelivery", 1);
  s.build();
  s.frames(2);
  s.gm->gameObject().sendMessage("OnApplicationPause", cc::OpArg(0));  // focus back: nothing
  EXPECT_EQ(cc::Time::timeScale(), 1.0f);
  s.gm->gameObject().sendMessage("OnApplicationPause", cc::OpArg(1));
  EXPECT_EQ(cc::Time::timeScale(), 0.0f);
  EXPECT_TRUE(s.gm->isPaused());
  EXPECT_TRUE(s.gm->Pause_Panel->activeSelf());
  s.gm->UI_Buttons("Resume");

  // A finished level keeps its result panel and its time.
  s.gm->startLevelComplete();
  // The win plays out over time, so the outcome is checked only after these seconds have run.
  s.seconds(3.0f);
  ASSERT_EQ(s.gm->outcome(), GameManager::Outcome::Won);
  s.gm->OnApplicationPause(1);
  EXPECT_EQ(cc::Time::timeScale(), 1.0f);
  EXPECT_FALSE(s.gm->Pause_Panel->activeSelf());
  cc::Time::setTimeScale(1.0f);
}

TEST(PlayButtons, RestartWhilePausedRequestsTheScenePrecedingThePlaySceneAndLeavesTimeStill) {
  ListedPlay p;
  // Restart goes to the position before the active one, so the result below means something only
  // if the play scene is really at 4.
  ASSERT_EQ(p.s.engine.scenes().activeIndex(), kPlayScenePosition);
  p.s.gm->UI_Buttons("Pause");
  p.s.gm->UI_Buttons("Restart");
  // Restart does not start time again, neither at the press nor once the loading scene is active;
  // the fixture's destructor restores it.
  EXPECT_EQ(cc::Time::timeScale(), 0.0f);
  EXPECT_TRUE(p.s.gm->Banner->activeSelf());
  EXPECT_FALSE(p.s.gm->MediumBanner->activeSelf());
  p.s.frames(1);
  EXPECT_EQ(p.s.engine.scenes().activeName(), "Loading");
  EXPECT_EQ(cc::Time::timeScale(), 0.0f);
}

TEST(PlayButtons, HomeAndRestartReportAWonLevelHoweverItWasWonAndTheirSceneRequestComesFirst) {
  struct Case {
    const char* what;
    std::function<void(ListedPlay&)> leave;  // what happened before the button was pressed
    bool reported;
  };
  const Case cases[] = {
      {"won by the last customer", [](ListedPlay& p) { p.s.gm->levelomplete(); }, true},
      {"won by the timed win",
       [](ListedPlay& p) {
         p.s.gm->startLevelComplete();
         p.s.frames(120);
       },
       true},
      {"still playing, from the pause panel", [](ListedPlay& p) { p.s.gm->UI_Buttons("Pause"); }, false},
      {"failed",
       [](ListedPlay& p) {
         // An active clock already below zero brings on the failure within the next frames,
         // without playing the level out.
         p.s.gm->istimeActivate = true;
         p.s.gm->time = -1.0f;
         p.s.frames(2);
       },
       false},
  };
  struct Button {
    const char* text;
    const char* lands;  // the button's own scene, which the report's reload does not replace
    bool banner;
  };
  for (const Button& button : {Button{"Home", "MainMenu", false}, Button{"Restart", "Loading", true}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(button.text) + ", " + c.what);
      ListedPlay p;
      ASSERT_NE(p.progress, nullptr);
      c.leave(p);
      // Set after the level was won or lost, so a recorded 3 shows that the report takes the stars
      // at the moment of the press.
      p.s.gm->stars = 3;
      p.s.gm->UI_Buttons(button.text);
      EXPECT_EQ(p.s.gm->Banner->activeSelf(), button.banner);
      EXPECT_FALSE(p.s.gm->MediumBanner->activeSelf());
      // Unreported levels must read 0 and not -1, which also proves that the controller was there
      // to take a report.
      EXPECT_EQ(p.recordedStars(), c.reported ? 3 : 0);
      p.s.frames(1);
      EXPECT_EQ(p.s.engine.scenes().activeName(), button.lands);
    }
  }
}

TEST(PlayButtons, NextAlwaysReportsTheStarsOfTheMomentThenRequestsBuildPositionTwo) {
  ListedPlay p;
  // Unlike Home and Restart, Next reports a level that was not won, so these 2 stars must be
  // recorded.
  p.s.gm->stars = 2;  // islevelcomplete stays clear
  cc::Log::Capture log;
  p.s.gm->UI_Buttons("Next");
  EXPECT_TRUE(log.contains("next"));
  EXPECT_EQ(p.recordedStars(), 2);
  EXPECT_FALSE(p.s.gm->Banner->activeSelf());
  p.s.frames(1);
  EXPECT_EQ(p.s.engine.scenes().activeName(), kSceneOrder[2]);
}

TEST(PlayButtons, NextWithNoLevelProgressStillLeaves) {
  // With no controller there is nobody to report to, and the press must still reach the scene
  // request.
  ListedPlay p(false);
  p.s.gm->UI_Buttons("Next");
  p.s.frames(1);
  EXPECT_EQ(p.s.engine.scenes().activeName(), kSceneOrder[2]);
}

TEST(PlayButtons, StartTheMapOperationsAndUnknownTextsChangeNothing) {
  PlayScene s;
  s.choose("PizzaDelivery", 1);
  s.build();
  s.frames(2);
  cc::Log::Capture log;
  for (const char* text : {"Start", "start", "PAUSE", ""}) {
    SCOPED_TRACE(text);
    // Emptied for each text, so a message left by the one before cannot satisfy the check.
    log.clear();
    s.gm->UI_Buttons(text);
    // Only "Start" is recognised here. Matching is by exact case, so "start" and "PAUSE" bring the
    // message just as the empty text does, and "PAUSE" must not pause.
    EXPECT_EQ(log.contains("Please check value in pressed button. Thankyou!"), std::string(text) != "Start");
  }
  for (const char* op : {"Big_Map_on_of", "ZoomIn_Out_", "Show_Hide_Route"})
    EXPECT_TRUE(s.gm->callOperation(op, cc::OpArg(1)));
  EXPECT_EQ(cc::Time::timeScale(), 1.0f);
  EXPECT_FALSE(s.gm->Pause_Panel->activeSelf());
  EXPECT_TRUE(s.gm->Controls_Canvas->activeSelf());
  EXPECT_TRUE(s.gm->Banner->activeSelf());
}

TEST(PlayButtons, HornSoundsTheCurrentVehicle) {
  PlayScene s;
  s.choose("PizzaDelivery", 1);
  cc::AudioSource* horn = nullptr;
  // The sound source is attached while the level is being built, so the driver already has its
  // horn when the first frame runs.
  s.build({LevelSpec{}}, [&](GameManager& gm) {
    cc::GameObject* v = gm.Vehicle[5].Vehicle.get();
    horn = v->addComponent<cc::AudioSource>();
    horn->setClip(cc::ClipLibrary::standard().get("horn"));
    v->getComponent<cc::VehicleDriver>()->hornSound = horn;
  });
  s.frames(2);
  s.gm->UI_Buttons("Horn");
  EXPECT_TRUE(horn->isPlaying());
}

}  // namespace
}  // namespace playtest
