/*
 * Checks how the house ad overlay displays the state of an ad service. The tests ask the service
 * for an ad, run engine frames so that the view picks up the change, and then inspect the view's
 * objects and screen rectangles. Control also goes the other way: pressing a close button on the
 * view ends the ad in the service, which calls the handler. Since the view follows the service
 * from frame to frame, a frame has to run between a request and the check of its result.
 */
#include <gtest/gtest.h>

#include "platform/ads/AdService.h"
#include "platform/ads/HouseAdView.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using cc::AdService;

class HouseAds : public ::testing::Test {
 protected:
  // The screen size is static and outlives the fixture, so the destructor sets it again for the
  // tests that follow.
  HouseAds() { cc::Canvas::setScreenSize({1280.0f, 720.0f}); }
  ~HouseAds() override { cc::Canvas::setScreenSize({1920.0f, 1080.0f}); }

  AdService ads{cc::AdSettings{.rewardedVideoAvailable = true, .rewardedSeconds = 3.0f}};
  // Members are destroyed in reverse order: the engine goes first, while the scope and the service
  // still exist, and the scope goes before the service it refers to.
  AdService::Scope scope{ads};
  cc::Engine engine;

  cc::HouseAdView* view() { return engine.findObjectOfType<cc::HouseAdView>(); }
};

TEST_F(HouseAds, TheBannerIsDrawnWhereItWasAskedFor) {
  struct Case {
    cc::BannerPosition position;
    bool top, left, right;  // which screen edges it touches
  };
  const Case cases[] = {
      {cc::BannerPosition::Top, true, false, false},
      {cc::BannerPosition::BottomLeft, false, true, false},
      {cc::BannerPosition::TopRight, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(cc::toString(c.position));
    ads.showBanner(c.position, cc::BannerSize::Banner);
    engine.runFrames(1);
    ASSERT_NE(view(), nullptr);
    cc::GameObject* banner = view()->banner.get();
    ASSERT_TRUE(banner->activeInHierarchy());
    const cc::Rect r = banner->getComponent<cc::RectTransform>()->screenRect();
    EXPECT_NEAR(r.width(), 320.0f, 0.5f);  // the reference size at the reference screen
    EXPECT_NEAR(r.height(), 50.0f, 0.5f);
    // Comparing two bools checks both directions: the banner must touch the edges marked true and
    // must stay clear of the others. A centred 320 wide banner begins at x = 480, for example.
    EXPECT_EQ(std::abs(r.min.y) < 0.5f, c.top);
    EXPECT_EQ(std::abs(r.min.x) < 0.5f, c.left);
    EXPECT_EQ(std::abs(r.max.x - 1280.0f) < 0.5f, c.right);
  }
  ads.hideBanner();
  engine.runFrames(1);
  EXPECT_FALSE(view()->banner->activeSelf());
}

TEST_F(HouseAds, FullWidthBannersSpanTheScreen) {
  ads.showBanner(cc::BannerPosition::Bottom, cc::BannerSize::Adaptive);
  engine.runFrames(1);
  const cc::Rect r = view()->banner->getComponent<cc::RectTransform>()->screenRect();
  EXPECT_NEAR(r.width(), 1280.0f, 0.5f);
  EXPECT_NEAR(r.max.y, 720.0f, 0.5f);
}

TEST_F(HouseAds, RewardedCountdownRunsInRealTimeAndTheCloseButtonEndsIt) {
  bool rewarded = false;
  ads.showRewardedVideo([&](bool r) { rewarded = r; });
  cc::Time::setTimeScale(0.0f);  // a paused game does not hold the countdown
  // 66 frames of 1/60 second are 1.1 seconds, which leaves 1.9 of the 3 seconds, shown as 2. The
  // 120 frames further down add 2 seconds and take the countdown past its end.
  engine.runFrames(66);
  ASSERT_TRUE(view()->rewarded->activeInHierarchy());
  EXPECT_NEAR(ads.countdown(), 1.9f, 0.02f);
  EXPECT_EQ(view()->countdownText->text, "Reward in 2");
  engine.runFrames(120);
  EXPECT_EQ(view()->countdownText->text, "Reward earned!");
  // The press closes the ad, but the view hides its panel only when it next looks at the service,
  // hence the extra frame.
  ASSERT_TRUE(view()->rewardedClose->press());
  engine.runFrames(1);
  EXPECT_TRUE(rewarded);
  EXPECT_FALSE(view()->rewarded->activeSelf());
  // The time scale is static, so it is put back for later tests.
  cc::Time::setTimeScale(1.0f);
}

TEST_F(HouseAds, InterstitialCoversTheScreenUntilClosed) {
  int closed = 0;
  ads.showInterstitial([&] { ++closed; });
  engine.runFrames(1);
  // The pointer is used again after the ad has closed: the panel is deactivated and not destroyed.
  cc::GameObject* full = view()->interstitial.get();
  ASSERT_TRUE(full->activeInHierarchy());
  const cc::Rect r = full->getComponent<cc::RectTransform>()->screenRect();
  EXPECT_NEAR(r.width(), 1280.0f, 0.5f);
  EXPECT_NEAR(r.height(), 720.0f, 0.5f);
  EXPECT_TRUE(view()->interstitialClose->press());
  engine.runFrames(1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(full->activeSelf());
}

TEST_F(HouseAds, OneOverlayThatOutlivesSceneLoads) {
  engine.scenes().add("A", [](cc::Engine&) {});
  engine.scenes().add("B", [](cc::Engine&) {});
  engine.scenes().load("A");
  engine.runFrames(1);
  // Both placements are requested while scene A is up and must still be drawn after B has replaced
  // it, by a single view that was not created a second time.
  ads.showMRec(cc::BannerPosition::Center);
  ads.showBanner(cc::BannerPosition::Top, cc::BannerSize::Banner);
  engine.scenes().load("B");
  engine.runFrames(2);
  EXPECT_EQ(engine.findObjectsOfType<cc::HouseAdView>(true).size(), 1u);
  EXPECT_TRUE(view()->mrec->activeInHierarchy());
  EXPECT_TRUE(view()->gameObject().isPersistent());
}

}  // namespace
