#pragma once
// A banner that is on screen while its object is active. Hiding or destroying the object
// always takes the banner down, even when onEnable is clear and the banner came from ShowAd.
#include "ads/AdPlacement.h"
#include "platform/ads/AdTypes.h"

class ShowBannerAd : public AdPlacement {
 public:
  bool onEnable = true;  // show the banner whenever the object becomes active
  cc::BannerPosition bannerPosition = cc::BannerPosition::Top;
  cc::BannerSize bannerType = cc::BannerSize::Banner;

  ShowBannerAd();  // named operations "ShowAd", "HideAd"

  void ShowAd();  // the banner at bannerPosition, of size bannerType
  void HideAd();

  void onDestroy() override;

 private:
  void activated() override;
  void deactivated() override;
};
