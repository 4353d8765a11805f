/*
 * Drives the menu from stored preferences: creation restores the sound and the tutorial, start
 * puts the panels in their opening state, and after that the named operations switch panels and
 * write settings back. Sound on or off acts on the global listener and the slider on the music
 * source, so the two are stored under separate keys.
 */
#include "frontend/MainMenu.h"

#include <sstream>

#include "platform/ads/AdService.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "platform/store/Wallet.h"
#include "platform/ui/UiSteps.h"
#include "state/Keys.h"
#include "state/Settings.h"

namespace {

using cc::ui::show;

}  // namespace

MainMenu::MainMenu() {
  expose("Panel_Buttons", &MainMenu::Panel_Buttons);
  expose("Tutorial_end", &MainMenu::Tutorial_end);
  expose("changeVolume", &MainMenu::changeVolume);
  expose("Ad", &MainMenu::Ad);
  expose("AfterWatchVideo", &MainMenu::AfterWatchVideo);
  expose("Exit", &MainMenu::Exit);
  exposeField("MenuPanel", &MainMenu::MenuPanel);
  exposeField("ShopPanel", &MainMenu::ShopPanel);
  exposeField("CustomizationPanel", &MainMenu::CustomizationPanel);
  exposeField("SettingPanel", &MainMenu::SettingPanel);
  exposeField("soundslider", &MainMenu::soundslider);
  exposeField("btnoff", &MainMenu::btnoff);
  exposeField("btnon", &MainMenu::btnon);
  exposeField("ExitPanel", &MainMenu::ExitPanel);
  exposeField("ProfilePanel", &MainMenu::ProfilePanel);
  exposeField("Tutorial", &MainMenu::Tutorial);
  exposeField("Banners", &MainMenu::Banners);
}

void MainMenu::onCreate() {
  settings::applyEffectsVolume();
  if (cc::Prefs::getInt(keys::FirsttimeMenu) != 0) {
    show(Tutorial, false);
    if (music) music->setVolume(cc::Prefs::getFloat(keys::music));
    // Muting silences the listener and leaves the music level alone. With music stored as 0.35 and
    // volume as 0, the source is still set to 0.35, so raising the listener to 1 is enough to hear
    // it at that level.
    if (cc::Prefs::getInt(keys::volume) != 0) {
      cc::Log::line("off");
      cc::AudioListener::setVolume(1.0f);
      show(btnoff, true);
    } else {
      cc::AudioListener::setVolume(0.0f);
      show(btnon, true);
      cc::Log::line("on");
      if (soundslider) soundslider->gameObject().setActive(false);
    }
  } else {
    // Until the tutorial is finished every launch counts as the first one.
    show(Tutorial, true);
    if (music) music->setVolume(1.0f);
    // Stored as well as applied, because onStart places the slider from this key.
    cc::Prefs::setFloat(keys::music, 1.0f);
    cc::AudioListener::setVolume(1.0f);
    cc::Prefs::setInt(keys::volume, 1);
    show(btnoff, true);
    if (soundslider) soundslider->gameObject().setActive(true);
  }
}

void MainMenu::onStart() {
  // The time scale is global, so the menu sets normal speed whatever was in force before.
  cc::Time::setTimeScale(1.0f);
  show(Banners, false);
  show(ShopPanel, false);
  show(ExitPanel, false);
  show(ProfilePanel, false);
  show(CustomizationPanel, false);
  show(MenuPanel, true);
  show(SettingPanel, false);
  if (soundslider) soundslider->setValue(cc::Prefs::getFloat(keys::music));
  startRoutine(showBannersLater());
}

cc::Routine MainMenu::showBannersLater() {
  // The routine suspends here, so onStart returns with the banners still hidden.
  co_await cc::WaitForSeconds(3.0f);
  show(Banners, true);
}

// Names must match exactly, case included. Play and Customization replace the menu panel, while
// Settings and Exit open theirs and leave it active.
void MainMenu::Panel_Buttons(std::string val) {
  if (val == "Play") {
    show(ShopPanel, true);
    show(MenuPanel, false);
  } else if (val == "Customization") {
    show(MenuPanel, false);
    show(CustomizationPanel, true);
  } else if (val == "Settings") {
    show(SettingPanel, true);
  } else if (val == "Exit") {
    show(ExitPanel, true);
  } else if (val == "Rate") {
    cc::Application& app = cc::Application::current();
    app.openURL(links.appPage(app.identifier()));
  } else if (val == "More") {
    cc::Application::current().openURL(links.developer);
  } else if (val == "Volon") {
    cc::AudioListener::setVolume(1.0f);
    // Saved along with the live change, since onCreate picks its sound branch from this key.
    cc::Prefs::setInt(keys::volume, 1);
  } else if (val == "Voloff") {
    cc::AudioListener::setVolume(0.0f);
    cc::Prefs::setInt(keys::volume, 0);
  }
}

void MainMenu::Tutorial_end() {
  cc::Prefs::setInt(keys::FirsttimeMenu, 1);
  show(Tutorial, false);
}

// Leaves the listener alone, so a level chosen while sound is off is stored but stays silent.
void MainMenu::changeVolume(float sliderValue) {
  if (music) music->setVolume(sliderValue);
  cc::Prefs::setFloat(keys::music, sliderValue);
  std::ostringstream text;
  text << sliderValue;
  cc::Log::line(text.str());
}

void MainMenu::Ad(int val) {
  // Must be set before the payout, because AfterWatchVideo takes no argument and picks the
  // currency from this field.
  ad = val;
  // The bonus does not depend on the video: it is paid before the request, whatever follows.
  AfterWatchVideo();
  cc::AdService::current().showRewardedVideo();
}

void MainMenu::AfterWatchVideo() {
  // increaseFunds is the read-add-write of the balance, saturated instead of overflowing.
  if (ad == 0) {
    cc::Wallet::increaseFunds(currency::coins, 1000);
  } else if (ad == 1) {
    cc::Wallet::increaseFunds(currency::cash, 1);
  }
}

void MainMenu::Exit() { cc::Application::current().quit(); }
