// The turntable turns by speed times game frame time, about its object's own axes.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/kit/Turntable.h"

namespace cc {
namespace {

float angleBetween(const glm::quat& a, const glm::quat& b) {
  // atan2 keeps small angles exact where acos of a dot product near 1 would not.
  const glm::quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
  return glm::degrees(2.f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

struct SpinCase {
  glm::vec3 speed;
  float dt;
  int frames;
  float timeScale;
  glm::vec3 axis;  // the object's own axis it should have turned about
  float degrees;   // and by how much
};

TEST(Turntable, TurnsBySpeedTimesGameFrameTimeAboutItsOwnAxes) {
  const std::vector<SpinCase> cases = {
      {{0.f, 90.f, 0.f}, 0.5f, 1, 1.f, {0, 1, 0}, 45.f},
      {{0.f, -15.f, 0.f}, 1.f / 60, 60, 1.f, {0, 1, 0}, -15.f},  // the showroom's idle spin
      {{0.f, 30.f, 0.f}, 0.1f, 10, 0.5f, {0, 1, 0}, 15.f},       // slowed game time
      {{0.f, 200.f, 0.f}, 0.1f, 10, 0.f, {0, 1, 0}, 0.f},        // paused game time
      {{40.f, 0.f, 0.f}, 0.25f, 2, 1.f, {1, 0, 0}, 20.f},
      {{0.f, 0.f, -60.f}, 0.5f, 1, 1.f, {0, 0, 1}, -30.f},
  };
  for (const SpinCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed.x << "," << c.speed.y << "," << c.speed.z << " dt " << c.dt
                                    << " x" << c.frames);
    Engine engine;
    // Tilted first, so turning about world axes instead of its own would show.
    GameObject* stand = engine.create("stand");
    const glm::quat start = eulerToQuat({30.f, 0.f, 20.f});
    stand->transform().setLocalRotation(start);
    stand->addComponent<Turntable>(c.speed);
    Time::setTimeScale(c.timeScale);
    engine.runFrames(c.frames, c.dt);
    const glm::quat expected = start * glm::angleAxis(glm::radians(c.degrees), c.axis);
    EXPECT_LT(angleBetween(stand->transform().localRotation(), expected), 0.01f);
  }
}

TEST(Turntable, SpeedCanChangeAndDisablingStopsIt) {
  Engine engine;
  GameObject* stand = engine.create("stand");
  auto* table = stand->addComponent<Turntable>(glm::vec3(0.f, 10.f, 0.f));
  engine.runFrames(10, 0.1f);
  EXPECT_NEAR(stand->transform().localEulerAngles().y, 10.f, 0.01f);
  table->speed.y = -15.f;
  engine.runFrames(10, 0.1f);
  EXPECT_NEAR(stand->transform().localEulerAngles().y, 355.f, 0.01f);
  table->setEnabled(false);
  engine.runFrames(10, 0.1f);
  EXPECT_NEAR(stand->transform().localEulerAngles().y, 355.f, 0.01f);
}

}  // namespace
}  // namespace cc
