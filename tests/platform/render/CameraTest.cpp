// The scene's main camera, and the projection the renderer and screen-space markers share.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

namespace cc {
namespace {

// Builds small scenes to check which camera is the main one, that projecting a point and casting a
// ray through the result undo each other, and that a disabled light leaves the lit list. Each test
// makes its own Engine, while Camera::main() and Light::all() are static and answer for what that
// engine holds. No frame is run, so every change has to show at once in the next call.
TEST(Camera, MainIsTheEnabledTaggedCameraElseTheFirstEnabled) {
  Engine engine;
  EXPECT_EQ(Camera::main(), nullptr);
  auto* first = engine.create("first")->addComponent<Camera>();
  auto* second = engine.create("second")->addComponent<Camera>();
  EXPECT_EQ(Camera::main(), first);

  // The tag outranks creation order: the first camera was the main one until this line.
  second->gameObject().setTag("MainCamera");
  EXPECT_EQ(Camera::main(), second);
  second->setEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  second->setEnabled(true);
  // Hiding the object counts the same as disabling the camera component.
  second->gameObject().setActive(false);
  EXPECT_EQ(Camera::main(), first);
  first->gameObject().setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, ScreenPointsAndRaysAgree) {
  Engine engine;
  GameObject* go = engine.create("cam");
  auto* cam = go->addComponent<Camera>();
  go->transform().setPosition({1, 2, -10});
  go->transform().setEulerAngles({0, 20, 0});
  const glm::vec2 screen{1280, 720};

  // Straight ahead lands in the middle; up is toward the top (smaller y); right is right.
  const glm::vec3 ahead = go->transform().position() + go->transform().forward() * 5.0f;
  const glm::vec3 mid = cam->worldToScreenPoint(ahead, screen);
  EXPECT_NEAR(mid.x, 640, 1e-2);
  EXPECT_NEAR(mid.y, 360, 1e-2);
  // z is the distance ahead of the camera in world units, not a normalised depth.
  EXPECT_NEAR(mid.z, 5, 1e-4);
  EXPECT_LT(cam->worldToScreenPoint(ahead + go->transform().up(), screen).y, 360);
  EXPECT_GT(cam->worldToScreenPoint(ahead + go->transform().right(), screen).x, 640);
  // A point behind the camera gives a negative z, so its sign tells front from behind.
  EXPECT_LT(cam->worldToScreenPoint(go->transform().position() - go->transform().forward(), screen).z, 0);

  // Any distance along the ray should project back to the pixel it came from; 30 units is one
  // sample.
  for (glm::vec2 p : {glm::vec2{100, 50}, glm::vec2{1200, 700}, glm::vec2{640, 360}}) {
    const ViewRay ray = cam->screenPointToRay(p, screen);
    const glm::vec3 back = cam->worldToScreenPoint(ray.origin + ray.direction * 30.0f, screen);
    EXPECT_NEAR(back.x, p.x, 0.05f);
    EXPECT_NEAR(back.y, p.y, 0.05f);
  }

  // A wider field of view brings a point off to the side closer to the middle.
  const glm::vec3 side = ahead + go->transform().right() * 2.0f;
  const float narrow = cam->worldToScreenPoint(side, screen).x;
  cam->fieldOfView = 90;
  EXPECT_LT(cam->worldToScreenPoint(side, screen).x, narrow);
}

TEST(Light, SwitchingOffTakesItOutOfTheLitSet) {
  Engine engine;
  auto* sun = engine.create("sun")->addComponent<Light>(Light::Type::Directional, colors::white, 1.2f);
  auto* lamp = engine.create("lamp")->addComponent<Light>(Light::Type::Point);
  EXPECT_EQ(Light::all(), (std::vector<Light*>{sun, lamp}));
  lamp->setEnabled(false);
  EXPECT_EQ(Light::all(), std::vector<Light*>{sun});
  EXPECT_FALSE(lamp->enabled());
}

}  // namespace
}  // namespace cc
