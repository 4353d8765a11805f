// Finding components by type: getComponent and its kin answer as dynamic_cast would, whatever
// mix of types an object carries and however often the same types are asked about.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/Engine.h"

namespace cc::test {
namespace {

struct Vehicleish : Component {};
struct Honks {  // not a component: found on components that also have it
  virtual ~Honks() = default;
};

// Many concrete types, more than a lookup table of a few dozen slots holds: every third is a
// Vehicleish, every fourth also Honks.
template <int N>
struct Part : std::conditional_t<N % 3 == 0, Vehicleish, Component> {};
template <int N>
struct HonkingPart : Part<N>, Honks {};
template <int N>
using Kind = std::conditional_t<N % 4 == 0, HonkingPart<N>, Part<N>>;

template <int... N>
void addParts(GameObject& go, std::integer_sequence<int, N...>) {
  (go.addComponent<Kind<N>>(), ...);
}

template <class T>
std::vector<T*> byCast(const GameObject& go) {
  std::vector<T*> out;
  for (const auto& c : go.components())
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
void expectSameAsCast(const Engine& e, const GameObject& go) {
  const std::vector<T*> want = byCast<T>(go);
  EXPECT_EQ(go.getComponents<T>(), want);
  EXPECT_EQ(go.getComponent<T>(), want.empty() ? nullptr : want.front());
  EXPECT_EQ(e.findObjectsOfType<T>(), want);
}

TEST(ComponentLookup, AgreesWithDynamicCastForEveryTypeAndOnEveryAsking) {
  Engine e;
  GameObject* go = e.create("mixed");
  addParts(*go, std::make_integer_sequence<int, 90>{});
  ASSERT_EQ(go->components().size(), 90u);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    expectSameAsCast<Component>(e, *go);
    expectSameAsCast<Vehicleish>(e, *go);
    expectSameAsCast<Honks>(e, *go);
    expectSameAsCast<Part<7>>(e, *go);
    expectSameAsCast<HonkingPart<8>>(e, *go);
    expectSameAsCast<HonkingPart<9>>(e, *go);  // a type never added
  }
  EXPECT_EQ(byCast<Vehicleish>(*go).size(), 30u);
  EXPECT_EQ(byCast<Honks>(*go).size(), 23u);
}

TEST(ComponentLookup, FindsTheFirstMatchOnEachObjectOfAHierarchy) {
  Engine e;
  GameObject* root = e.create("root");
  GameObject* child = e.create("child", root);
  root->addComponent<Part<1>>();
  auto* near = child->addComponent<Part<3>>();
  child->addComponent<Part<6>>();
  auto* top = root->addComponent<Part<9>>();
  EXPECT_EQ(child->getComponentInParent<Vehicleish>(), near);
  EXPECT_EQ(root->getComponentInChildren<Vehicleish>(), top);
  EXPECT_EQ(root->getComponentsInChildren<Vehicleish>().size(), 3u);
  EXPECT_EQ(root->getComponent<Part<3>>(), nullptr);
}

}  // namespace
}  // namespace cc::test
