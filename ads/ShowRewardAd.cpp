/*
 * Invokes the reward event, then asks the ad service for a rewarded ad, on a button click or by
 * name. Activation alone shows no ad.
 */
#include "ads/ShowRewardAd.h"

#include "platform/ads/AdService.h"
#include "platform/core/GameObject.h"

ShowRewardAd::ShowRewardAd() {
  expose("ShowAd", &ShowRewardAd::ShowAd);
  expose("ShowAfterRewardAdEvent", &ShowRewardAd::ShowAfterRewardAdEvent);
}

void ShowRewardAd::ShowAd() {
  cc::AdService& ads = cc::AdService::current();
  // Availability is read before the event's listeners run, so nothing they do changes which kind
  // of ad is chosen.
  const bool video = ads.isRewardedVideoAvailable();
  ShowAfterRewardAdEvent();
  if (video) {
    ads.showRewardedVideo();
  } else {
    ads.showRewardedInterstitial();
  }
}

void ShowRewardAd::ShowAfterRewardAdEvent() { AfterRewardAd.invoke(); }

void ShowRewardAd::onCreate() { _btnComp = gameObject().getComponent<cc::Button>(); }

void ShowRewardAd::activated() {
  if (_btnComp && onButtonClick)
    _btnComp->onClick.addListener([self = cc::Ref<ShowRewardAd>(this)] {
      if (self) self->ShowAd();
    });
}

void ShowRewardAd::deactivated() {
  if (_btnComp && onButtonClick) _btnComp->onClick.removeAllListeners();
}
