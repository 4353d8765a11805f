// The real screens, headless: the game's opening and the road from the level list into play
// and back, driven by taps as a player would.
#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "progress/LevelManger.h"
#include "progress/LevelSelectData.h"
#include "progress/Levels.h"
#include "scenes/Layouts.h"
#include "scenes/LevelSelection.h"
#include "scenes/LoadingScene.h"
#include "scenes/Splash.h"
#include "state/Keys.h"
#include "tests/progress/ProgressWorld.h"
#include "tests/support/ShippedContent.h"

namespace {

using namespace progress_test;

// Bases are built in the order listed and destroyed in reverse, so the shipped content is there
// before ProgressWorld's engine and is released after it.
class SceneFlow : protected testsupport::Holding<testsupport::ShippedFiles<LevelSelectData, scenes::LayoutFiles>>,
                  public ProgressWorld {
 protected:
  // Scenes are registered with the build positions 0 to 4 because the flow also loads by number:
  // load(2) has to mean the level list. The main menu and the play scene are left empty, as these
  // tests only need to see them become active.
  void SetUp() override {
    engine_.addSystem<cc::AudioSystem>();
    events_ = engine_.addSystem<cc::EventSystem>();
    auto& s = engine_.scenes();
    s.add("Splash", scenes::layoutSplash, 0);
    s.add(
        std::string(sceneNames::MainMenu), [](cc::Engine&) {}, 1);
    s.add(std::string(sceneNames::LevelSelection), scenes::layoutLevelSelection, 2);
    s.add(std::string(sceneNames::Loading), scenes::layoutLoading, 3);
    s.add(
        std::string(sceneNames::MainScene), [](cc::Engine&) {}, 4);
  }

  // Looks the icon up by its object's name on each call, since loading a scene replaces the icons
  // and a kept pointer would dangle. Gives null if there is no such level, so callers assert
  // first.
  Levels* icon(int n) {
    for (Levels* l : engine_.findObjectsOfType<Levels>())
      if (l->gameObject().name() == std::to_string(n)) return l;
    return nullptr;
  }

  cc::EventSystem* events_ = nullptr;
};

TEST_F(SceneFlow, TheSplashGreetsAndOpensTheMainMenu) {
  engine_.scenes().load("Splash");
  engine_.frame(1.0f / 60.0f);
  cc::GameObject* message = engine_.find("Message");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->getComponent<cc::Text>()->text, LevelSelectData::current().greetings[0]);
  const int frames = framesUntilScene(sceneNames::MainMenu, 1200);
  // One frame ran before the count began, hence the added 1. The total should be 594 frames, give
  // or take 4; a timeout returns -1, which becomes 0 and fails here.
  EXPECT_NEAR(frames + 1, 9.9 * 60, 4);
}

TEST_F(SceneFlow, ALevelIconLeadsThroughLoadingIntoPlayAndTheResultComesBack) {
  cc::Prefs::setString(keys::Modeselection, modes::PizzaDelivery);
  engine_.scenes().load(sceneNames::LevelSelection);
  engine_.frame(1.0f / 60.0f);
  ASSERT_EQ(engine_.findObjectsOfType<Levels>().size(), 15u);
  ASSERT_TRUE(icon(1) && icon(2));
  EXPECT_TRUE(icon(1)->btn->interactable());
  EXPECT_FALSE(icon(2)->btn->interactable());

  ASSERT_TRUE(events_->tapOn(icon(2)->gameObject()));  // locked: nothing happens
  engine_.frame(1.0f / 60.0f);
  EXPECT_FALSE(engine_.scenes().hasPending());
  ASSERT_TRUE(events_->tapOn(icon(1)->gameObject()));
  // This frame handles the tap and stores the chosen level; the scene change takes effect in the
  // next one, so the preferences are checked in between.
  engine_.frame(1.0f / 60.0f);
  EXPECT_EQ(cc::Prefs::getInt(keys::CurrentLevel), 1);
  EXPECT_EQ(cc::Prefs::getInt(keys::Complete), 1);
  engine_.frame(1.0f / 60.0f);
  ASSERT_EQ(engine_.scenes().activeName(), sceneNames::Loading);

  const int frames = framesUntilScene(sceneNames::MainScene, 600);
  // Counted from the frame in which Loading became active: 240 frames, give or take 4.
  EXPECT_NEAR(frames, 4 * 60, 4);
  EXPECT_TRUE(engine_.findObjectsOfType<Levels>().empty());  // no level icons over the play scene

  // The result panel's next button: report, then the scene at build position 2.
  ASSERT_TRUE(LevelManger::ins);
  LevelManger::ins->LevelCompleted(3);
  engine_.scenes().load(2);
  engine_.frame(1.0f / 60.0f);
  ASSERT_EQ(engine_.scenes().activeName(), sceneNames::LevelSelection);
  // The manager outlived the level list and took the result during play, so returning to the list
  // must not leave a second one beside it.
  EXPECT_EQ(engine_.findObjectsOfType<LevelManger>(true).size(), 1u);
  ASSERT_TRUE(icon(1) && icon(2));
  EXPECT_TRUE(icon(2)->btn->interactable());
  EXPECT_TRUE(icon(2)->CurrentLevel->activeSelf());
  int stars = 0;
  for (auto& s : icon(1)->Stars) stars += s->activeSelf();
  EXPECT_EQ(stars, 3);
  // On disk there are 15 levels with the first two open, and stars of 3 followed by fourteen
  // zeros.
  EXPECT_EQ(*stored("simple"), opened(15, 2, {3}));
}

// "Reset" erases a mode's progress only once the player has said so on the question it asks.
TEST_F(SceneFlow, ResetAsksFirstAndCancelKeepsTheProgress) {
  cc::Prefs::setString(keys::Modeselection, modes::PizzaDelivery);
  engine_.scenes().load(sceneNames::LevelSelection);
  engine_.frame(1.0f / 60.0f);
  ASSERT_TRUE(LevelManger::ins);
  // Puts in place what tapping level 1's icon would have stored, so the result can be reported
  // without going through the play scene.
  cc::Prefs::setInt(keys::Complete, 1);
  LevelManger::ins->LevelCompleted(2);
  engine_.frame(1.0f / 60.0f);
  const auto saved = stored("simple");
  ASSERT_TRUE(saved);
  ASSERT_EQ(*saved, opened(15, 2, {2}));

  cc::Transform& canvas = engine_.findObjectOfType<LevelManger>()->transform().root();
  // The assertions in here return from the lambda only, not from the test. Two frames follow the
  // tap: one to handle it and one for a scene load it may have requested.
  auto tap = [&](const char* path) {
    cc::Transform* t = canvas.find(path);
    ASSERT_TRUE(t && t->gameObject().activeInHierarchy()) << path;
    ASSERT_TRUE(events_->tapOn(t->gameObject())) << path;
    engine_.frame(1.0f / 60.0f);
    engine_.frame(1.0f / 60.0f);
  };
  cc::Transform* panel = canvas.find("ResetPanel");
  ASSERT_TRUE(panel) << "no question before erasing";
  cc::GameObject& question = panel->gameObject();
  EXPECT_FALSE(question.activeSelf());
  tap("Reset");
  EXPECT_TRUE(question.activeSelf());
  // Asking the question must not touch the file yet.
  EXPECT_EQ(*stored("simple"), *saved);
  tap("ResetPanel/Box/Cancel");
  EXPECT_FALSE(question.activeSelf());
  EXPECT_EQ(*stored("simple"), *saved);

  tap("Reset");
  tap("ResetPanel/Box/Reset");
  // Only the confirming button gets here: level 1 open, the other fourteen locked, no stars.
  EXPECT_EQ(*stored("simple"), opened(15, 1, {}));
  ASSERT_TRUE(icon(2));
  EXPECT_FALSE(icon(2)->btn->interactable());
}

}  // namespace
