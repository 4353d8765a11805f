/*
 * Keeps the state of the game's ads and the log of requests for them, while HouseAdView is only
 * made to exist from here. Each request is recorded first, then changes a placement or claims the
 * single full-screen slot. The handler of an accepted full-screen ad is held until
 * closeFullScreen, which decides from the countdown run down by advance whether a reward is due. A
 * refused request gets its handler called at once.
 */
#include "platform/ads/AdService.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/ads/HouseAdView.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace cc {
AdService::AdService(AdSettings settings) : settings_(settings) {}

AdService::~AdService() = default;

// The observer is given the local copy, not the element in calls_, so its argument stays valid if
// it clears the list or makes another call that regrows it.
void AdService::record(Call call, BannerPosition position, BannerSize size) {
  const Record r{call, position, size};
  calls_.push_back(r);
  if (observer) observer(r);
}

std::size_t AdService::count(Call call) const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [&](const Record& r) { return r.call == call; }));
}

std::string AdService::describe(const Record& r) {
  switch (r.call) {
    case Call::Initialize: return "initialize()";
    case Call::ShowBanner:
      return "showBanner(" + std::string(toString(r.position)) + ", " + std::string(toString(r.size)) + ")";
    case Call::HideBanner: return "hideBanner()";
    case Call::ShowMRec: return "showMRec(" + std::string(toString(r.position)) + ")";
    case Call::HideMRec: return "hideMRec()";
    case Call::ShowInterstitial: return "showInterstitial()";
    case Call::IsRewardedVideoAvailable: return "isRewardedVideoAvailable()";
    case Call::ShowRewardedVideo: return "showRewardedVideo()";
    case Call::ShowRewardedInterstitial: return "showRewardedInterstitial()";
  }
  return "?";
}

void AdService::initialize(Completion done) {
  record(Call::Initialize);
  initialized_ = true;
  if (done) done();
}

void AdService::showBanner(BannerPosition position, BannerSize size) {
  record(Call::ShowBanner, position, size);
  banner_ = Placement{true, position, size};
  showView();
}

void AdService::hideBanner() {
  record(Call::HideBanner);
  banner_.shown = false;
}

void AdService::showMRec(BannerPosition position) {
  record(Call::ShowMRec, position, BannerSize::MediumRectangle);
  mrec_ = Placement{true, position, BannerSize::MediumRectangle};
  showView();
}

void AdService::hideMRec() {
  record(Call::HideMRec);
  mrec_.shown = false;
}

bool AdService::openFullScreen(FullScreen kind) {
  if (fullScreen_ != FullScreen::None) {
    Log::line("ad service: a full-screen ad is already showing; request refused");
    return false;
  }
  fullScreen_ = kind;
  countdown_ = kind == FullScreen::Interstitial ? 0.0f : settings_.rewardedSeconds;
  showView();
  return true;
}

void AdService::showInterstitial(Completion closed) {
  record(Call::ShowInterstitial);
  if (!openFullScreen(FullScreen::Interstitial)) {
    if (closed) closed();
    return;
  }
  // Stored only once the slot is claimed, so a refused request cannot replace the handler of the
  // ad on screen.
  closed_ = std::move(closed);
}

bool AdService::isRewardedVideoAvailable() {
  record(Call::IsRewardedVideoAvailable);
  return settings_.rewardedVideoAvailable;
}

void AdService::showRewardedVideo(RewardCompletion done) {
  record(Call::ShowRewardedVideo);
  // Reads the setting directly, since isRewardedVideoAvailable() would add a record of its own.
  // Availability is tested first, so an unavailable video never claims the slot.
  if (!settings_.rewardedVideoAvailable || !openFullScreen(FullScreen::RewardedVideo)) {
    if (done) done(false);
    return;
  }
  rewardDone_ = std::move(done);
}

void AdService::showRewardedInterstitial(RewardCompletion done) {
  record(Call::ShowRewardedInterstitial);
  if (!openFullScreen(FullScreen::RewardedInterstitial)) {
    if (done) done(false);
    return;
  }
  rewardDone_ = std::move(done);
}

void AdService::advance(float realSeconds) {
  if (fullScreen_ == FullScreen::None || fullScreen_ == FullScreen::Interstitial) return;
  // Negative time counts as zero, and the result stops at zero: 2 s left and a step of 3 s gives
  // 0, not -1.
  countdown_ = std::max(0.0f, countdown_ - std::max(0.0f, realSeconds));
}

void AdService::closeFullScreen() {
  if (fullScreen_ == FullScreen::None) return;
  // Must be worked out before the reset below, after which even an ad closed with 2 s left would
  // pass both tests.
  const bool rewarded = fullScreen_ != FullScreen::Interstitial && countdown_ <= 0.0f;
  // Take the handlers first: they may show another ad.
  Completion closed = std::exchange(closed_, {});
  RewardCompletion done = std::exchange(rewardDone_, {});
  // The slot is freed before the handlers run, so openFullScreen accepts an ad requested from
  // inside one.
  fullScreen_ = FullScreen::None;
  countdown_ = 0.0f;
  if (closed) closed();
  if (done) done(rewarded);
}

void AdService::showView() {
  if (Engine* engine = Engine::current()) HouseAdView::ensure(*engine);
}

}  // namespace cc
