// The small props: the glowing lamp, the pedestrian's walk and idle, the counter's pizza row,
// the random pick of alternatives and the stage orbit.
#include <gtest/gtest.h>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"
#include "platform/render/Shader.h"
#include "world/CanConrtoller.h"
#include "world/LightEmission.h"
#include "world/RandomOrder.h"
#include "world/street_npcs.h"

namespace {

// A lamp object carrying a point light and the glow component, with a child globe drawn in the
// given material. The test keeps its own hold on that material, so it can check that the component
// changes a copy.
struct Lamp {
  cc::Engine engine;
  cc::Light* light = nullptr;
  cc::MeshRenderer* body = nullptr;
  LightEmission* glow = nullptr;
  std::shared_ptr<cc::Material> shared;

  explicit Lamp(std::shared_ptr<cc::Material> material) : shared(std::move(material)) {
    // The component is added before its renderer is known, so the wiring is done inside one layout
    // call and is complete before the first frame runs.
    engine.layout([&] {
      cc::GameObject* lamp = engine.create("Lamp");
      light = lamp->addComponent<cc::Light>(cc::Light::Type::Point, cc::Color(1.0f, 0.5f, 0.25f, 1.0f), 2.0f);
      body = engine.create("Globe", lamp)
                 ->addComponent<cc::MeshRenderer>(std::make_shared<cc::Mesh>(cc::primitive::sphere(0.5f, 8, 6)),
                                                  shared);
      glow = lamp->addComponent<LightEmission>();
      glow->lightRenderer = body;
    });
  }
  cc::Color emission() const { return glow->material->getColor("_EmissionColor"); }
};

TEST(LightEmission, GlowsWithTheLightDarkWhenItIsOffAndBackOnTheNextFrame) {
  Lamp lamp(cc::Material::create("Standard", "Lamp glass"));
  lamp.glow->multiplier = 1.5f;
  lamp.engine.runFrames(1);
  EXPECT_TRUE(lamp.glow->material->isKeywordEnabled("_EMISSION"));
  // The light's 2.0 times the multiplier 1.5 gives 3. The light's orange tint plays no part while
  // noTexture is off.
  EXPECT_EQ(lamp.emission(), cc::Color(3.0f));
  EXPECT_NE(lamp.glow->material, lamp.shared);  // the lamp's own copy, not the shared one
  EXPECT_EQ(lamp.shared->getColor("_EmissionColor"), cc::colors::black);

  lamp.light->setEnabled(false);
  lamp.engine.runFrames(1);
  EXPECT_EQ(lamp.emission(), cc::Color(0.0f, 0.0f, 0.0f, 0.0f));
  lamp.light->setEnabled(true);
  lamp.glow->noTexture = true;
  lamp.glow->applyAlpha = true;
  lamp.engine.runFrames(1);
  // With noTexture set the light's colour tints the glow: (1, 0.5, 0.25) times 3 gives (3, 1.5,
  // 0.75). With applyAlpha the same 3 also lands in the alpha of the material's main colour.
  EXPECT_EQ(lamp.emission(), lamp.light->color * 3.0f);
  EXPECT_EQ(lamp.glow->material->color(), cc::Color(1.0f, 1.0f, 1.0f, 3.0f));
}

TEST(LightEmission, AMaterialWithoutEmissionSwitchesTheComponentOff) {
  Lamp lamp(cc::Material::create("Unlit", "No glow"));
  ASSERT_FALSE(lamp.shared->hasProperty("_EmissionColor"));
  lamp.engine.runFrames(3);
  EXPECT_FALSE(lamp.glow->enabled());
  // The component still makes its material and sets the keyword, even though it ends up disabled
  // for lack of the property.
  EXPECT_TRUE(lamp.glow->material->isKeywordEnabled("_EMISSION"));
}

TEST(StreetNpcs, WalksOnlyAboveHalfAMetrePerSecond) {
  // 0.5 and 0.51 sit on either side of the threshold: exactly 0.5 still idles, so the comparison
  // has to be strict.
  for (float speed : {0.0f, 0.5f, 0.51f, 2.0f}) {
    SCOPED_TRACE(speed);
    cc::Engine engine;
    engine.addSystem<cc::PhysicsWorld>();
    engine.addSystem<cc::AnimationSystem>();
    cc::Rigidbody* body = nullptr;
    street_npcs* npc = nullptr;
    cc::Animator* anim = nullptr;
    engine.layout([&] {
      cc::GameObject* who = engine.create("Pedestrian");
      body = who->addComponent<cc::Rigidbody>();
      // Without gravity the body's velocity is just the one set below, and a fall cannot be
      // mistaken for walking.
      body->setUseGravity(false);
      anim = who->addComponent<cc::Animator>();
      anim->addState("Idle", 2.0f);
      anim->addState("Walk", 1.0f);
      npc = who->addComponent<street_npcs>();
    });
    // This frame lets the pedestrian start at rest. The next one then has to react to the new
    // velocity within a single frame.
    engine.runFrames(1);
    body->setVelocity({0.0f, 0.0f, speed});
    engine.runFrames(1);
    const char* expected = speed > 0.5f ? "Walk" : "Idle";
    EXPECT_EQ(npc->animName, expected);
    EXPECT_EQ(anim->currentStateName(), expected);
  }
}

// The pick is random, so the test checks what holds for every outcome: a single entry is shown, an
// empty list leaves the index at 0, and of three entries just one stays active.
TEST(RandomOrder, OneEntryIsAlwaysShownAndAnEmptyListDoesNothing) {
  cc::Engine engine;
  cc::GameObject* only = nullptr;
  RandomOrder* empty = nullptr;
  engine.layout([&] {
    only = engine.create("Only");
    // Hidden beforehand, so finding it active afterwards proves that the component switched it on.
    only->setActive(false);
    auto* one = engine.create("One")->addComponent<RandomOrder>();
    one->Orders = {only};
    empty = engine.create("None")->addComponent<RandomOrder>();
  });
  // No frame has run yet: the choice is already made when the layout call returns, after the lists
  // were filled inside it.
  EXPECT_TRUE(only->activeSelf());
  EXPECT_EQ(empty->index, 0);

  std::vector<cc::GameObject*> many;
  engine.layout([&] {
    auto* group = engine.create("Three")->addComponent<RandomOrder>();
    for (int i = 0; i < 3; ++i) group->Orders.push_back(many.emplace_back(engine.create("Alt")));
  });
  int shown = 0;
  for (cc::GameObject* o : many) shown += o->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
}

// Starts the field of view below, at and above 60 to show that it closes in from both sides and
// stays put when already there.
TEST(CanConrtoller, TheFieldOfViewConvergesOnSixtyAndTheOrbitKeepsItsRadius) {
  for (float fov : {20.0f, 60.0f, 110.0f}) {
    SCOPED_TRACE(fov);
    cc::Engine engine;
    cc::Camera* cam = nullptr;
    CanConrtoller* orbit = nullptr;
    engine.layout([&] {
      cc::GameObject* c = engine.create("Main Camera");
      c->setTag("MainCamera");
      cam = c->addComponent<cc::Camera>();
      cam->fieldOfView = fov;
      cc::GameObject* centre = engine.create("Car on stage");
      centre->transform().setPosition({1.0f, 0.0f, 1.0f});
      // The camera starts 6 behind the centre (z from 1 to -5) and 2 above it. The orbit must keep
      // both distances, and the checks below measure them relative to the centre.
      c->transform().setPosition({1.0f, 2.0f, -5.0f});
      orbit = c->addComponent<CanConrtoller>();
      orbit->target = centre;
    });
    // Ten seconds of game time in fixed steps, enough for the easing to come within the tolerances
    // below.
    engine.runFrames(600, 1.0f / 60.0f);
    EXPECT_NEAR(cam->fieldOfView, 60.0f, 0.01f);
    EXPECT_NEAR(orbit->x, 0.1f, 1e-4f);
    const glm::vec3 p = cam->transform().position();
    EXPECT_NEAR(glm::length(glm::vec2(p.x - 1.0f, p.z - 1.0f)), 6.0f, 1e-3f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
  }
  cc::Engine engine;
  CanConrtoller* still = nullptr;
  engine.layout([&] {
    // This one has neither a camera nor a target. With a rotate speed of 0 its x must still ease
    // from 0.3 down to 0.
    still = engine.create("Stage")->addComponent<CanConrtoller>();
    still->rotateSpeed = 0.0f;
    still->x = 0.3f;
  });
  engine.runFrames(300);
  EXPECT_NEAR(still->x, 0.0f, 1e-5f);
}

}  // namespace
