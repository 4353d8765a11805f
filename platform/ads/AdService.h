#pragma once
// The ad service: banners, a medium rectangle, interstitials and rewarded ads.
//
// This is a house-ad service with no network. Its placements are drawn in the game's own UI by
// HouseAdView (a persistent overlay made in the running engine the first time something is
// shown): a banner strip at the asked position and size, a medium rectangle, a full-screen
// interstitial with a close button, and a rewarded ad with a countdown and a close button.
// Nothing here blocks: every call returns at once, and the game keeps running under a
// full-screen ad. A completion handler, when given, runs when the player closes the ad.
//
// Every call is recorded in order (calls()), so tests can check what a screen asked for.
//
// One service is installed at start (install or Scope) and reached through instance(). With
// none installed, instance() gives a built-in one with default settings and logs that once.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdSettings.h"
#include "platform/ads/AdTypes.h"
#include "platform/core/Installable.h"

namespace cc {

class AdService : public Installable<AdService> {
 public:
  static constexpr const char* kServiceName = "ad service";
  enum class Call {
    Initialize,
    ShowBanner,
    HideBanner,
    ShowMRec,
    HideMRec,
    ShowInterstitial,
    IsRewardedVideoAvailable,
    ShowRewardedVideo,
    ShowRewardedInterstitial,
  };
  struct Record {
    Call call;
    BannerPosition position = BannerPosition::Top;  // banner and medium rectangle calls
    BannerSize size = BannerSize::Banner;           // banner calls
  };
  enum class FullScreen { None, Interstitial, RewardedVideo, RewardedInterstitial };
  struct Placement {
    bool shown = false;
    BannerPosition position = BannerPosition::Top;
    BannerSize size = BannerSize::Banner;
  };

  using Completion = std::function<void()>;
  using RewardCompletion = std::function<void(bool rewarded)>;  // true when watched to the end

  explicit AdService(AdSettings settings = {});
  ~AdService();  // uninstalls itself if installed
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  // The calls screens make.
  void initialize(Completion done = {});                      // done runs at once: there is nothing to fetch
  void showBanner(BannerPosition position, BannerSize size);  // replaces a banner on screen
  void hideBanner();
  void showMRec(BannerPosition position);
  void hideMRec();
  void showInterstitial(Completion closed = {});
  bool isRewardedVideoAvailable();  // the configured availability
  // Shows a rewarded video when one is available; otherwise shows nothing and done(false)
  // runs at once.
  void showRewardedVideo(RewardCompletion done = {});
  void showRewardedInterstitial(RewardCompletion done = {});
  // A full-screen request while another full-screen ad is up is refused: its handler runs at
  // once (rewarded false) and the ad on screen stays.

  // What the placements show, for the overlay and for tests.
  bool isInitialized() const { return initialized_; }
  const Placement& banner() const { return banner_; }
  const Placement& mrec() const { return mrec_; }
  FullScreen fullScreen() const { return fullScreen_; }
  float countdown() const { return countdown_; }  // seconds left before a rewarded ad pays
  void closeFullScreen();                         // the close button: its handler runs, then it is gone
  void advance(float realSeconds);                // runs a rewarded ad's countdown (real time, not game time)

  const AdSettings& settings() const { return settings_; }
  void setRewardedVideoAvailable(bool available) { settings_.rewardedVideoAvailable = available; }

  // The record of calls.
  const std::vector<Record>& calls() const { return calls_; }
  std::size_t count(Call call) const;
  void clearCalls() { calls_.clear(); }
  // Called with each call as it is made, before the service acts on it; for tests that check
  // what the game had done by then.
  std::function<void(const Record&)> observer;
  static std::string describe(const Record& record);  // "showBanner(Top, Banner)", ...

 private:
  void record(Call call, BannerPosition position = BannerPosition::Top, BannerSize size = BannerSize::Banner);
  bool openFullScreen(FullScreen kind);  // false when one is already up
  void showView();                       // makes sure the overlay exists in the running engine

  AdSettings settings_;
  bool initialized_ = false;
  Placement banner_;
  Placement mrec_;
  FullScreen fullScreen_ = FullScreen::None;
  float countdown_ = 0.0f;
  Completion closed_;
  RewardCompletion rewardDone_;
  std::vector<Record> calls_;
};

}  // namespace cc
