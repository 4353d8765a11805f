// Shared materials and a renderer's own instances, as the lamp glow and the paint shop use them.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace cc {
namespace {

// Puts two renderers on one material to check when they share it and when one gets its own copy.
// The first call to material() replaces the slot's material with an instance and later calls
// return that same one, while sharedMaterial() returns what the slot holds without copying.
// Setting a shared material drops the instance. The fixture is built anew for each test, so no
// instance carries over; the last two tests use engines of their own to check the renderer list
// and the world bounds.
struct TwoLamps : ::testing::Test {
  Engine engine;
  std::shared_ptr<Material> shared = Material::create("Standard", "Lamp");
  MeshRenderer* a = nullptr;
  MeshRenderer* b = nullptr;
  void SetUp() override {
    auto mesh = std::make_shared<Mesh>(primitive::sphere());
    a = engine.create("a")->addComponent<MeshRenderer>(mesh, shared);
    b = engine.create("b")->addComponent<MeshRenderer>(mesh, shared);
  }
};

TEST_F(TwoLamps, OwnInstanceChangesNoOtherRenderer) {
  std::shared_ptr<Material> own = a->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->material(), own);  // made once
  EXPECT_TRUE(a->ownsMaterial(0));
  EXPECT_EQ(a->sharedMaterial(), own);  // the renderer now draws with its instance
  EXPECT_EQ(own->name(), "Lamp (Instance)");

  own->setColor("_EmissionColor", colors::yellow);
  EXPECT_EQ(shared->getColor("_EmissionColor"), colors::black);
  EXPECT_EQ(b->sharedMaterial(), shared);
}

TEST_F(TwoLamps, ChangingTheSharedMaterialShowsOnEveryRendererThatSharesIt) {
  // Red is set before the instance exists, so the instance starts red; the later blue must not
  // reach it.
  shared->setColor(colors::red);
  EXPECT_EQ(a->sharedMaterial()->color(), colors::red);
  EXPECT_EQ(b->sharedMaterial()->color(), colors::red);
  // An instance made before keeps its own value.
  auto own = a->material();
  shared->setColor(colors::blue);
  EXPECT_EQ(own->color(), colors::red);
}

TEST_F(TwoLamps, SettingASharedMaterialDropsTheInstance) {
  // Called only for its side effect: it makes the instance that setSharedMaterial then has to
  // drop.
  a->material();
  auto other = Material::create("Unlit");
  a->setSharedMaterial(other);
  EXPECT_FALSE(a->ownsMaterial(0));
  // The slot now holds the new material as shared, so material() makes a fresh instance of it.
  EXPECT_NE(a->material(), other);
}

TEST_F(TwoLamps, ACopyOfARendererOwnsNoneOfTheOriginalsInstances) {
  auto own = a->material();
  own->setColor(colors::green);
  // The copied renderer treats the original's instance as a shared material, so its first
  // material() call makes a separate one.
  GameObject* copy = engine.instantiate(a->gameObject());
  auto* c = copy->getComponent<MeshRenderer>();
  EXPECT_EQ(c->sharedMaterial(), own);  // looks the same as the original
  auto copyOwn = c->material();
  EXPECT_NE(copyOwn, own);
  copyOwn->setColor(colors::red);
  EXPECT_EQ(own->color(), colors::green);
}

TEST_F(TwoLamps, InstancesPerSlot) {
  auto glass = Material::create("Unlit/Transparent", "Glass");
  a->setSharedMaterials({shared, glass});
  auto mats = a->materials();
  ASSERT_EQ(mats.size(), 2u);
  EXPECT_NE(mats[1], glass);
  EXPECT_EQ(mats[1]->shader()->name(), "Unlit/Transparent");
  EXPECT_EQ(a->material(1), mats[1]);
  // A slot past the end gets a default material of its own.
  auto extra = a->material(3);
  // Asking for slot 3 of a two-slot renderer grows the list to 4 slots.
  EXPECT_EQ(a->sharedMaterials().size(), 4u);
  EXPECT_TRUE(extra->hasProperty("_EmissionColor"));
}

TEST(MeshRendererList, HoldsActiveEnabledRenderersInCreationOrder) {
  Engine engine;
  auto* r1 = engine.create("r1")->addComponent<MeshRenderer>();
  auto* r2 = engine.create("r2")->addComponent<MeshRenderer>();
  EXPECT_EQ(MeshRenderer::all(), (std::vector<MeshRenderer*>{r1, r2}));
  r1->gameObject().setActive(false);
  r2->setEnabled(false);
  EXPECT_TRUE(MeshRenderer::all().empty());
  // Switched back on in reverse order: a list that merely appended would now read r2, r1.
  r2->setEnabled(true);
  r1->gameObject().setActive(true);
  EXPECT_EQ(MeshRenderer::all(), (std::vector<MeshRenderer*>{r1, r2}));
}

TEST(MeshRendererBounds, FollowTheTransform) {
  Engine engine;
  GameObject* go = engine.create("box");
  auto* r = go->addComponent<MeshRenderer>(std::make_shared<Mesh>(primitive::box({2, 2, 2})));
  go->transform().setPosition({10, 0, 0});
  // The box reaches 1 from its centre, so x spans 10 - 1 to 10 + 1, and the scale of 3 takes the
  // top to y = 3.
  go->transform().setLocalScale({1, 3, 1});
  const Bounds b = r->worldBounds();
  EXPECT_NEAR(b.min.x, 9, 1e-5);
  EXPECT_NEAR(b.max.x, 11, 1e-5);
  EXPECT_NEAR(b.max.y, 3, 1e-5);
}

}  // namespace
}  // namespace cc
