#pragma once
// The house ads on screen: a canvas above every other one, kept across scenes, that shows what
// the installed AdService has up (AdService::current()): the banner strip, the medium
// rectangle, and the full-screen interstitial or rewarded ad with its close button. It also
// runs a rewarded ad's countdown, in real time, so it counts down while the game is paused.
//
// Nothing here pauses the game: a full-screen ad covers the screen and takes its presses until
// the player closes it, while the game goes on underneath.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace cc {

class Engine;
class GameObject;
class Image;
class RectTransform;
class Text;
class Button;

class HouseAdView : public Component {
 public:
  static constexpr int kSortOrder = 1000;  // above every screen's canvas
  static constexpr const char* kObjectName = "HouseAds";

  // The view of the running engine, made (and kept across scenes) if it has none yet.
  static HouseAdView& ensure(Engine& engine);

  Ref<GameObject> banner, mrec, interstitial, rewarded;
  Ref<Text> countdownText;
  Ref<Button> interstitialClose, rewardedClose;

  void onCreate() override;
  void onLateUpdate() override;

  void sync();  // brings the placements in line with the service now

 private:
  void placeBanner();
  void placeMRec();
};

}  // namespace cc
