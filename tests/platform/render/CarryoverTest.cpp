// What a scene keeps for the next one: it reaches the scene after, goes with the change after
// that unless taken again, and a scene that asks for nothing leaves nothing held.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Carryover.h"

namespace cc {
namespace {

// Three scenes: "Menu" takes the picture it kept last time or paints one and keeps it, "Shop"
// only takes it, "Select" asks for nothing. Each records what its layout found.
struct Walk {
  Engine engine;
  Carryover* carry = engine.addSystem<Carryover>();
  std::vector<std::shared_ptr<std::string>> found;  // per scene visited, null when nothing
  int painted = 0;

  Walk() {
    engine.scenes().add("Menu", [this](Engine&) {
      auto picture = carry->find<std::string>("picture");
      found.push_back(picture);
      if (!picture) picture = std::make_shared<std::string>("picture " + std::to_string(++painted));
      carry->keep("picture", picture);
    });
    engine.scenes().add("Shop", [this](Engine&) { found.push_back(carry->find<std::string>("picture")); });
    engine.scenes().add("Select", [this](Engine&) { found.push_back(nullptr); });
  }
  void visit(const std::vector<std::string>& path) {
    for (const std::string& scene : path) {
      engine.scenes().load(scene);
      engine.frame(1.0f / 60.0f);
    }
  }
};

TEST(Carryover, WhatTheMenuKeepsReachesTheNextSceneOnly) {
  struct Case {
    std::vector<std::string> path;
    std::vector<const char*> found;  // what each scene found, "" for nothing
    int painted;
  };
  const Case cases[] = {
      {{"Menu", "Shop"}, {"", "picture 1"}, 1},
      {{"Menu", "Select", "Shop"}, {"", "", ""}, 1},
      {{"Menu", "Shop", "Menu"}, {"", "picture 1", "picture 1"}, 1},  // the shop handed it on
      {{"Menu", "Shop", "Select", "Menu"}, {"", "picture 1", "", ""}, 2},
      {{"Menu", "Menu", "Menu"}, {"", "picture 1", "picture 1"}, 1},
  };
  for (const Case& c : cases) {
    Walk s;
    s.visit(c.path);
    ASSERT_EQ(s.found.size(), c.found.size());
    std::string trail;
    for (std::size_t i = 0; i < c.path.size(); ++i) {
      trail += c.path[i] + " ";
      EXPECT_EQ(s.found[i] ? *s.found[i] : "", c.found[i]) << trail;
    }
    EXPECT_EQ(s.painted, c.painted) << trail;
  }
}

TEST(Carryover, ASceneThatAsksForNothingLetsGoOfIt) {
  Walk w;
  w.visit({"Menu"});
  std::weak_ptr<std::string> picture = w.carry->find<std::string>("picture");
  ASSERT_FALSE(picture.expired());
  EXPECT_EQ(w.carry->assets().size(), 1u);
  w.visit({"Select"});
  EXPECT_TRUE(picture.expired()) << "still held after a scene that did not take it";
  EXPECT_TRUE(w.carry->assets().empty());
}

TEST(Carryover, AThingOfAnotherTypeIsNotHandedOut) {
  Carryover carry;
  carry.keep("n", std::make_shared<int>(3));
  EXPECT_EQ(carry.find<std::string>("n"), nullptr);
  ASSERT_NE(carry.find<int>("n"), nullptr);
  EXPECT_EQ(*carry.find<int>("n"), 3);
  EXPECT_EQ(carry.find<int>("missing"), nullptr);
}

}  // namespace
}  // namespace cc
