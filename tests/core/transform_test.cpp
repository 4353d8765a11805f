// Placement and hierarchy.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/Engine.h"

namespace cc {
namespace {

// Checks placement and hierarchy on objects created in a fresh Engine for each test. Positions and
// directions go through this helper, which allows a small difference per component because
// rotations leave rounding errors, and prints both vectors when they differ. Parents, children and
// components are compared exactly, by pointer.
void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << ","
                                                      << b.y << "," << b.z;
}

TEST(Transform, AxesAndYaw) {
  Engine e;
  Transform& t = e.create("t")->transform();
  expectNear(t.forward(), {0, 0, 1});
  t.setEulerAngles({0, 90, 0});
  expectNear(t.forward(), {1, 0, 0});  // a positive yaw turns right
  expectNear(t.right(), {0, 0, -1});
  expectNear(t.eulerAngles(), {0, 90, 0});
}

TEST(Transform, EulerRoundTrip) {
  for (glm::vec3 d : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 0, 350), glm::vec3(300, 100, 5)}) {
    const glm::vec3 back = quatToEuler(eulerToQuat(d));
    // Different angles can describe one rotation, such as a pitch of 300 and one of -60, so the
    // rotations are compared and not the angles. A quaternion and its negative are also the same
    // rotation, hence the absolute value of the dot product.
    const glm::quat q1 = eulerToQuat(d), q2 = eulerToQuat(back);
    EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-5f) << d.x << " " << d.y << " " << d.z;
  }
}

TEST(Transform, ParentingKeepsOrDropsWorldPlacement) {
  Engine e;
  GameObject* parent = e.create("p");
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setEulerAngles({0, 90, 0});
  GameObject* child = e.create("c");
  child->transform().setPosition({1, 2, 3});
  // With true the world position stays, so the local one must be recalculated against the moved
  // and turned parent.
  child->transform().setParent(&parent->transform(), true);
  expectNear(child->transform().position(), {1, 2, 3});
  GameObject* other = e.create("o");
  other->transform().setPosition({1, 2, 3});
  other->transform().setParent(&parent->transform(), false);
  expectNear(other->transform().localPosition(), {1, 2, 3});
  // With false the numbers are kept as local ones. The parent's yaw of 90 turns (1, 2, 3) into (3,
  // 2, -1), and its position makes that (13, 2, -1) in the world.
  expectNear(other->transform().position(), parent->transform().transformPoint({1, 2, 3}));
  child->transform().setParent(nullptr);  // detaching keeps it where it is
  expectNear(child->transform().position(), {1, 2, 3});
}

TEST(Transform, ChildrenInLayoutOrderIncludeHiddenOnes) {
  Engine e;
  GameObject* root = e.create("root");
  GameObject* a = e.create("a", root);
  GameObject* b = e.create("b", root);
  GameObject* c = e.create("c", b);
  b->setActive(false);
  // Counts direct children only, so c is not included, while the inactive b is.
  ASSERT_EQ(root->transform().childCount(), 2);
  EXPECT_EQ(&root->transform().child(1).gameObject(), b);
  EXPECT_EQ(root->transform().find("b/c"), &c->transform());
  EXPECT_EQ(&c->transform().root(), &root->transform());
  // c is still switched on itself; its parent b is what takes it out of the active hierarchy.
  EXPECT_FALSE(c->activeInHierarchy());
  EXPECT_TRUE(c->activeSelf());
  a->transform().setSiblingIndex(1);
  EXPECT_EQ(&root->transform().child(0).gameObject(), b);
  root->transform().setParent(&c->transform());  // a cycle is refused
  EXPECT_EQ(root->transform().parent(), nullptr);
}

TEST(Transform, LookAt) {
  Engine e;
  Transform& t = e.create("t")->transform();
  t.setPosition({1, 0, 1});
  t.lookAt({1, 0, 5});
  expectNear(t.forward(), {0, 0, 1});
  // The argument is a point in the world, not a direction: from (1, 0, 1) to (-3, 0, 1) is (-4, 0,
  // 0), which faces -X.
  t.lookAt({-3, 0, 1});
  expectNear(t.forward(), {-1, 0, 0});
}

TEST(Transform, FindComponentsDepthFirstActiveOnlyUnlessAsked) {
  struct Marker : Component {};
  Engine e;
  GameObject* root = e.create("root");
  // Created before its sibling, so a depth-first search reaches the marker below it first. That
  // makes the two searches further down give different answers.
  GameObject* hidden = e.create("hidden", root);
  GameObject* shown = e.create("shown", root);
  GameObject* deep = e.create("deep", hidden);
  auto* mHidden = deep->addComponent<Marker>();
  auto* mShown = shown->addComponent<Marker>();
  hidden->setActive(false);
  EXPECT_EQ(root->getComponentInChildren<Marker>(), mShown);
  EXPECT_EQ(root->getComponentInChildren<Marker>(true), mHidden);
  EXPECT_EQ(root->getComponentsInChildren<Marker>(true).size(), 2u);
  // The search upwards starts at the object itself, and finds the marker although deep is inactive
  // through its parent.
  EXPECT_EQ(deep->getComponentInParent<Marker>(), mHidden);
  // The marker sits below hidden, and looking upwards must not find it.
  EXPECT_EQ(hidden->getComponentInParent<Marker>(), nullptr);
}

}  // namespace
}  // namespace cc
