// Scene loading: deferred to the next frame, last request wins, persistent objects stay.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/platform/core/Recorder.h"

namespace cc::test {
namespace {

// The journal stands before the engine so that it is destroyed after it and can still take the
// callbacks of the engine's teardown. Scenes are numbered in the order they are added: Splash 0,
// MainMenu 1, LevelSelection 2.
struct SceneFixture : ::testing::Test {
  Journal j;
  Engine e;
  void SetUp() override {
    for (const char* name : {"Splash", "MainMenu", "LevelSelection"}) {
      e.scenes().add(name,
                     [this, name](Engine& en) { addRecorder(en.create(std::string(name) + "Root"), j, name, false); });
    }
  }
};

TEST_F(SceneFixture, LoadIsDeferredAndTheLastRequestWins) {
  e.scenes().load("Splash");
  EXPECT_EQ(e.scenes().activeName(), "");
  e.scenes().load("MainMenu");
  // Requests by name and by index share one pending slot, so index 2 replaces both names before
  // it. The replaced scenes are never built, as the zero counts below show.
  e.scenes().load(2);
  e.frame(0.01f);
  EXPECT_EQ(e.scenes().activeName(), "LevelSelection");
  EXPECT_EQ(e.scenes().activeIndex(), 2);
  EXPECT_EQ(j.count("Splash:create"), 0);
  EXPECT_EQ(j.count("MainMenu:create"), 0);
  EXPECT_EQ(j.count("LevelSelection:start"), 1) << "a new scene's components start in the frame it loads";
}

TEST_F(SceneFixture, OldObjectsAreDeactivatedThenDestroyedAndPersistentOnesStay) {
  e.scenes().load("Splash");
  e.frame(0.01f);
  GameObject* keeper = e.create("keeper");
  addRecorder(keeper, j, "keeper", false);
  e.keepAcrossScenes(keeper);
  Ref<GameObject> splashRoot(e.find("SplashRoot"));
  // Drops the entries of the first scene and the keeper's own create and enable, so that the list
  // below holds the switch alone.
  j.lines.clear();
  e.scenes().load("MainMenu");
  e.frame(0.01f);
  EXPECT_FALSE(splashRoot);
  // The old scene is taken down completely before the new one is built. The keeper was created
  // after the last frame, so its start is still due and comes first, ahead of the newer object's;
  // it gets no disable or destroy.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"Splash:disable", "Splash:destroy", "MainMenu:create", "MainMenu:enable",
                                               "keeper:start", "MainMenu:start"}));
  EXPECT_NE(e.find("keeper"), nullptr);
}

TEST_F(SceneFixture, ReloadAndUnknownScenes) {
  e.scenes().load("MainMenu");
  e.frame(0.01f);
  Log::Capture log;
  e.scenes().load("Nowhere");
  e.scenes().load(17);
  // One line for each refused request, and neither leaves anything pending.
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_FALSE(e.scenes().hasPending());
  e.scenes().reload();
  e.frame(0.01f);
  // One creation from the load and one from the reload; the single root shows that the old copy is
  // gone.
  EXPECT_EQ(j.count("MainMenu:create"), 2);
  EXPECT_EQ(e.roots().size(), 1u);
}

TEST_F(SceneFixture, HeldBackgroundLoadNeverSwitches) {
  auto op = e.scenes().loadAsync("MainMenu");
  op->allowSceneActivation = false;
  e.runFrames(10);
  EXPECT_EQ(e.scenes().activeName(), "");
  // Progress stands at 0.9 for as long as activation is held back, so code waiting for isDone
  // would wait forever unless it allows the switch.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  op->allowSceneActivation = true;
  e.frame(0.01f);
  EXPECT_EQ(e.scenes().activeName(), "MainMenu");
  EXPECT_TRUE(op->isDone);
}

}  // namespace
}  // namespace cc::test
