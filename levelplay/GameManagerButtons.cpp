// The play screen's buttons, all through one dispatch with the button's fixed text; the map
// buttons' operations; and the payment for a collected pick-up.
#include <string>

#include "levelplay/GameManager.h"
#include "levelplay/Screen.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/store/Prefs.h"
#include "platform/store/Wallet.h"
#include "platform/ui/ScrollRect.h"
#include "progress/LevelManger.h"
#include "state/Keys.h"

using screen::show;

namespace {

// Level progress is absent when the play scene was opened directly (a test, --level); the
// result then has nowhere to go.
void reportStars(int stars) {
  if (LevelManger::ins) LevelManger::ins->LevelCompleted(stars);
}

}  // namespace

void GameManager::restoreSound() { cc::AudioListener::setVolume(cc::Prefs::getInt(keys::volume) != 0 ? 1.0f : 0.0f); }

void GameManager::UI_Buttons(std::string val) {
  cc::SceneManager& scenes = engine().scenes();
  // The result panel offers "Restart" and "Home" beside "Next": a won level is recorded
  // whichever the player takes. From the pause or the fail panel there is nothing to record.
  const auto reportAWin = [this] {
    if (islevelcomplete || outcome() == Outcome::Won) reportStars(stars);
  };
  if (val == "Start") {
    // Closing the task panel is the button's own job in the layout.
  } else if (val == "Horn") {
    if (cc::VehicleDriver* driver = Vehicle_AI.get()) driver->horn();
  } else if (val == "Pause") {
    // Paused during the hand-over, whose scene has the controls hidden, the controls stay hidden
    // on resume: the hand-over's end brings them back.
    if (!paused_) controlsHiddenAtPause_ = Controls_Canvas && !Controls_Canvas->activeSelf();
    show(Pause_Panel, true);
    show(Controls_Canvas, false);
    cc::AudioListener::setVolume(0.0f);
    show(Banner, false);
    show(MediumBanner, true);
    cc::Time::setTimeScale(0.0f);
    paused_ = true;
  } else if (val == "Resume") {
    cc::Time::setTimeScale(1.0f);
    show(Pause_Panel, false);
    show(Controls_Canvas, !controlsHiddenAtPause_);
    controlsHiddenAtPause_ = false;
    restoreSound();
    show(MediumBanner, false);
    show(Banner, true);
    paused_ = false;
  } else if (val == "Restart") {
    // The scene before the play scene is its loading screen, which leads back into it.
    scenes.load(scenes.activeIndex() - 1);
    restoreSound();
    reportAWin();
    show(MediumBanner, false);
    show(Banner, true);
  } else if (val == "Home") {
    scenes.load(HomeSceneName);
    restoreSound();
    reportAWin();
    show(MediumBanner, false);
    show(Banner, false);
  } else if (val == "Next") {
    cc::Log::debug("next");
    reportStars(stars);
    scenes.load(2);
    show(MediumBanner, false);
    show(Banner, false);
  } else {
    cc::Log::line("Please check value in pressed button. Thankyou!");
  }
}

void GameManager::OnApplicationPause(int pause) {
  // A level not yet set up (no level content) is not running.
  if (pause == 0 || paused_ || outcome() != Outcome::Playing || !InsLevel) return;
  UI_Buttons("Pause");
}

void GameManager::Big_Map_on_of(bool val) { show(Big_map, val); }
void GameManager::ZoomIn_Out_(bool) {}
// The way itself is planned and drawn by the route guide, which reads this.
void GameManager::Show_Hide_Route(bool iscalculate) { routeShown_ = iscalculate; }
void GameManager::toggleRoute() { Show_Hide_Route(!routeShown_); }
void GameManager::Update_Map(cc::GameObject*) {}

void GameManager::Coin_Cash(std::string val) {
  if (val != "coin" && val != "cash") return;
  const std::string_view balance = val == "coin" ? currency::coins : currency::cash;
  cc::Wallet::setFunds(balance, cc::Wallet::getFunds(balance) + 50);
}
