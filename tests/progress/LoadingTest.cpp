// The two loading screens on fixture scenes: their timing, what they show, where they lead.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/ui/UiFactory.h"
#include "progress/Loading.h"
#include "progress/menu_loading.h"
#include "state/Keys.h"
#include "tests/progress/ProgressWorld.h"

namespace {

using namespace progress_test;
namespace ui = cc::ui;

// One simulated frame. 4 s takes 240 of them, and the time tolerances in these tests are multiples
// of this step.
constexpr float kFrame = 1.0f / 60.0f;

class LoadingScreens : public ProgressWorld {
 protected:
  void SetUp() override {
    auto& s = engine_.scenes();
    s.add(
        "Splash", [this](cc::Engine& e) { buildMenuLoading(e); }, 0);
    s.add(
        std::string(sceneNames::MainMenu), [](cc::Engine&) {}, 1);
    s.add(
        std::string(sceneNames::Loading), [this](cc::Engine& e) { buildLoading(e); }, 3);
    s.add(
        std::string(sceneNames::MainScene), [](cc::Engine&) {}, 4);
  }

  // Runs when the scene loads, not in SetUp, so bar and loading are unset until a frame has
  // brought the scene in, and a second load replaces them.
  void buildLoading(cc::Engine& e) {
    cc::GameObject* canvas = ui::canvas(e, "Canvas");
    bar = ui::image(e, "Bar", canvas, ui::Place::fill());
    bar->type = cc::Image::ImageType::Filled;
    loading = canvas->addComponent<Loading>();
    loading->Loadin = bar;
  }

  void buildMenuLoading(cc::Engine& e) {
    cc::GameObject* canvas = ui::canvas(e, "Canvas");
    bar = ui::image(e, "Bar", canvas, ui::Place::fill());
    message = ui::text(e, "Message", canvas, ui::Place::fill(), "");
    menu = canvas->addComponent<menu_loading>();
    menu->imgLoadingFill = bar;
    menu->message = message;
    menu->gratings = greetings;
  }

  cc::Ref<cc::Image> bar;
  cc::Ref<cc::Text> message;
  cc::Ref<Loading> loading;
  cc::Ref<menu_loading> menu;
  // Handed to the component while the scene is being built, so a test that wants other greetings
  // must change this before it loads the scene.
  std::vector<std::string> greetings = {"one", "two", "three", "four"};
};

TEST_F(LoadingScreens, ThePlayLoadingScreenOpensThePlaySceneAfterFourSecondsEvenWhenPaused) {
  for (float scale : {0.0f, 1.0f}) {
    SCOPED_TRACE(scale);
    cc::Time::setTimeScale(scale);  // "Restart" and "Next" may leave a paused level
    engine_.scenes().load(sceneNames::Loading);
    engine_.frame(kFrame);
    // The screen has to set the scale back to 1 by its first frame. Left at 0, game time would
    // stand still and the 4 s measured below would never pass.
    EXPECT_EQ(cc::Time::timeScale(), 1.0f);
    float last = bar->fillAmount();
    const double start = cc::Time::time();
    int frames = 1;
    // The cap of 600 frames is about 10 s, so a screen that never leaves fails the scene check
    // below instead of hanging the test.
    for (; frames < 600 && engine_.scenes().activeName() == sceneNames::Loading; ++frames) {
      engine_.frame(kFrame);
      // Leave before reading bar, because it belonged to the scene that has just been replaced.
      if (engine_.scenes().activeName() != sceneNames::Loading) break;
      EXPECT_GE(bar->fillAmount(), last);
      last = bar->fillAmount();
    }
    EXPECT_EQ(engine_.scenes().activeName(), sceneNames::MainScene);
    // Full at 4 s (240 frames), asked for on the next frame, in on the one after.
    EXPECT_NEAR(cc::Time::time() - start, 4.0, 3.5 * kFrame);
  }
}

TEST_F(LoadingScreens, AnOvershootingFrameLeavesTheBarFullAndSwitchesOnTheNext) {
  engine_.scenes().load(sceneNames::Loading);
  engine_.frame(kFrame);
  // A single step longer than the whole 4 s wait. The fill must stop at exactly 1, and the scene
  // change must not be requested within this same frame.
  engine_.frame(5.0f);
  EXPECT_EQ(bar->fillAmount(), 1.0f);
  EXPECT_EQ(loading->fill(), 1.0f);
  EXPECT_FALSE(engine_.scenes().hasPending());
  engine_.frame(kFrame);
  EXPECT_TRUE(engine_.scenes().hasPending());
  engine_.frame(kFrame);
  EXPECT_EQ(engine_.scenes().activeName(), sceneNames::MainScene);
}

TEST_F(LoadingScreens, TheMenuLoadingScreenGreetsAtItsTimesThenOpensTheMenu) {
  engine_.scenes().load("Splash");
  const double start = cc::Time::time() + kFrame;  // the scene comes in on the first frame
  std::vector<std::pair<std::string, double>> shown;
  std::string seen;
  double switchedAt = -1;
  // 1200 frames are 20 s. If the menu never opens, switchedAt stays -1 and the last check fails.
  for (int n = 0; n < 1200 && switchedAt < 0; ++n) {
    engine_.frame(kFrame);
    if (engine_.scenes().activeName() != "Splash") {
      switchedAt = cc::Time::time() - start;
      break;
    }
    // Logs a text only when it changes. seen starts empty, so a blank message is not counted as a
    // greeting, and the assignment inside the call updates seen in the same step.
    if (message->text != seen) shown.emplace_back(seen = message->text, cc::Time::time() - start);
    if (n == 0) {  // the background load starts at the end of the first frame, held back
      ASSERT_TRUE(menu->async);
      EXPECT_EQ(menu->async->sceneName, sceneNames::MainMenu);
      EXPECT_FALSE(menu->async->allowSceneActivation);
    }
  }
  ASSERT_EQ(shown.size(), 4u);
  const double times[] = {0, 2, 4, 8};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(shown[i].first, greetings[i]);
    EXPECT_NEAR(shown[i].second, times[i], 1.5 * kFrame) << shown[i].first;
  }
  EXPECT_EQ(engine_.scenes().activeName(), sceneNames::MainMenu);
  EXPECT_NEAR(switchedAt, 9.9, 3.5 * kFrame);
}

TEST_F(LoadingScreens, TheMenuLoadingScreenCopesWithFewerGreetingsAndKeepsTheTimeScale) {
  // With no greetings the message must stay empty. With two, the second must stay up through the
  // later greeting times.
  for (size_t count : {0u, 2u}) {
    SCOPED_TRACE(count);
    greetings = {"first", "second"};
    greetings.resize(count);
    // At scale 2 a frame adds 1/30 s of game time, so 9.9 s pass in 297 frames.
    cc::Time::setTimeScale(2.0f);  // the menu loading screen leaves it alone
    engine_.scenes().load("Splash");
    engine_.frame(kFrame);
    ASSERT_EQ(engine_.scenes().activeName(), "Splash");
    std::string last = message->text;
    int frames = 1;
    while (frames < 600 && engine_.scenes().activeName() != sceneNames::MainMenu) {
      engine_.frame(kFrame);
      ++frames;
      // After the frame that switches scenes the message may be gone, so last keeps the text seen
      // before it.
      if (message) last = message->text;
    }
    EXPECT_EQ(last, count == 0 ? "" : "second");
    // 9.9 s of game time at double speed, plus the two frames of the switch.
    EXPECT_NEAR(frames, 297, 3);
    EXPECT_EQ(cc::Time::timeScale(), 2.0f);
    // The scale is global, so it is put back for whatever runs next.
    cc::Time::setTimeScale(1.0f);
  }
}

}  // namespace
