/*
 * Exercises the ad service by driving it through its public calls and reading its state back; no
 * view or engine is created. Showing a full-screen ad makes it the current one, advance() runs
 * down the countdown of a rewarded ad, and closeFullScreen() ends the ad and calls the handler
 * given when it was shown. A request that cannot be met is answered at once instead, with false.
 * The last two tests cover the settings read from JSON: the values, the defaults, and the errors
 * for bad input.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/app/Config.h"

namespace {

using cc::AdService;
using cc::BannerPosition;
using cc::BannerSize;
using FullScreen = AdService::FullScreen;

// Turns the service's call log into text, so that a single vector comparison checks the order, the
// arguments and the absence of extra calls together.
std::vector<std::string> described(const AdService& ads) {
  std::vector<std::string> out;
  for (const auto& r : ads.calls()) out.push_back(AdService::describe(r));
  return out;
}

TEST(AdService, RecordsEveryCallInOrderAndTracksThePlacements) {
  AdService ads;
  ads.initialize();
  ads.showBanner(BannerPosition::Top, BannerSize::Leaderboard);
  ads.showMRec(BannerPosition::BottomLeft);
  EXPECT_TRUE(ads.banner().shown);
  EXPECT_EQ(ads.banner().size, BannerSize::Leaderboard);
  EXPECT_TRUE(ads.mrec().shown);
  EXPECT_EQ(ads.mrec().position, BannerPosition::BottomLeft);
  ads.hideBanner();
  ads.hideMRec();
  EXPECT_FALSE(ads.banner().shown);
  EXPECT_FALSE(ads.mrec().shown);
  // The result is not needed here: the query is made because it must appear in the log as well,
  // after the calls that change something.
  ads.isRewardedVideoAvailable();

  EXPECT_EQ(described(ads),
            (std::vector<std::string>{"initialize()", "showBanner(Top, Leaderboard)", "showMRec(BottomLeft)",
                                      "hideBanner()", "hideMRec()", "isRewardedVideoAvailable()"}));
  EXPECT_TRUE(ads.isInitialized());
  EXPECT_EQ(ads.count(AdService::Call::HideBanner), 1u);
}

TEST(AdService, InitializeCompletesAtOnce) {
  AdService ads;
  bool done = false;
  ads.initialize([&] { done = true; });
  EXPECT_TRUE(done);
}

// Every case starts from a 5 second countdown. Watching 5.0 seconds brings it to zero and pays,
// while 4.9 leaves 0.1 and does not. The same rule is checked for both kinds of rewarded ad.
TEST(AdService, RewardedAdPaysOnlyWhenItsCountdownRanOut) {
  struct Case {
    const char* name;
    bool video;     // showRewardedVideo, else showRewardedInterstitial
    float watched;  // real seconds before the close button is pressed
    bool rewarded;
  };
  const Case cases[] = {
      {"video watched to the end", true, 5.0f, true},
      {"video closed early", true, 4.9f, false},
      {"rewarded interstitial watched", false, 6.0f, true},
      {"rewarded interstitial closed at once", false, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdService ads(cc::AdSettings{.rewardedVideoAvailable = true, .rewardedSeconds = 5.0f});
    int calls = 0;
    bool rewarded = false;
    // Counting the calls as well as keeping the result catches a handler that is never called or
    // is called twice, which the flag alone would not show.
    auto done = [&](bool r) { ++calls, rewarded = r; };
    c.video ? ads.showRewardedVideo(done) : ads.showRewardedInterstitial(done);
    EXPECT_EQ(ads.fullScreen(), c.video ? FullScreen::RewardedVideo : FullScreen::RewardedInterstitial);
    EXPECT_FLOAT_EQ(ads.countdown(), 5.0f);
    ads.advance(c.watched);
    EXPECT_EQ(calls, 0) << "nothing is reported before the player closes the ad";
    ads.closeFullScreen();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rewarded, c.rewarded);
    EXPECT_EQ(ads.fullScreen(), FullScreen::None);
  }
}

TEST(AdService, UnavailableVideoShowsNothingAndReportsAtOnce) {
  AdService ads(cc::AdSettings{.rewardedVideoAvailable = false});
  EXPECT_FALSE(ads.isRewardedVideoAvailable());
  int calls = 0;
  // Starts as true, so the check below passes only if the handler really delivered false.
  bool rewarded = true;
  ads.showRewardedVideo([&](bool r) { ++calls, rewarded = r; });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(rewarded);
  EXPECT_EQ(ads.fullScreen(), FullScreen::None);
  // Asked for, even though nothing could be shown.
  EXPECT_EQ(ads.count(AdService::Call::ShowRewardedVideo), 1u);

  // Availability can change while the service is in use. The next request succeeds, and it also
  // shows that the handler may be left out.
  ads.setRewardedVideoAvailable(true);
  ads.showRewardedVideo();
  EXPECT_EQ(ads.fullScreen(), FullScreen::RewardedVideo);
}

TEST(AdService, OneFullScreenAdAtATime) {
  AdService ads;
  int closed = 0;
  ads.showInterstitial([&] { ++closed; });
  bool refusedReported = false;
  // The refused request gets its answer immediately, and the interstitial already showing stays up
  // with its own handler still pending.
  ads.showRewardedVideo([&](bool r) { refusedReported = !r; });
  EXPECT_TRUE(refusedReported);
  EXPECT_EQ(ads.fullScreen(), FullScreen::Interstitial);
  ads.advance(100.0f);  // an interstitial has no countdown
  EXPECT_EQ(closed, 0);
  ads.closeFullScreen();
  EXPECT_EQ(closed, 1);
  ads.closeFullScreen();  // nothing is up: nothing happens
  EXPECT_EQ(closed, 1);
}

TEST(AdService, AHandlerMayShowTheNextAd) {
  AdService ads;
  // The handler runs from inside closeFullScreen(). The closing ad's state must be cleared before
  // the handler is called, or the clearing would wipe out the ad the handler has just shown.
  ads.showInterstitial([&] { ads.showInterstitial(); });
  ads.closeFullScreen();
  EXPECT_EQ(ads.fullScreen(), FullScreen::Interstitial);
  EXPECT_EQ(ads.count(AdService::Call::ShowInterstitial), 2u);
}

TEST(AdSettings, ReadsTheAdsMemberOfTheConfiguration) {
  auto settings = cc::AdSettings::fromConfig(
      nlohmann::json::parse(R"({"ads": {"rewardedVideoAvailable": false, "rewardedSeconds": 2.5}})"), "config.json");
  EXPECT_FALSE(settings.rewardedVideoAvailable);
  EXPECT_FLOAT_EQ(settings.rewardedSeconds, 2.5f);

  // With no "ads" member at all, both settings fall back to their defaults.
  auto defaults = cc::AdSettings::fromConfig(nlohmann::json::parse("{}"), "config.json");
  EXPECT_TRUE(defaults.rewardedVideoAvailable);
  EXPECT_FLOAT_EQ(defaults.rewardedSeconds, 5.0f);
}

TEST(AdSettings, BadValuesNameTheFileAndTheField) {
  struct Case {
    const char* json;
    const char* field;
  };
  // Covers a wrong type at each level (a number is not taken as a bool, nor a string as a number)
  // and a number out of range on either side.
  const Case cases[] = {
      {R"({"ads": true})", "\"ads\""},
      {R"({"ads": {"rewardedVideoAvailable": 1}})", "ads.rewardedVideoAvailable"},
      {R"({"ads": {"rewardedSeconds": "5"}})", "ads.rewardedSeconds"},
      {R"({"ads": {"rewardedSeconds": -1}})", "ads.rewardedSeconds"},
      {R"({"ads": {"rewardedSeconds": 600}})", "ads.rewardedSeconds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      cc::AdSettings::fromConfig(nlohmann::json::parse(c.json), "data/config.json");
      // Reached only if fromConfig() did not throw, so an accepted bad value fails the test.
      ADD_FAILURE() << "accepted";
    } catch (const cc::ConfigError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("data/config.json: "), std::string::npos) << message;
      EXPECT_NE(message.find(c.field), std::string::npos) << message;
    }
  }
}

}  // namespace
