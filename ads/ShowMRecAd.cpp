/*
 * Shows the ad service's medium rectangle on activation, hides it on deactivation or destruction,
 * and offers both steps as operations callable by name.
 */
#include "ads/ShowMRecAd.h"

#include "platform/ads/AdService.h"

ShowMRecAd::ShowMRecAd() {
  expose("ShowAd", &ShowMRecAd::ShowAd);
  expose("HideAd", &ShowMRecAd::HideAd);
}

void ShowMRecAd::ShowAd() { cc::AdService::current().showMRec(bannerPosition); }

void ShowMRecAd::HideAd() { cc::AdService::current().hideMRec(); }

void ShowMRecAd::activated() {
  if (onEnable) ShowAd();
}

void ShowMRecAd::deactivated() { HideAd(); }

void ShowMRecAd::onDestroy() { HideAd(); }
