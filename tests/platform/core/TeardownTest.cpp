// Taking a tree down while its own callbacks change it: whatever a disable or destroy callback
// brings back to life, adds or hangs under the dying tree goes with it, and everything that was
// enabled is disabled before it is freed (the systems that keep lists of live components rely
// on that pairing).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/LiveList.h"
#include "tests/platform/core/Recorder.h"

namespace cc::test {
namespace {

// Does something to the scene from inside its own teardown.
struct Meddler : Component {
  std::function<void(Meddler&)> whenDisabled, whenDestroyed;
  void onDisable() override {
    if (whenDisabled) std::exchange(whenDisabled, nullptr)(*this);
  }
  void onDestroy() override {
    if (whenDestroyed) std::exchange(whenDestroyed, nullptr)(*this);
  }
};

// root
//   hidden      (inactive, a recorder)      comes before the meddler in the walk
//   switched    (a recorder switched off)
//   meddler
// outsider      (another root, a recorder)
struct Tree {
  GameObject* root;
  GameObject* hidden;
  Recorder* switched;
  Meddler* meddler;
  GameObject* outsider;
};

Tree plant(Engine& e, Journal& j) {
  Tree t{};
  t.root = e.create("root");
  t.hidden = e.create("hidden", t.root);
  addRecorder(t.hidden, j, "hidden", false);
  t.hidden->setActive(false);
  t.switched = addRecorder(e.create("switched", t.root), j, "switched", false);
  t.switched->setEnabled(false);
  t.meddler = e.create("meddler", t.root)->addComponent<Meddler>();
  t.outsider = e.create("outsider");
  addRecorder(t.outsider, j, "outsider", false);
  return t;
}

struct Meddling {
  const char* what;
  bool inDestroy;  // else in the disable pass
  std::function<void(Meddler&, const Tree&, Journal&)> act;
  bool takesOutsider;  // the outsider ends up in the dying tree and goes with it
};

const Meddling kMeddlings[] = {
    {"shows a hidden object met earlier", false, [](Meddler&, const Tree& t, Journal&) { t.hidden->setActive(true); },
     false},
    {"shows a hidden object from its destroy callback", true,
     [](Meddler&, const Tree& t, Journal&) { t.hidden->setActive(true); }, false},
    {"switches a component back on", false, [](Meddler&, const Tree& t, Journal&) { t.switched->setEnabled(true); },
     false},
    {"adds a component to its own object", false,
     [](Meddler& m, const Tree&, Journal& j) {
       for (int i = 0; i < 8; ++i) addRecorder(&m.gameObject(), j, "added", false);
     },
     false},
    {"makes a child of its dying object", true,
     [](Meddler& m, const Tree&, Journal& j) {
       addRecorder(m.engine().create("late", &m.gameObject()), j, "late", false);
     },
     false},
    {"moves another object under itself", false,
     [](Meddler& m, const Tree& t, Journal&) { t.outsider->transform().setParent(&m.transform()); }, true},
};

enum class Teardown { Destroy, SceneLoad, EngineEnd };

void takeDown(std::unique_ptr<Engine>& e, const Tree& t, Teardown how) {
  switch (how) {
    case Teardown::Destroy:
      e->destroy(t.root);
      e->frame(0.01f);
      break;
    case Teardown::SceneLoad:
      e->keepAcrossScenes(t.outsider);
      e->scenes().load("Empty");
      e->frame(0.01f);
      break;
    case Teardown::EngineEnd: e.reset(); break;
  }
}

TEST(Teardown, WhatACallbackBringsBackGoesWithTheTree) {
  const std::pair<Teardown, const char*> ways[] = {
      {Teardown::Destroy, "destroyed"}, {Teardown::SceneLoad, "scene load"}, {Teardown::EngineEnd, "engine end"}};
  for (const auto& [how, name] : ways)
    for (const Meddling& m : kMeddlings) {
      SCOPED_TRACE(std::string(name) + ": " + m.what);
      Journal j;
      auto e = std::make_unique<Engine>();
      e->scenes().add("Empty", [](Engine&) {});
      const Tree t = plant(*e, j);
      Ref<GameObject> outsider(t.outsider);
      (m.inDestroy ? t.meddler->whenDestroyed : t.meddler->whenDisabled) = [&, act = m.act](Meddler& self) {
        act(self, t, j);
      };
      takeDown(e, t, how);
      const bool outsiderStays = how != Teardown::EngineEnd && !m.takesOutsider;
      for (const char* label : {"hidden", "switched", "added", "late", "outsider"})
        if (label != std::string("outsider") || !outsiderStays) {
          EXPECT_EQ(j.count(std::string(label) + ":enable"), j.count(std::string(label) + ":disable")) << label;
        }
      if (how == Teardown::EngineEnd) continue;
      EXPECT_EQ(e->objectCount(), outsiderStays ? 1u : 0u) << "nothing of the tree outlives it";
      EXPECT_EQ(static_cast<bool>(outsider), outsiderStays);
      e->runFrames(2);  // a survivor with a freed parent would be touched here
    }
}

// The list of live things holds no one who is gone, whether it left or was simply freed, and a
// copy of a listed thing is not listed until it joins itself.
TEST(LiveList, HoldsOnlyWhatIsAliveInCreationOrder) {
  struct Item : Object {
    LiveList<Item>::Place place;
  };
  LiveList<Item> list;
  auto first = std::make_unique<Item>(), second = std::make_unique<Item>();
  second->place.join(list, second.get());
  first->place.join(list, first.get());
  first->place.join(list, first.get());
  EXPECT_EQ(list.items(), (std::vector<Item*>{first.get(), second.get()}));
  {
    Item copy(*first);
    EXPECT_EQ(list.items().size(), 2u);
    copy.place.join(list, &copy);
    EXPECT_EQ(list.items().size(), 3u);
  }
  EXPECT_EQ(list.items(), (std::vector<Item*>{first.get(), second.get()})) << "the copy left when it went";
  second.reset();
  EXPECT_EQ(list.items(), std::vector<Item*>{first.get()});
  first->place.leave();
  first->place.leave();
  EXPECT_TRUE(list.items().empty());
}

}  // namespace
}  // namespace cc::test
