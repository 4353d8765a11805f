#pragma once
// A full-screen ad shown when the button on the same object is pressed (onButtonClick), or
// whenever the object becomes active (onEnable). The click listener exists only while the
// object is active.
#include "ads/AdPlacement.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"

class ShowInterstitialAd : public AdPlacement {
 public:
  bool onButtonClick = false;    // show the ad when the button on this object is pressed
  bool onEnable = false;         // show the ad whenever the object becomes active
  cc::Ref<cc::Button> _btnComp;  // the button on this object, found when it is created

  ShowInterstitialAd();  // named operation "ShowAd"

  void ShowAd();  // an interstitial, without waiting for it to close

  void onCreate() override;

 private:
  void activated() override;
  void deactivated() override;
};
