#pragma once
// A medium rectangle that is on screen while its object is active; hiding or destroying the
// object always takes it down.
#include "ads/AdPlacement.h"
#include "platform/ads/AdTypes.h"

class ShowMRecAd : public AdPlacement {
 public:
  bool onEnable = true;  // show the rectangle whenever the object becomes active
  cc::BannerPosition bannerPosition = cc::BannerPosition::BottomLeft;

  ShowMRecAd();  // named operations "ShowAd", "HideAd"

  void ShowAd();  // the rectangle at bannerPosition
  void HideAd();

  void onDestroy() override;

 private:
  void activated() override;
  void deactivated() override;
};
