/*
 * Checks the scene components that turn activation and button presses into ad service calls. A
 * typical test lays out an inactive object, sets the component's fields, then activates, presses,
 * deactivates or destroys it and reads the service's call log and the button's listener counts.
 * Fields are set while the object is hidden because activation acts on them. Run-time listeners
 * and those wired in the scene are counted separately, since the components may remove only what
 * they added themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/InitAds.h"
#include "ads/ShowBannerAd.h"
#include "ads/ShowInterstitialAd.h"
#include "ads/ShowMRecAd.h"
#include "ads/ShowRewardAd.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace {

using cc::AdService;
using Call = AdService::Call;

// The whole log as text, so a test can check which calls were made, with what arguments and in
// what order.
std::vector<std::string> described(const AdService& ads) {
  std::vector<std::string> out;
  for (const auto& r : ads.calls()) out.push_back(AdService::describe(r));
  return out;
}

// A scene of one object per test, with its own ad service installed.
class Placements : public ::testing::Test {
 protected:
  // Service and scope are declared before the engine and so destroyed after it: objects torn down
  // with the engine still find this service installed.
  AdService ads;
  AdService::Scope scope{ads};
  cc::Engine engine;

  // An object laid out hidden, as a scene would, so the test decides when it becomes active.
  template <class T>
  T* hiddenWith(bool withButton, cc::GameObject** out = nullptr) {
    // Set inside the layout callback, which has run by the time layout() returns. The component
    // belongs to its object, so the caller must not delete it.
    T* placement = nullptr;
    engine.layout([&] {
      cc::GameObject* go = engine.create("Placement");
      // The button is added before the placement, so it is already on the object when the
      // placement arrives.
      if (withButton) go->addComponent<cc::Button>();
      placement = go->addComponent<T>();
      // Done inside the layout, so activation has not yet acted on the fields and the test can
      // still change them.
      go->setActive(false);
      if (out) *out = go;
    });
    return placement;
  }
};

TEST_F(Placements, BannerAndRectangleAreUpExactlyWhileTheirObjectIsActive) {
  auto* banner = hiddenWith<ShowBannerAd>(false);
  // Set before activation, since these values must turn up in the logged showBanner call.
  banner->bannerPosition = cc::BannerPosition::Bottom;
  banner->bannerType = cc::BannerSize::Smart;
  auto* mrec = hiddenWith<ShowMRecAd>(false);

  banner->gameObject().setActive(true);
  mrec->gameObject().setActive(true);
  EXPECT_TRUE(ads.banner().shown);
  EXPECT_TRUE(ads.mrec().shown);
  // Two ways of going away: the banner's object is deactivated, the rectangle's is destroyed while
  // active. The frame lets the destruction finish.
  banner->gameObject().setActive(false);
  engine.destroy(&mrec->gameObject());
  engine.runFrames(1);
  EXPECT_FALSE(ads.banner().shown);
  EXPECT_FALSE(ads.mrec().shown);
  // Destroying an active object deactivates it first, and both take the rectangle down.
  EXPECT_EQ(described(ads), (std::vector<std::string>{"showBanner(Bottom, Smart)", "showMRec(BottomLeft)",
                                                      "hideBanner()", "hideMRec()", "hideMRec()"}));
}

TEST_F(Placements, DefaultsOfTheSettings) {
  // Made directly, without a game object, because only the initial field values are read.
  ShowBannerAd banner;
  EXPECT_TRUE(banner.onEnable);
  EXPECT_EQ(banner.bannerPosition, cc::BannerPosition::Top);
  EXPECT_EQ(banner.bannerType, cc::BannerSize::Banner);
  ShowMRecAd mrec;
  EXPECT_TRUE(mrec.onEnable);
  EXPECT_EQ(mrec.bannerPosition, cc::BannerPosition::BottomLeft);
  ShowInterstitialAd interstitial;
  EXPECT_FALSE(interstitial.onButtonClick);
  EXPECT_FALSE(interstitial.onEnable);
  ShowRewardAd reward;
  EXPECT_TRUE(reward.onButtonClick);
  // The stored values of the enumerations are part of the saved scene settings.
  EXPECT_EQ(static_cast<int>(cc::BannerPosition::Custom), 6);
  EXPECT_EQ(static_cast<int>(cc::BannerPosition::TopRight), 9);
  EXPECT_EQ(static_cast<int>(cc::BannerSize::Adaptive), 4);
  EXPECT_EQ(static_cast<int>(cc::BannerSize::Smart), 9);
}

TEST_F(Placements, DeactivatingABannerWhoseOnEnableIsClearStillHidesIt) {
  struct Case {
    const char* name;
    bool banner;  // else the medium rectangle
  };
  for (const Case c : {Case{"banner", true}, Case{"medium rectangle", false}}) {
    SCOPED_TRACE(c.name);
    // Both cases share one service, so the first case's calls must go before the check for an
    // empty log.
    ads.clearCalls();
    cc::GameObject* go = nullptr;
    if (c.banner) {
      hiddenWith<ShowBannerAd>(false, &go)->onEnable = false;
    } else {
      hiddenWith<ShowMRecAd>(false, &go)->onEnable = false;
    }
    go->setActive(true);
    EXPECT_TRUE(ads.calls().empty()) << "nothing is shown on activation";
    if (c.banner) {
      go->getComponent<ShowBannerAd>()->ShowAd();  // shown by a button instead
    } else {
      go->getComponent<ShowMRecAd>()->ShowAd();
    }
    go->setActive(false);
    // Hiding does not depend on onEnable: an ad shown later through ShowAd() would otherwise stay
    // up after its object is gone from the screen.
    EXPECT_EQ(ads.count(c.banner ? Call::HideBanner : Call::HideMRec), 1u);
    EXPECT_FALSE(c.banner ? ads.banner().shown : ads.mrec().shown);
  }
}

TEST_F(Placements, InterstitialWithBothFlagsListensAndShowsAtOnce) {
  cc::GameObject* go = nullptr;
  auto* ad = hiddenWith<ShowInterstitialAd>(true, &go);
  ad->onButtonClick = true;
  ad->onEnable = true;
  auto* button = go->getComponent<cc::Button>();
  int sceneWired = 0;
  // A persistent listener, as a scene would wire it. It is not part of listenerCount(), which
  // counts the run-time ones.
  button->onClick.addPersistentListener([&] { ++sceneWired; });

  go->setActive(true);
  EXPECT_EQ(ad->_btnComp.get(), button);
  // One activation does both jobs: it hooks the button and asks for the first ad.
  EXPECT_EQ(button->onClick.listenerCount(), 1u);
  EXPECT_EQ(ads.count(Call::ShowInterstitial), 1u);
  EXPECT_EQ(ads.fullScreen(), AdService::FullScreen::Interstitial);

  // Closed first, because the service shows one full-screen ad at a time. The press then makes the
  // second request.
  ads.closeFullScreen();
  ASSERT_TRUE(button->press());
  EXPECT_EQ(ads.count(Call::ShowInterstitial), 2u);
  EXPECT_EQ(sceneWired, 1);

  go->setActive(false);
  EXPECT_EQ(button->onClick.listenerCount(), 0u);
  EXPECT_EQ(button->onClick.persistentListenerCount(), 1u) << "the scene's own wiring stays";
}

TEST_F(Placements, InterstitialWithoutAButtonShowsOnActivationOnly) {
  auto* ad = hiddenWith<ShowInterstitialAd>(false);
  // Without a button this flag has nothing to listen to, so the single request below comes from
  // onEnable.
  ad->onButtonClick = true;
  ad->onEnable = true;
  ad->gameObject().setActive(true);
  EXPECT_FALSE(ad->_btnComp);
  EXPECT_EQ(ads.count(Call::ShowInterstitial), 1u);
  ad->gameObject().setActive(false);  // no button: nothing to unhook, nothing breaks
}

TEST_F(Placements, RewardIsGrantedAtThePressBeforeTheAdWhateverIsAvailable) {
  struct Case {
    bool videoAvailable;
    const char* adAskedFor;
  };
  for (const Case c : {Case{false, "showRewardedInterstitial()"}, Case{true, "showRewardedVideo()"}}) {
    SCOPED_TRACE(c.adAskedFor);
    ads.setRewardedVideoAvailable(c.videoAvailable);
    ads.clearCalls();
    // The first case leaves its rewarded interstitial up, which would block the video of the
    // second. Closing is not logged, so the log stays empty.
    if (ads.fullScreen() != AdService::FullScreen::None) ads.closeFullScreen();
    cc::GameObject* go = nullptr;
    auto* reward = hiddenWith<ShowRewardAd>(true, &go);
    std::vector<std::string> atReward;
    // Copies the log at the moment the reward is given. Reading it after the press could not show
    // whether the reward came before or after the ad request.
    reward->AfterRewardAd.addPersistentListener([&] { atReward = described(ads); });
    go->setActive(true);
    ASSERT_TRUE(go->getComponent<cc::Button>()->press());

    EXPECT_EQ(atReward, std::vector<std::string>{"isRewardedVideoAvailable()"})
        << "the reward comes after the availability check and before any ad";
    // After the press the log has grown by one entry, the ad that fits the availability: the video
    // if there is one, else the interstitial.
    EXPECT_EQ(described(ads), (std::vector<std::string>{"isRewardedVideoAvailable()", c.adAskedFor}));
  }
}

TEST_F(Placements, RepeatedActivationLeavesOneRunTimeListener) {
  cc::GameObject* go = nullptr;
  auto* reward = hiddenWith<ShowRewardAd>(true, &go);
  int rewards = 0;
  reward->AfterRewardAd.addPersistentListener([&] { ++rewards; });
  auto* button = go->getComponent<cc::Button>();
  // If deactivation left a listener behind, the count would climb with each round and one press
  // would pay several times.
  for (int i = 0; i < 5; ++i) {
    go->setActive(true);
    EXPECT_EQ(button->onClick.listenerCount(), 1u);
    go->setActive(false);
    EXPECT_EQ(button->onClick.listenerCount(), 0u);
  }
  go->setActive(true);
  button->press();
  EXPECT_EQ(rewards, 1) << "one press, one reward";

  // The same for an interstitial button.
  cc::GameObject* other = nullptr;
  // The flag has to be set here because it is off by default on this component, unlike on
  // ShowRewardAd.
  hiddenWith<ShowInterstitialAd>(true, &other)->onButtonClick = true;
  auto* otherButton = other->getComponent<cc::Button>();
  for (int i = 0; i < 5; ++i) {
    other->setActive(true);
    other->setActive(false);
  }
  // The sixth activation, with still just one listener.
  other->setActive(true);
  EXPECT_EQ(otherButton->onClick.listenerCount(), 1u);
}

TEST_F(Placements, RewardButtonWithOnButtonClickClearIsLeftAlone) {
  cc::GameObject* go = nullptr;
  auto* reward = hiddenWith<ShowRewardAd>(true, &go);
  // With the flag clear the component adds no listener, so on deactivation it must not remove any
  // either.
  reward->onButtonClick = false;
  go->setActive(true);
  auto* button = go->getComponent<cc::Button>();
  EXPECT_EQ(button->onClick.listenerCount(), 0u);
  button->onClick.addListener([] {});  // someone else's run-time listener
  go->setActive(false);
  EXPECT_EQ(button->onClick.listenerCount(), 1u);
}

TEST_F(Placements, InitAdsStartsTheServiceOnceWhenItsObjectStarts) {
  engine.create("Ads")->addComponent<InitAds>();
  // Adding the component is not enough; the service starts once frames run, and three frames still
  // give a single call.
  EXPECT_FALSE(ads.isInitialized());
  engine.runFrames(3);
  EXPECT_TRUE(ads.isInitialized());
  EXPECT_EQ(ads.count(Call::Initialize), 1u);
}

TEST_F(Placements, ACopiedTemplateFindsItsOwnButton) {
  cc::GameObject* original = nullptr;
  // No flag is set, since onButtonClick is on by default for this component.
  hiddenWith<ShowRewardAd>(true, &original);
  // The copy comes up active although its original is hidden, so it has already hooked a button by
  // the next line.
  cc::GameObject* copy = engine.instantiate(*original);
  auto* reward = copy->getComponent<ShowRewardAd>();
  // If the reference were copied as it stands, the copy would listen to the original's button and
  // its own would do nothing.
  EXPECT_EQ(reward->_btnComp.get(), copy->getComponent<cc::Button>());
  EXPECT_EQ(copy->getComponent<cc::Button>()->onClick.listenerCount(), 1u);
  EXPECT_EQ(original->getComponent<cc::Button>()->onClick.listenerCount(), 0u);
}

}  // namespace
