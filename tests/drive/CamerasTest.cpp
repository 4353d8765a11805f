#include "platform/drive/Cameras.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/drive/InputState.h"

namespace cc {
namespace {

struct CameraFixture : ::testing::Test {
  Engine engine;
  GameObject* target = engine.create("Car");
  GameObject* camera = engine.create("Camera");
  void SetUp() override { InputState::current().clear(); }
  void TearDown() override { InputState::current().clear(); }
};

TEST_F(CameraFixture, ChaseCameraSitsBehindAndAboveItsTargetLookingDown) {
  auto* chase = camera->addComponent<ChaseCamera>();
  target->transform().setPositionAndRotation({10, 0, 5}, eulerToQuat({0, 90, 0}));  // facing +X
  chase->target = target;
  engine.frame(1.0f / 60);
  const glm::vec3 p = camera->transform().position();
  EXPECT_NEAR(p.x, 10 - chase->distance, 1e-4);  // jumps into place for a new target
  EXPECT_NEAR(p.y, chase->height, 1e-4);
  EXPECT_NEAR(p.z, 5, 1e-4);
  const glm::vec3 f = camera->transform().forward();
  EXPECT_GT(f.x, 0.9f);
  EXPECT_NEAR(glm::degrees(std::asin(-f.y)), chase->angle, 0.01f);

  // The target drives off: the camera follows smoothly, not at once, and catches up.
  target->transform().setPosition({30, 0, 5});
  engine.frame(1.0f / 60);
  const float lag = 30 - chase->distance - camera->transform().position().x;
  EXPECT_GT(lag, 10.0f);
  engine.runFrames(120);
  EXPECT_NEAR(camera->transform().position().x, 30 - chase->distance, 0.01f);
}

TEST_F(CameraFixture, ChaseViewsCycleFromTheButtonOrTheKey) {
  auto* chase = camera->addComponent<ChaseCamera>();
  chase->views = {ChaseView{6, 2, 8}, ChaseView{9, 3.5f, 14}};
  chase->target = target;
  chase->callOperation("nextView");
  EXPECT_EQ(chase->currentView, 1);
  EXPECT_EQ(chase->distance, 9.0f);
  EXPECT_EQ(chase->height, 3.5f);
  InputState::current().setKey(Key::C, true);
  engine.runFrames(3);  // held for three frames: one press
  EXPECT_EQ(chase->currentView, 0);
  EXPECT_EQ(chase->angle, 8.0f);
  chase->views.clear();
  chase->nextView();  // nothing to switch to: unchanged
  EXPECT_EQ(chase->distance, 6.0f);
}

TEST_F(CameraFixture, OrbitCameraCirclesTheRiderAndKeepsItsPitchInBounds) {
  auto* orbit = camera->addComponent<OrbitCamera>();
  orbit->target = target;
  target->transform().setPosition({0, 0, 0});
  orbit->yaw = 90;
  orbit->pitch = 0;
  engine.frame(1.0f / 60);
  glm::vec3 p = camera->transform().position();
  EXPECT_NEAR(p.x, -orbit->distance, 1e-4);  // yaw 90 looks along +X, from the -X side
  EXPECT_NEAR(p.y, orbit->height, 1e-4);
  orbit->orbit(0, 500);
  EXPECT_EQ(orbit->pitch, orbit->maxPitch);
  orbit->orbit(0, -500);
  EXPECT_EQ(orbit->pitch, orbit->minPitch);
  // A drag to the right, fed as the window feeds it: at the input step of the frame.
  struct Feed : EngineSystem {
    void processInput() override { InputState::current().addPointerDrag(40, 0); }
  };
  engine.addSystem<Feed>();
  const float before = orbit->yaw;
  engine.frame(1.0f / 60);
  EXPECT_NEAR(orbit->yaw, before + 40 * orbit->dragDegreesPerPixel, 1e-3);
  orbit->setEnabled(false);  // switched off: the camera stays where it is
  p = camera->transform().position();
  target->transform().setPosition({50, 0, 0});
  engine.frame(1.0f / 60);
  EXPECT_EQ(camera->transform().position(), p);
}

}  // namespace
}  // namespace cc
