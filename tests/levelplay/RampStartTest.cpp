// The start of a ramp course in the real play scene, with the throttle key held from the first
// frame as an eager player holds it: a count of three, the clock and the bike going at "Go!",
// and the course's instructions leaving the road clear after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levelplay/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/drive/InputState.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"
#include "tests/levelplay/PlaySceneEngine.h"
#include "tests/platform/core/ScenePath.h"

namespace {

class RampStart : public ::testing::Test, protected playtest::PlaySceneEngine {
 protected:
  void SetUp() override {
    cc::InputState::current().clear();
    cc::Prefs::setString(keys::Modeselection, "Ramps");
    cc::Prefs::setInt(keys::CurrentLevel, 1);
    cc::Prefs::setInt(keys::CurrentVehicleIndex, 1);
    engine.scenes().load("MainScene");
    engine.runFrames(1);
  }
  void TearDown() override { cc::InputState::current().clear(); }
  cc::GameObject* at(const std::string& path) { return cc::test::objectAt(engine, path); }
};

TEST_F(RampStart, TheClockAndTheBikeWaitForTheCountOfThree) {
  GameManager* gm = GameManager::Ins.get();
  ASSERT_NE(gm, nullptr);
  cc::GameObject* panel = at("Controls_Canvas/Countdown");
  cc::GameObject* banner = at("Play Canvas/Ramp instructions");
  ASSERT_NE(panel, nullptr);
  auto* figure = at("Controls_Canvas/Countdown/Countdown text")->getComponent<cc::Text>();
  cc::GameObject* bike = gm->Vehicle[1].Vehicle.get();
  const float allowance = static_cast<float>(gm->Levels[static_cast<std::size_t>(gm->Level_Index)].Time);
  cc::InputState::current().setKey(cc::Key::W, true);

  std::vector<std::string> shown;  // each figure as it first appears
  glm::vec3 start{0.0f};
  bool settled = false;
  double goAt = -1;
  for (int frame = 0; frame < 60 * 12 && goAt < 0; ++frame) {
    engine.runFrames(1, 1.0f / 60.0f);
    const std::string now = panel->activeInHierarchy() ? figure->text : "";
    if (!now.empty() && (shown.empty() || shown.back() != now)) shown.push_back(now);
    if (now == "Go!") {
      goAt = cc::Time::time();
      break;
    }
    ASSERT_FLOAT_EQ(gm->time, allowance) << "the clock ran at " << cc::Time::time() << " s, before \"Go!\"";
    ASSERT_TRUE(banner->activeInHierarchy()) << "the instructions stay up through the count";
    if (!settled && !shown.empty()) {
      settled = true;  // on its wheels and seated: from here it must not creep
      start = bike->transform().position();
    }
    if (settled) {
      ASSERT_LT(glm::length(bike->transform().position() - start), 0.1f) << "the bike went before \"Go!\"";
    }
  }
  ASSERT_GT(goAt, 0.0) << "no \"Go!\"";
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "Go!"}));

  // At "Go!" the clock runs and the throttle held all along drives the bike off.
  engine.runFrames(60, 1.0f / 60.0f);
  EXPECT_LT(gm->time, allowance - 0.9f);
  EXPECT_GT(glm::length(bike->transform().position() - start), 3.0f);
  // A moment later the count and the instructions are gone from the road.
  engine.runFrames(120, 1.0f / 60.0f);
  EXPECT_FALSE(panel->activeInHierarchy());
  EXPECT_FALSE(banner->activeInHierarchy());
}

}  // namespace
