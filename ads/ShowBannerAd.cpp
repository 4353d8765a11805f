/*
 * Shows the ad service's banner on activation, hides it on deactivation or destruction, and offers
 * both steps as operations callable by name.
 */
#include "ads/ShowBannerAd.h"

#include "platform/ads/AdService.h"

ShowBannerAd::ShowBannerAd() {
  expose("ShowAd", &ShowBannerAd::ShowAd);
  expose("HideAd", &ShowBannerAd::HideAd);
}

void ShowBannerAd::ShowAd() { cc::AdService::current().showBanner(bannerPosition, bannerType); }

void ShowBannerAd::HideAd() { cc::AdService::current().hideBanner(); }

void ShowBannerAd::activated() {
  if (onEnable) ShowAd();
}

void ShowBannerAd::deactivated() { HideAd(); }

void ShowBannerAd::onDestroy() { HideAd(); }
