/*
 * Requests an interstitial from the ad service on activation, on a button click or by name.
 */
#include "ads/ShowInterstitialAd.h"

#include "platform/ads/AdService.h"
#include "platform/core/GameObject.h"

ShowInterstitialAd::ShowInterstitialAd() { expose("ShowAd", &ShowInterstitialAd::ShowAd); }

void ShowInterstitialAd::ShowAd() { cc::AdService::current().showInterstitial(); }

void ShowInterstitialAd::onCreate() { _btnComp = gameObject().getComponent<cc::Button>(); }

void ShowInterstitialAd::activated() {
  // onCreate must have run by now: until then _btnComp is empty and no click listener is added.
  if (_btnComp && onButtonClick)
    _btnComp->onClick.addListener([self = cc::Ref<ShowInterstitialAd>(this)] {
      if (self) self->ShowAd();
    });
  if (onEnable) ShowAd();
}

void ShowInterstitialAd::deactivated() {
  // Run-time listeners only: what the scene wired to the button stays.
  if (_btnComp && onButtonClick) _btnComp->onClick.removeAllListeners();
}
