/*
 * Runs MainMenu inside a small hand-built scene and checks what its operations leave behind in the
 * panels, the preferences, the wallet, the sound and the ad service. Stored values that matter to
 * a start are written before launch(), which has the engine build the scene anew; the menu's
 * methods are then called directly. Preferences outlast a launch while the scene's objects do not,
 * so a second launch() plays the part of the next start of the game. The last test leaves the menu
 * aside and follows NeverSleep objects across scene changes.
 */
#include <string>
#include <vector>

#include "ads/ShowBannerAd.h"
#include "frontend/MainMenu.h"
#include "frontend/NeverSleep.h"
#include "platform/store/Prefs.h"
#include "platform/store/Wallet.h"
#include "platform/ui/UiFactory.h"
#include "state/Keys.h"
#include "tests/frontend/Fixture.h"

namespace {

using cc::ui::Place;

// A menu scene as small as it can be: the panels, the two sound buttons (hidden, as the scene
// keeps them), the slider wired to changeVolume, the music and a banner under Banners.
class Menu : public fronttest::FrontendTest {
 protected:
  // Only the recipe for the scene is registered here; build() runs at each load and so sees the
  // fixture's fields as they are at that moment. "Elsewhere" is empty and serves as the place to
  // go when a test has to leave the menu.
  Menu() {
    engine->scenes().add(std::string(sceneNames::MainMenu), [this](cc::Engine& e) { build(e); });
    engine->scenes().add("Elsewhere", [](cc::Engine&) {});
  }

  // Each load comes through here and points menu at the new component, so a pointer to a panel
  // taken before a launch must not be used after it. The component is added before its fields are
  // filled, so MainMenu can rely on them only once build() has returned.
  void build(cc::Engine& e) {
    cc::GameObject* canvas = cc::ui::canvas(e, "Canvas");
    auto panel = [&](const char* name) { return cc::ui::element(e, name, canvas, Place::fill()); };
    cc::GameObject* root = e.create("Menu");
    menu = root->addComponent<MainMenu>();
    menu->music = root->addComponent<cc::AudioSource>();
    menu->links = fronttest::testLinks();
    menu->MenuPanel = panel("MenuPanel");
    menu->ShopPanel = panel("ShopPanel");
    menu->SettingPanel = panel("SettingPanel");
    menu->ExitPanel = panel("ExitPanel");
    menu->ProfilePanel = panel("ProfilePanel");
    menu->CustomizationPanel = panel("CustomizationPanel");
    menu->Tutorial = panel("Tutorial");
    menu->Banners = panel("Banners");
    cc::ui::element(e, "Banner", menu->Banners.get(), Place::fill())->addComponent<ShowBannerAd>();
    // Both buttons are named "Sound" and are told apart only by the fields that hold them. They
    // start hidden, so a visible one later shows that the menu itself turned it on.
    for (auto* button : {&menu->btnon, &menu->btnoff}) {
      *button = &cc::ui::button(e, "Sound", menu->SettingPanel.get(), Place::fill())->gameObject();
      (*button)->setActive(false);
    }
    menu->soundslider = cc::ui::slider(e, "Music", menu->SettingPanel.get(), Place::fill());
    // The method is given as text, so renaming changeVolume means changing this string too.
    menu->soundslider->onValueChanged.addPersistentListener(menu.get(), "changeVolume");
    if (sliderHiddenInScene) menu->soundslider->gameObject().setActive(false);
  }

  void launch() {
    engine->scenes().load(sceneNames::MainMenu);
    engine->runFrames(1);
  }

  cc::Ref<MainMenu> menu;
  // Read by build(), so it has to be set before launch() to have an effect.
  bool sliderHiddenInScene = false;
};

// With FirsttimeMenu missing, a start counts as the first and overwrites the sound settings with
// full volume. The listener is set to 0.3 beforehand so that the 1.0 found afterwards must come
// from the menu.
TEST_F(Menu, FreshInstallShowsTheTutorialAndResetsTheSound) {
  cc::AudioListener::setVolume(0.3f);
  launch();
  EXPECT_TRUE(menu->Tutorial->activeSelf());
  EXPECT_FLOAT_EQ(cc::Prefs::getFloat(keys::music), 1.0f);
  EXPECT_EQ(cc::Prefs::getInt(keys::volume), 1);
  EXPECT_FLOAT_EQ(cc::AudioListener::volume(), 1.0f);
  EXPECT_FLOAT_EQ(menu->music->volume(), 1.0f);
  // The visible button is the one for the opposite state: sound on (volume 1) shows btnoff, sound
  // off shows btnon.
  EXPECT_TRUE(menu->btnoff->activeSelf());
  EXPECT_FALSE(menu->btnon->activeSelf());
  EXPECT_TRUE(menu->soundslider->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(menu->soundslider->value(), 1.0f);
  EXPECT_FALSE(cc::Prefs::hasKey(keys::FirsttimeMenu)) << "only the end of the tutorial writes it";

  // Until the tutorial is finished, every launch is a first one.
  cc::Prefs::setFloat(keys::music, 0.2f);
  // The 0.2 stored just above is lost again, because FirsttimeMenu is still unwritten and this
  // launch also resets music to 1.0.
  launch();
  EXPECT_TRUE(menu->Tutorial->activeSelf());
  EXPECT_FLOAT_EQ(cc::Prefs::getFloat(keys::music), 1.0f);

  menu->Tutorial_end();
  EXPECT_EQ(cc::Prefs::getInt(keys::FirsttimeMenu), 1);
  EXPECT_FALSE(menu->Tutorial->activeSelf());
  launch();
  EXPECT_FALSE(menu->Tutorial->activeSelf());
}

// Once FirsttimeMenu is 1, the stored values are applied and not replaced. The volume key is a
// switch for the whole listener, while the music key is a level for the music source alone: with
// volume 0 and music 0.4 the listener is at 0 but the source still gets 0.4.
TEST_F(Menu, LaterLaunchAppliesTheStoredSound) {
  struct Case {
    int volume;
    bool sliderHiddenInScene;
    float listener;
    bool onShown, offShown, sliderShown;
    // Text the launch must log; it matches the button shown, "on" with btnon and "off" with
    // btnoff.
    const char* logged;
  };
  const Case cases[] = {
      {0, false, 0.0f, true, false, false, "on"},
      {1, false, 1.0f, false, true, true, "off"},
      {1, true, 1.0f, false, true, false, "off"},  // the slider is left as the scene has it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("volume " + std::to_string(c.volume));
    cc::Prefs::setInt(keys::FirsttimeMenu, 1);
    cc::Prefs::setInt(keys::volume, c.volume);
    cc::Prefs::setFloat(keys::music, 0.4f);
    sliderHiddenInScene = c.sliderHiddenInScene;
    // Without this, a line logged in an earlier case could satisfy contains() below.
    log.clear();
    launch();
    EXPECT_FALSE(menu->Tutorial->activeSelf());
    EXPECT_FLOAT_EQ(cc::AudioListener::volume(), c.listener);
    EXPECT_FLOAT_EQ(menu->music->volume(), 0.4f);
    EXPECT_EQ(menu->btnon->activeSelf(), c.onShown);
    EXPECT_EQ(menu->btnoff->activeSelf(), c.offShown);
    EXPECT_EQ(menu->soundslider->gameObject().activeSelf(), c.sliderShown);
    EXPECT_TRUE(log.contains(c.logged));
    // The slider takes the stored level even in the cases where it is hidden.
    EXPECT_FLOAT_EQ(menu->soundslider->value(), 0.4f);
    EXPECT_EQ(cc::Prefs::getInt(keys::volume), c.volume) << "a later launch writes no sound defaults";
  }
}

TEST_F(Menu, OpensOnTheMenuPanelWithTheBannersHeldBackThreeSeconds) {
  // Time scale is global and outlives a scene, so the menu has to set it back to 1 itself; the
  // delay before the banners is checked right after.
  cc::Time::setTimeScale(0.0f);  // left paused by the play scene
  launch();
  EXPECT_FLOAT_EQ(cc::Time::timeScale(), 1.0f);
  EXPECT_TRUE(menu->MenuPanel->activeSelf());
  for (auto* hidden : {&menu->ShopPanel, &menu->SettingPanel, &menu->ExitPanel, &menu->ProfilePanel,
                       &menu->CustomizationPanel, &menu->Banners})
    EXPECT_FALSE((*hidden)->activeSelf()) << (*hidden)->name();

  // The two steps sit on either side of the limit: 2.9 seconds is still too early, and 2.9 + 0.2 =
  // 3.1 is past the three.
  play(2.9f);
  EXPECT_FALSE(menu->Banners->activeSelf());
  EXPECT_FALSE(ads.banner().shown);
  play(0.2f);
  EXPECT_TRUE(menu->Banners->activeSelf());
  EXPECT_TRUE(ads.banner().shown) << "the banner under Banners shows once Banners does";

  engine->scenes().load("Elsewhere");
  engine->runFrames(1);
  EXPECT_FALSE(ads.banner().shown) << "leaving the menu takes its banner down";
}

// Play and Customization replace the menu panel, while Settings and Exit open on top of it and
// leave it active. A name that matches nothing changes none of the panels checked.
TEST_F(Menu, PanelButtons) {
  struct Case {
    const char* name;
    std::vector<const char*> shown, hidden;
  };
  const Case cases[] = {
      {"Play", {"ShopPanel"}, {"MenuPanel"}},
      {"Customization", {"CustomizationPanel"}, {"MenuPanel"}},
      {"Settings", {"SettingPanel", "MenuPanel"}, {}},
      {"Exit", {"ExitPanel", "MenuPanel"}, {}},
      {"play", {"MenuPanel"}, {"ShopPanel"}},  // names match exactly
      {"Nothing", {"MenuPanel"}, {"ShopPanel", "SettingPanel", "ExitPanel", "CustomizationPanel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case, so that a panel opened by one name is not still open for the
    // next.
    launch();
    menu->Panel_Buttons(c.name);
    cc::GameObject* canvas = nullptr;
    // The panels are looked up by the names build() gave them, which lets the table hold plain
    // strings; a panel renamed there must be renamed in the table.
    for (cc::GameObject* root : engine->roots())
      if (root->name() == "Canvas") canvas = root;
    ASSERT_NE(canvas, nullptr);
    for (const char* name : c.shown) EXPECT_TRUE(canvas->transform().find(name)->gameObject().activeSelf()) << name;
    for (const char* name : c.hidden) EXPECT_FALSE(canvas->transform().find(name)->gameObject().activeSelf()) << name;
  }
  EXPECT_FALSE(app.isQuitRequested()) << "\"Exit\" only asks";
  menu->Exit();
  EXPECT_TRUE(app.isQuitRequested());
}

// Panel_Buttons also takes names that open no panel, here the two sound commands. They change the
// listener and the stored switch together, but leave btnon and btnoff as the launch set them.
TEST_F(Menu, SoundSwitchSetsTheGlobalVolumeAndStoresIt) {
  launch();
  menu->Panel_Buttons("Voloff");
  EXPECT_FLOAT_EQ(cc::AudioListener::volume(), 0.0f);
  EXPECT_EQ(cc::Prefs::getInt(keys::volume), 0);
  EXPECT_TRUE(menu->btnoff->activeSelf()) << "the buttons swap by their own wiring";
  menu->Panel_Buttons("Volon");
  EXPECT_FLOAT_EQ(cc::AudioListener::volume(), 1.0f);
  EXPECT_EQ(cc::Prefs::getInt(keys::volume), 1);
}

// Ad(0) adds 1000 coins, Ad(1) adds 1 cash, and other numbers add nothing yet still ask for a
// video. Reading the wallet from inside the ad call is what proves the order: with 250 coins,
// Ad(0) must already show 1250 when the request arrives.
TEST_F(Menu, RewardedBonusIsPaidBeforeTheVideoIsAskedFor) {
  struct Case {
    int ad;
    int coins, cash;  // added
  };
  const Case cases[] = {{0, 1000, 0}, {1, 0, 1}, {2, 0, 0}, {-1, 0, 0}};
  launch();
  for (const Case& c : cases) {
    SCOPED_TRACE("Ad(" + std::to_string(c.ad) + ")");
    // Balances are put back for each case, since they would otherwise add up over the loop.
    cc::Wallet::setFunds(currency::coins, 250);
    cc::Wallet::setFunds(currency::cash, 3);
    // No expected balance is negative, so -1 left here would mean that the request was never seen.
    int coinsAtRequest = -1, cashAtRequest = -1;
    // The observer writes to locals of this pass, so each pass installs its own before it calls
    // Ad.
    ads.observer = [&](const cc::AdService::Record& r) {
      if (r.call != cc::AdService::Call::ShowRewardedVideo) return;
      coinsAtRequest = cc::Wallet::getFunds(currency::coins);
      cashAtRequest = cc::Wallet::getFunds(currency::cash);
    };
    ads.clearCalls();
    menu->Ad(c.ad);
    EXPECT_EQ(ads.count(cc::AdService::Call::ShowRewardedVideo), 1u);
    EXPECT_EQ(coinsAtRequest, 250 + c.coins);
    EXPECT_EQ(cashAtRequest, 3 + c.cash);
    EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 250 + c.coins);
    EXPECT_EQ(cc::Wallet::getFunds(currency::cash), 3 + c.cash);
    // Ends the video, so the next case does not begin with one still open.
    ads.closeFullScreen();
  }
}

// No video can be shown, yet Ad(0) pays its 1000 coins. AfterWatchVideo repeats whichever bonus
// was chosen last, which brings the balance to 2000.
TEST_F(Menu, BonusDoesNotDependOnTheAdService) {
  ads.setRewardedVideoAvailable(false);
  launch();
  cc::Wallet::setFunds(currency::coins, 0);
  menu->Ad(0);
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 1000);
  menu->AfterWatchVideo();  // the bonus of the last Ad call, once more
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 2000);
}

TEST_F(Menu, TheSliderSetsAndStoresTheMusicVolume) {
  launch();
  log.clear();
  // Setting the value fires the listener wired in build(), so changeVolume is reached the same way
  // as by a drag of the handle.
  menu->soundslider->setValue(0.35f);
  EXPECT_FLOAT_EQ(menu->music->volume(), 0.35f);
  EXPECT_FLOAT_EQ(cc::Prefs::getFloat(keys::music), 0.35f);
  EXPECT_TRUE(log.contains("0.35"));

  // Without this the next launch would be a first one and would reset the level to 1.0.
  menu->Tutorial_end();
  launch();
  EXPECT_FLOAT_EQ(menu->soundslider->value(), 0.35f);
  EXPECT_FLOAT_EQ(menu->music->volume(), 0.35f);
}

TEST_F(Menu, StorePages) {
  launch();
  menu->Panel_Buttons("Rate");
  EXPECT_EQ(app.lastOpenedURL(), "https://store.test/apps/details?id=com.crustcourier.test");
  menu->Panel_Buttons("More");
  EXPECT_EQ(app.lastOpenedURL(), "https://store.test/developer?id=Test+Maker");
}

// The keeper persists across scenes, and the scene that makes it can be visited again, so each
// visit creates a candidate and the surplus ones have to go.
TEST_F(Menu, NeverSleepHoldsForTheWholeRunWithOneKeeper) {
  engine->scenes().add("WithKeeper", [](cc::Engine& e) { e.create("NeverSleep")->addComponent<NeverSleep>(); });
  engine->scenes().load("WithKeeper");
  engine->runFrames(1);
  EXPECT_EQ(app.sleepTimeout(), cc::SleepTimeout::NeverSleep);
  // Put back on purpose: the last expectation then shows that the setting was made again, not that
  // the first one lingered.
  app.setSleepTimeout(cc::SleepTimeout::SystemSetting);
  // Back to the same scene twice, then on to a scene of its own.
  for (const char* scene : {"WithKeeper", "WithKeeper", "Elsewhere"}) {
    engine->scenes().load(scene);
    engine->runFrames(2);
  }
  const auto keepers = engine->findObjectsOfType<NeverSleep>(true);
  ASSERT_EQ(keepers.size(), 1u) << "every visit of the menu makes one; only the first stays";
  EXPECT_TRUE(keepers.front()->gameObject().isPersistent());
  EXPECT_EQ(app.sleepTimeout(), cc::SleepTimeout::NeverSleep);
}

}  // namespace
