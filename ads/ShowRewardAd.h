#pragma once
// A button that grants a reward and shows a rewarded ad. The reward (AfterRewardAd, wired in
// the scene) is granted at the press, before any ad and whatever becomes of it; then a
// rewarded video is shown if one is available, else a rewarded interstitial.
#include "ads/AdPlacement.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvent.h"

class ShowRewardAd : public AdPlacement {
 public:
  bool onButtonClick = true;     // show the ad when the button on this object is pressed
  cc::Ref<cc::Button> _btnComp;  // the button on this object, found when it is created
  cc::UiEvent<> AfterRewardAd;   // the reward

  ShowRewardAd();  // named operations "ShowAd", "ShowAfterRewardAdEvent"

  void ShowAd();
  void ShowAfterRewardAdEvent();  // fires AfterRewardAd

  void onCreate() override;

 private:
  void activated() override;
  void deactivated() override;
};
