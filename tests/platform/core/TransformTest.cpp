// Placement and hierarchy.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"

namespace cc {
namespace {

// Compares component by component, so the tolerance holds for each axis and not for the distance.
// The message prints both vectors because a failed all() tells nothing about them.
void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
      << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

TEST(Transform, AxesAndYaw) {
  Engine e;
  Transform& t = e.create("t")->transform();
  // Without rotation, forward is +Z and right is +X. A yaw of 90 degrees turns forward to +X and
  // right to -Z.
  expectNear(t.forward(), {0, 0, 1});
  t.setEulerAngles({0, 90, 0});
  expectNear(t.forward(), {1, 0, 0});  // a positive yaw turns right
  expectNear(t.right(), {0, 0, -1});
  expectNear(t.eulerAngles(), {0, 90, 0});
}

TEST(Transform, EulerRoundTrip) {
  for (glm::vec3 d : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 0, 350), glm::vec3(300, 100, 5)}) {
    const glm::vec3 back = quatToEuler(eulerToQuat(d));
    const glm::quat q1 = eulerToQuat(d), q2 = eulerToQuat(back);
    // Different Euler triples can describe one rotation, so the angles themselves are not
    // compared. The quaternions q and -q also mean the same rotation, hence the absolute value: a
    // dot product of 1 or -1 is a match.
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
  // Keeping the world placement means that the local one is recomputed: under a parent at (10, 0,
  // 0) with a yaw of 90, the world point (1, 2, 3) becomes local (-3, 2, -9).
  child->transform().setParent(&parent->transform(), true);
  expectNear(child->transform().position(), {1, 2, 3});
  GameObject* other = e.create("o");
  other->transform().setPosition({1, 2, 3});
  // Here the numbers stay and the place changes: local (1, 2, 3) turns into (3, 2, -1) and, with
  // the parent's offset, ends at (13, 2, -1) in the world.
  other->transform().setParent(&parent->transform(), false);
  expectNear(other->transform().localPosition(), {1, 2, 3});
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
  ASSERT_EQ(root->transform().childCount(), 2);
  EXPECT_EQ(&root->transform().child(1).gameObject(), b);
  // The path leads through the inactive b, so find must not skip hidden objects.
  EXPECT_EQ(root->transform().find("b/c"), &c->transform());
  EXPECT_EQ(&c->transform().root(), &root->transform());
  EXPECT_FALSE(c->activeInHierarchy());
  // An object's own switch is separate from its ancestors': c was never switched off itself, yet
  // it is not active while b is hidden.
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
  // The target is a point in the world, not a direction: from (1, 0, 1) it lies 4 units along +Z.
  // The second target lies 4 units along -X.
  t.lookAt({1, 0, 5});
  expectNear(t.forward(), {0, 0, 1});
  t.lookAt({-3, 0, 1});
  expectNear(t.forward(), {-1, 0, 0});
}

TEST(Transform, FindComponentsDepthFirstActiveOnlyUnlessAsked) {
  struct Marker : Component {};
  Engine e;
  GameObject* root = e.create("root");
  GameObject* hidden = e.create("hidden", root);
  GameObject* shown = e.create("shown", root);
  GameObject* deep = e.create("deep", hidden);
  auto* mHidden = deep->addComponent<Marker>();
  auto* mShown = shown->addComponent<Marker>();
  hidden->setActive(false);
  // The hidden branch comes first among the children, so a plain depth-first search would find its
  // marker first. Skipping inactive objects makes the later one win; passing true brings the
  // hidden one back to the front.
  EXPECT_EQ(root->getComponentInChildren<Marker>(), mShown);
  EXPECT_EQ(root->getComponentInChildren<Marker>(true), mHidden);
  EXPECT_EQ(root->getComponentsInChildren<Marker>(true).size(), 2u);
  // The upward search starts at the object itself and does not mind that it is inactive in the
  // hierarchy. From hidden it finds nothing, because the marker is below it and the search never
  // goes down.
  EXPECT_EQ(deep->getComponentInParent<Marker>(), mHidden);
  EXPECT_EQ(hidden->getComponentInParent<Marker>(), nullptr);
}

// World placement recomputed from the local values up the chain, with no cache involved.
glm::mat4 uncachedWorld(const Transform& t) {
  glm::mat4 m(1.0f);
  // Walks from the object to its root and puts each ancestor's matrix on the left, which gives
  // root * mid * leaf. Within one level the order is translate * rotate * scale, so scale applies
  // to a point first.
  for (const Transform* at = &t; at; at = at->parent())
    m = glm::translate(glm::mat4(1.0f), at->localPosition()) * glm::mat4_cast(at->localRotation()) *
        glm::scale(glm::mat4(1.0f), at->localScale()) * m;
  return m;
}

// A chain root > mid > leaf plus a sibling of mid; every case reads the whole tree first, so the
// caches are warm, changes something, and expects every world placement to follow.
struct Tree {
  // The engine must stay the first member: the objects below are created from it by their
  // initialisers, each child after its parent.
  Engine e;
  GameObject* root = e.create("root");
  GameObject* mid = e.create("mid", root);
  GameObject* leaf = e.create("leaf", mid);
  GameObject* other = e.create("other", root);

  // The numbers make every level matter. Mid ends up at (5, 2, 0); its yaw of 90 turns the leaf's
  // local (0, 0, 3) into (3, 0, 0), so the leaf stands at (8, 2, 0). Other stands at (6, 1, 1).
  Tree() {
    root->transform().setPosition({5, 0, 0});
    mid->transform().setLocalPosition({0, 2, 0});
    mid->transform().setLocalEulerAngles({0, 90, 0});
    leaf->transform().setLocalPosition({0, 0, 3});
    other->transform().setLocalPosition({1, 1, 1});
  }
  void warm() {
    // The result is thrown away; reading it is what fills the caches, and without that a missed
    // invalidation could not show.
    for (GameObject* go : {root, mid, leaf, other}) (void)go->transform().localToWorld();
  }
  void expectFresh(const char* what) {
    for (GameObject* go : {root, mid, leaf, other}) {
      const Transform& t = go->transform();
      const glm::mat4 want = uncachedWorld(t);
      for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(glm::all(glm::epsilonEqual(t.localToWorld()[c], want[c], 1e-4f)))
            << what << ": " << go->name() << " column " << c;
      // In glm the fourth column of a matrix holds its translation, so want[3] is the expected
      // world position.
      expectNear(t.position(), glm::vec3(want[3]));
      expectNear(t.transformPoint({0, 0, 1}), glm::vec3(want * glm::vec4(0, 0, 1, 1)));
      // An object's own position is the origin of its local space, whatever its placement. This
      // checks the inverse direction, which could go stale separately.
      expectNear(t.inverseTransformPoint(t.position()), {0, 0, 0});
    }
  }
};

TEST(CachedPlacement, EveryChangeReachesTheSubtree) {
  const struct {
    const char* what;
    // A case may change the tree but should not read placements, since a read would refresh the
    // caches and hide the error it looks for.
    std::function<void(Tree&)> change;
  } cases[] = {
      {"moving the root",
       [](Tree& f) {
         f.root->transform().setPosition({-4, 1, 9});
       }},
      {"turning the root",
       [](Tree& f) {
         f.root->transform().rotate({0, 30, 0});
       }},
      {"scaling the root",
       [](Tree& f) {
         f.root->transform().setLocalScale({2, 2, 2});
       }},
      {"moving mid locally",
       [](Tree& f) {
         f.mid->transform().translate({1, 0, 0});
       }},
      {"turning mid by Euler angles",
       [](Tree& f) {
         f.mid->transform().setLocalEulerAngles({0, 10, 0});
       }},
      {"reparenting mid, keeping world", [](Tree& f) { f.mid->transform().setParent(&f.other->transform()); }},
      {"reparenting mid, keeping local", [](Tree& f) { f.mid->transform().setParent(&f.other->transform(), false); }},
      {"detaching mid", [](Tree& f) { f.mid->transform().setParent(nullptr, false); }},
      {"moving the root after detaching mid",
       [](Tree& f) {
         f.mid->transform().setParent(nullptr);
         // Mid kept its world placement and is now a root, so this move must reach other but
         // neither mid nor leaf.
         f.root->transform().setPosition({0, 0, 0});
       }},
      {"moving the root twice between reads",
       [](Tree& f) {
         f.root->transform().setPosition({1, 0, 0});
         f.mid->transform().setLocalPosition({0, 0, 1});
         // The second move finds the subtree already out of date, because nothing was read in
         // between. It must still take effect and not be skipped as already dealt with.
         f.root->transform().setPosition({2, 0, 0});
       }},
  };
  for (const auto& c : cases) {
    // A new tree for each case, so no change carries over into the next one.
    Tree f;
    f.warm();
    c.change(f);
    f.expectFresh(c.what);
  }
}

TEST(CachedPlacement, ObjectsMadeUnderAMovedParentStartFromItsNewPlace) {
  Tree f;
  // The names bind to the members of Tree by position, so adding or reordering members there
  // breaks this line and the one in the next test.
  auto& [e, root, mid, leaf, other] = f;
  (void)mid;
  f.warm();
  root->transform().setPosition({20, 0, 0});
  // Created after the root moved but before anything was read, so the new object hangs under a
  // parent whose cache is out of date. The leaf is now at (23, 2, 0), and with the inherited yaw
  // the child's local (1, 0, 0) puts it at (23, 2, -1).
  GameObject* made = e.create("made", leaf);
  made->transform().setLocalPosition({1, 0, 0});
  expectNear(made->transform().position(), glm::vec3(uncachedWorld(made->transform())[3]));
  // The copy goes under another parent but keeps the leaf's world position (23, 2, 0). Other is at
  // (21, 1, 1) and not turned, so the copy's local position becomes (2, 1, -1).
  GameObject* copy = e.instantiate(*leaf, other);
  expectNear(copy->transform().position(), leaf->transform().position());
  // Moving the root back by 20 must carry the copy along through its new parent, to (3, 2, 0).
  root->transform().setPosition({0, 0, 0});
  expectNear(copy->transform().position(), glm::vec3(uncachedWorld(copy->transform())[3]));
}

TEST(CachedPlacement, StampsChangeForTheMovedSubtreeOnly) {
  Tree f;
  auto& [e, root, mid, leaf, other] = f;
  (void)e;
  f.warm();
  // Takes the four stamps in the fixed order root, mid, leaf, other, which the indexes 0 to 3
  // below rely on.
  auto stamps = [&] {
    return std::array{root->transform().changeStamp(), mid->transform().changeStamp(), leaf->transform().changeStamp(),
                      other->transform().changeStamp()};
  };
  const auto before = stamps();
  f.warm();
  EXPECT_EQ(stamps(), before) << "reading moves nothing";
  mid->transform().setLocalPosition({0, 3, 0});
  auto after = stamps();
  EXPECT_EQ(after[0], before[0]) << "the parent did not move";
  EXPECT_NE(after[1], before[1]);
  EXPECT_NE(after[2], before[2]) << "the child moved with it";
  EXPECT_EQ(after[3], before[3]) << "the sibling did not move";
  const auto leafBefore = after[2];
  mid->transform().setLocalPosition({0, 4, 0});  // the leaf is still stale from the last move
  // Compared with the stamp from before both moves, not with the one after the first: two moves
  // with no placement read between them need not give two different stamps. Whoever uses stamps
  // can only count on a change since the last read.
  EXPECT_NE(leaf->transform().changeStamp(), before[2]);
  (void)leaf->transform().position();
  // The read just above brought the leaf up to date, so this move two levels up has to give it a
  // stamp that differs from the earlier one.
  root->transform().setPosition({0, 0, 0});
  EXPECT_NE(leaf->transform().changeStamp(), leafBefore) << "a move after a read gives a new stamp";
}

}  // namespace
}  // namespace cc
