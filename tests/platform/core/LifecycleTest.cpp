// The order of the frame and the lifecycle of components.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "tests/platform/core/Recorder.h"

namespace cc::test {
namespace {

TEST(Lifecycle, CreationEnableStartUpdateInOrder) {
  Journal j;
  Engine e;
  GameObject* go = e.create("a");
  addRecorder(go, j, "a");
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a:create", "a:enable"}));
  e.frame(1.0f / 60);
  // start before the first update; no physics step yet (1/60 s < 0.02 s)
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a:create", "a:enable", "a:start", "a:update", "a:late"}));
  e.frame(1.0f / 60);
  EXPECT_EQ(j.count("a:start"), 1);
  EXPECT_EQ(j.count("a:fixed"), 1);  // 2/60 s accumulated: one 0.02 s step
  EXPECT_LT(j.indexOf("a:fixed"), static_cast<int>(j.lines.size()) - 2);
}

TEST(Lifecycle, HiddenObjectIsCreatedOnlyWhenShown) {
  Journal j;
  Engine e;
  GameObject* parent = e.create("parent");
  GameObject* child = e.create("child", parent);
  parent->setActive(false);
  addRecorder(child, j, "c");
  e.runFrames(3);
  EXPECT_TRUE(j.lines.empty());
  parent->setActive(true);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"c:create", "c:enable"}));
  e.frame(1.0f / 60);
  EXPECT_EQ(j.count("c:start"), 1);
}

TEST(Lifecycle, LayoutDefersCallbacksUntilFieldsAreSet) {
  Journal j;
  Engine e;
  Recorder* r = nullptr;
  e.layout([&] {
    GameObject* go = e.create("a");
    r = go->addComponent<Recorder>(nullptr, "a");
    EXPECT_TRUE(j.lines.empty());
    r->journal = &j;  // set after adding, as a scene layout does
  });
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a:create", "a:enable"}));
}

TEST(Lifecycle, DeactivationAndReactivation) {
  Journal j;
  Engine e;
  GameObject* go = e.create("a");
  addRecorder(go, j, "a", false);
  e.frame(0.01f);
  go->setActive(false);
  go->setActive(true);
  e.frame(0.01f);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a:create", "a:enable", "a:start", "a:disable", "a:enable"}));
}

TEST(Lifecycle, DisabledComponentIsCreatedButNotStartedOrUpdated) {
  Journal j;
  Engine e;
  GameObject* go = nullptr;
  Recorder* r = nullptr;
  e.layout([&] {
    go = e.create("a");
    r = go->addComponent<Recorder>(&j, "a");
    r->setEnabled(false);
  });
  e.runFrames(2);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a:create"}));
  r->setEnabled(true);
  e.frame(0.01f);
  // start (step 2), then the physics step that 0.02 s of accumulated time allows (step 3)
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a:create", "a:enable", "a:start", "a:fixed", "a:update", "a:late"}));
}

TEST(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    Journal* j = nullptr;
    bool done = false;
    explicit Spawner(Journal* jj) : j(jj) {}
    void onUpdate() override {
      if (done) return;
      done = true;
      addRecorder(engine().create("late"), *j, "late");
    }
  };
  Journal j;
  Engine e;
  e.create("s")->addComponent<Spawner>(&j);
  e.frame(0.01f);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"late:create", "late:enable"}));
  e.frame(0.01f);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"late:create", "late:enable", "late:start", "late:fixed", "late:update",
                                               "late:late"}));
}

// What a start creates (a level that builds its vehicle) takes the same frame's physics steps,
// as its physics bodies do: else it would miss one step or none depending on the frame rate.
// Its own starts are bounded, so a start that creates without end cannot hang a frame.
TEST(Lifecycle, ObjectCreatedDuringStartStartsBeforeThePhysicsSteps) {
  struct StartSpawner : Component {
    Journal* j = nullptr;
    int depth = 0;
    StartSpawner(Journal* jj, int d) : j(jj), depth(d) {}
    void onStart() override {
      GameObject* go = engine().create("made" + std::to_string(depth));
      addRecorder(go, *j, "made" + std::to_string(depth));
      if (depth > 0) go->addComponent<StartSpawner>(j, depth - 1);
    }
  };
  struct Case {
    int depth;
    int started;  // of the made objects, in the first frame (the spawner itself takes a round)
  };
  for (const Case c : {Case{0, 1}, Case{2, 3}, Case{1000, 15}}) {
    SCOPED_TRACE(c.depth);
    Journal j;
    Engine e;
    e.create("s")->addComponent<StartSpawner>(&j, c.depth);
    e.frame(1.0f / 30);  // one physics step
    int started = 0;
    for (int d = 0; d <= c.depth; ++d) {
      const std::string label = "made" + std::to_string(c.depth - d);
      if (j.count(label + ":start") == 0) break;
      ++started;
      EXPECT_EQ(j.count(label + ":fixed"), 1) << label;
      EXPECT_LT(j.indexOf(label + ":start"), j.indexOf(label + ":fixed")) << label;
    }
    EXPECT_EQ(started, c.started);
    e.frame(1.0f / 30);  // the rest carry on a frame later
  }
}

TEST(Lifecycle, PhysicsStepsFollowScaledTime) {
  struct Case {
    float scale;
    int frames;
    float dt;
    int steps;
  };
  for (Case c : {Case{1, 60, 1.0f / 60, 50}, Case{0.5f, 60, 1.0f / 60, 25}, Case{0, 60, 1.0f / 60, 0},
                 Case{1, 30, 1.0f / 30, 50}, Case{1, 144, 1.0f / 144, 50}}) {
    Journal j;
    Engine e;
    addRecorder(e.create("a"), j, "a");
    Time::setTimeScale(c.scale);
    e.runFrames(c.frames, c.dt);
    EXPECT_EQ(j.count("a:fixed"), c.steps) << "scale " << c.scale << " dt " << c.dt;
    EXPECT_EQ(j.count("a:update"), c.frames) << "per-frame calls go on at any time scale";
  }
}

TEST(Lifecycle, FrameTimeIsZeroWhilePaused) {
  Engine e;
  Time::setTimeScale(0);
  e.frame(0.5f);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_EQ(Time::unscaledDeltaTime(), 0.5f);
  EXPECT_EQ(Time::time(), 0.0);
  EXPECT_EQ(Time::frameCount(), 1u);
}

TEST(Lifecycle, DestructionWaitsForTheEndOfTheFrame) {
  struct Killer : Component {
    Ref<GameObject> victim;
    bool sawAliveAfterDestroy = false;
    void onUpdate() override {
      if (!victim) return;
      engine().destroy(victim.get());
      sawAliveAfterDestroy = static_cast<bool>(victim);
    }
  };
  Journal j;
  Engine e;
  GameObject* victim = e.create("victim");
  GameObject* child = e.create("child", victim);
  addRecorder(victim, j, "v", false);
  addRecorder(child, j, "c", false);
  Ref<GameObject> childRef(child);
  auto* k = e.create("k")->addComponent<Killer>();
  k->victim = victim;
  e.frame(0.01f);
  EXPECT_TRUE(k->sawAliveAfterDestroy);
  EXPECT_FALSE(k->victim);
  EXPECT_FALSE(childRef) << "children go with their parent";
  // deactivation of the whole tree, then destruction, children first
  std::vector<std::string> tail(j.lines.end() - 4, j.lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"v:disable", "c:disable", "c:destroy", "v:destroy"}));
}

TEST(Lifecycle, ComponentsOfInactiveObjectsGetNoCallbacks) {
  Journal j;
  Engine e;
  GameObject* go = e.create("a");
  addRecorder(go, j, "a");
  go->setActive(false);
  j.lines.clear();
  e.runFrames(5);
  EXPECT_TRUE(j.lines.empty());
}

TEST(Lifecycle, UpdatesRunInCreationOrder) {
  Journal j;
  Engine e;
  for (const char* n : {"first", "second", "third"}) addRecorder(e.create(n), j, n);
  e.frame(0.01f);
  EXPECT_LT(j.indexOf("first:update"), j.indexOf("second:update"));
  EXPECT_LT(j.indexOf("second:update"), j.indexOf("third:update"));
}

// The frame visits only the components that have a callback, so how a class came by its
// callback (its own, a base class's, a copied template's) must not matter, nor must the
// order change between components that have different callbacks.
struct StepsOnly : Component {
  Journal* j = nullptr;
  void onFixedUpdate() override { j->add("steps:fixed"); }
};
struct LateOnly : Component {
  Journal* j = nullptr;
  void onLateUpdate() override { j->add(gameObject().name() + ":late"); }
};
struct InheritsLate : LateOnly {
  void onStart() override { j->add(gameObject().name() + ":start"); }
};

TEST(Lifecycle, FrameCallbacksReachEveryComponentThatHasThem) {
  Journal j;
  Engine e;
  e.create("steps")->addComponent<StepsOnly>()->j = &j;
  e.create("late")->addComponent<LateOnly>()->j = &j;
  e.create("plain")->addComponent<Component>();
  e.create("heir")->addComponent<InheritsLate>()->j = &j;
  GameObject* prototype = e.create("copy");
  prototype->addComponent<InheritsLate>()->j = &j;
  prototype->setActive(false);
  e.instantiate(*prototype);
  addRecorder(e.create("rec"), j, "rec");
  e.frame(0.025f);
  EXPECT_EQ(j.count("steps:fixed"), 1);
  for (const char* late : {"late:late", "heir:late", "copy:late", "rec:late"}) EXPECT_EQ(j.count(late), 1) << late;
  EXPECT_LT(j.indexOf("late:late"), j.indexOf("heir:late"));
  EXPECT_LT(j.indexOf("heir:late"), j.indexOf("copy:late"));
  EXPECT_LT(j.indexOf("copy:late"), j.indexOf("rec:late"));

  // One taken away in the middle leaves the rest in their order.
  e.destroy(e.find("heir")->getComponent<InheritsLate>());
  e.frame(0.025f);
  j.lines.clear();
  e.frame(0.025f);
  EXPECT_EQ(j.lines,
            (std::vector<std::string>{"steps:fixed", "rec:fixed", "rec:update", "late:late", "copy:late", "rec:late"}));
}

}  // namespace
}  // namespace cc::test
