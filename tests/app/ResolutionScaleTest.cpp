// The 3D view's resolution follows the frame time: down when frames run over, back up when
// there is time, never below half the pixels of one pixel a point, and fixed when asked.
#include <gtest/gtest.h>

#include <cmath>

#include "app/ResolutionScale.h"

namespace app {
namespace {

constexpr float kBudget = 1.0f / 60.0f;

float run(ResolutionScale& s, float seconds, int frames) {
  for (int i = 0; i < frames; ++i) s.update(seconds);
  return s.scale();
}

TEST(ResolutionScale, FollowsTheFrameTimeWithinItsLimits) {
  const struct {
    const char* what;
    float seconds;
    float want;
  } cases[] = {
      {"frames within the budget keep full resolution", kBudget * 0.9f, 1.0f},
      {"slow frames go down to half the pixels and no further", kBudget * 3, ResolutionScale::kMin},
      {"a stall does not count as more than a slow frame", 5.0f, ResolutionScale::kMin},
  };
  for (const auto& c : cases) {
    ResolutionScale s(kBudget);
    EXPECT_NEAR(run(s, c.seconds, 2000), c.want, 1e-4f) << c.what;
    EXPECT_NEAR(s.scale() * s.scale(), c.want * c.want, 1e-3f) << c.what;
  }
}

TEST(ResolutionScale, ComesBackWhenThereIsTimeAgainAndIgnoresNonsense) {
  ResolutionScale s(kBudget);
  run(s, kBudget * 2, 600);
  ASSERT_LT(s.scale(), 1.0f);
  EXPECT_FLOAT_EQ(run(s, kBudget * 0.5f, 2000), 1.0f) << "fast frames bring full resolution back";

  run(s, kBudget * 2, 600);
  EXPECT_FLOAT_EQ(run(s, kBudget, 2000), 1.0f) << "held at the budget (vsync), it tries sharper steps";
  s.update(std::nanf(""));
  s.update(-1.0f);
  s.update(0.0f);
  EXPECT_FLOAT_EQ(s.scale(), 1.0f);
}

// A phone's browser has two or three pixels a point: its 3D view may drop to the same density
// as the desktop's lowest, not just half of its own pixels, and it gets there in a few seconds.
TEST(ResolutionScale, OnADenseScreenTheFloorIsADensity) {
  const struct {
    float pixelsPerPoint;
    float want;  // the lowest scale
  } cases[] = {{1.0f, ResolutionScale::kMin},
               {2.0f, ResolutionScale::kMinDensity / 2},
               {3.0f, ResolutionScale::kMinDensity / 3},
               {0.5f, ResolutionScale::kMin},  // a scaled-up window is held at the desktop's floor
               {0.0f, ResolutionScale::kMin}};
  for (const auto& c : cases) {
    ResolutionScale s(kBudget);
    s.setPixelsPerPoint(c.pixelsPerPoint);
    EXPECT_NEAR(s.lowest(), c.want, 1e-4f) << c.pixelsPerPoint << " pixels a point";
    EXPECT_NEAR(run(s, kBudget * 4, 2000), c.want, 1e-4f) << c.pixelsPerPoint << " pixels a point";
  }

  // Four times over the budget at 60 frames a second budget: 15 frames a second at first.
  ResolutionScale s(kBudget);
  s.setPixelsPerPoint(2.0f);
  EXPECT_NEAR(run(s, kBudget * 4, 15 * 4), ResolutionScale::kMinDensity / 2, 1e-4f)
      << "within four seconds of slow frames";

  // Moved to a screen with fewer pixels a point, it is no lower than that screen allows.
  s.setPixelsPerPoint(1.0f);
  EXPECT_NEAR(s.scale(), ResolutionScale::kMin, 1e-4f);
}

TEST(ResolutionScale, SwitchedOffItStaysAtFullResolution) {
  ResolutionScale s(kBudget);
  run(s, kBudget * 3, 600);
  s.setAdaptive(false);
  EXPECT_FLOAT_EQ(s.scale(), 1.0f);
  EXPECT_FLOAT_EQ(run(s, kBudget * 3, 600), 1.0f);
}

TEST(ResolutionScale, OneSlowFrameDoesNotChangeIt) {
  ResolutionScale s(kBudget);
  run(s, kBudget * 0.9f, 100);
  s.update(kBudget * 4);
  EXPECT_FLOAT_EQ(run(s, kBudget * 0.9f, 100), 1.0f);
}

// The player's low quality holds the floor whatever the frames say, on any screen, until the
// scale is let adapt again.
TEST(ResolutionScale, HeldLowItStaysAtTheFloorOfItsScreen) {
  ResolutionScale s(kBudget);
  s.holdLowest();
  EXPECT_FLOAT_EQ(s.scale(), ResolutionScale::kMin);
  EXPECT_FLOAT_EQ(run(s, kBudget * 0.2f, 2000), ResolutionScale::kMin) << "fast frames change nothing";
  s.setPixelsPerPoint(2.0f);
  EXPECT_FLOAT_EQ(s.scale(), ResolutionScale::kMinDensity / 2.0f) << "a denser screen's floor";
  s.setAdaptive(true);
  EXPECT_FLOAT_EQ(run(s, kBudget * 0.5f, 4000), 1.0f) << "adaptive again, it climbs back";
  s.holdLowest();
  s.setAdaptive(false);
  EXPECT_FLOAT_EQ(s.scale(), 1.0f) << "high: the full resolution";
}

}  // namespace
}  // namespace app
