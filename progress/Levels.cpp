/*
 * Makes a level icon show its level's state and starts that level when it is pressed. The object's
 * name must be set before onStart, since shownBy turns it into a number and looks that number up
 * in the registered controller's arrays. The two Initialize methods change only what differs from
 * the template's locked look, so a level with nothing to show stays locked. Play does not ask the
 * controller: it leaves the number in Prefs and requests the loading scene.
 */
#include "progress/Levels.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSteps.h"
#include "progress/LevelManger.h"
#include "state/Keys.h"

namespace {

// What the controller holds for level n, or none when it holds nothing for that level.
struct LevelState {
  int stars = 0;
  bool unlocked = false;
};

std::optional<LevelState> stateOf(const LevelManger& controller, int n) {
  if (n < 1 || !controller.Stars || !controller.Levels) return std::nullopt;
  // Level n is stored at index n - 1, so level 1 reads entry 0. Both lengths are tested because
  // the arrays are separate objects.
  const auto i = static_cast<size_t>(n - 1);
  if (i >= controller.Stars->size() || i >= controller.Levels->size()) return std::nullopt;
  return LevelState{(*controller.Stars)[i], static_cast<bool>((*controller.Levels)[i])};
}

// The controller and the level an icon shows; none (and a line in the log) when the icon's
// name is no level number or the controller holds nothing for it.
struct Shown {
  LevelManger* controller;
  int number;
  LevelState state;
};

std::optional<Shown> shownBy(const Levels& icon) {
  LevelManger* controller = LevelManger::ins.get();
  const std::optional<int> n = icon.levelNumber();
  // A missing controller, an unusable name and a level outside the arrays all end as the same
  // empty result, so one log line serves the three cases.
  const std::optional<LevelState> level = controller && n ? stateOf(*controller, *n) : std::nullopt;
  if (!level) {
    cc::Log::line("Levels: icon \"" + icon.gameObject().name() + "\" has no level to show");
    return std::nullopt;
  }
  return Shown{controller, *n, *level};
}

}  // namespace

Levels::Levels() {
  expose("InitializeLevel", &Levels::InitializeLevel);
  expose("InitializeIcons", &Levels::InitializeIcons);
  expose("Play", &Levels::Play);
}

std::optional<int> Levels::levelNumber() const {
  std::int32_t n = 0;
  if (!cc::ui::parseInt(gameObject().name(), n) || n < 1) return std::nullopt;
  return n;
}

void Levels::onStart() {
  cc::Time::setTimeScale(1.0f);
  LevelManger* controller = LevelManger::ins.get();
  if (!controller) return;
  // The flags are independent. With both set, the plain look is applied first and the picture look
  // on top of it.
  if (controller->zigzag) InitializeLevel();
  if (controller->icons) InitializeIcons();
}

void Levels::showStars(int count) {
  // Never more than the icon has pictures for, however many the record claims.
  const int shown = std::clamp(count, 0, static_cast<int>(Stars.size()));
  // With three pictures, a count of 5 lights three and a count of -1 lights none. Nothing is
  // switched off here, so stars lit earlier stay lit.
  for (int i = 0; i < shown; ++i)
    if (Stars[static_cast<size_t>(i)]) Stars[static_cast<size_t>(i)]->setActive(true);
}

void Levels::InitializeLevel() {
  const std::optional<Shown> shown = shownBy(*this);
  if (!shown) return;
  const auto& [controller, n, level] = *shown;
  const int s = level.stars;
  Unlock = level.unlocked;
  const bool highest = n == controller->currentLevel;

  if (LevelNo) LevelNo->text = gameObject().name();
  if (Unlock) {
    if (LockIcon) LockIcon->setActive(false);
    if (btn) btn->setInteractable(true);
    // Each unlocked icon moves the list, so the last one to run decides where it rests. Of 15
    // levels, level 4 asks for offset + 3/15.
    controller->ScrollPosition(n - 1);
    if (LevelNo) LevelNo->gameObject().setActive(true);
    cc::Log::debug("InitializeLevel");
    if (highest) {
      if (CurrentLevel) CurrentLevel->setActive(true);
      showStars(s);
    }
  }
  if (highest) {
    if (CurrentLevel) CurrentLevel->setActive(true);
  } else {
    // Locked icons get here too, so stars recorded for a locked level are shown.
    showStars(s);
  }
}

void Levels::InitializeIcons() {
  const std::optional<Shown> shown = shownBy(*this);
  if (!shown) return;
  const auto& [controller, n, level] = *shown;
  Unlock = level.unlocked;

  if (LevelNo) LevelNo->text = gameObject().name();
  const auto i = static_cast<size_t>(n - 1);
  // The picture is set whether or not the level is unlocked; a level beyond the end of the list
  // keeps the template's picture.
  if (btn && i < controller->icon.size())
    if (cc::Image* picture = btn->image()) picture->sprite = controller->icon[i];
  if (Unlock) {
    if (LockIcon) LockIcon->setActive(false);
    if (btn) btn->setInteractable(true);
    if (LevelNo) LevelNo->gameObject().setActive(true);
  }
  if (n == controller->currentLevel) {
    if (CurrentLevel) CurrentLevel->setActive(true);
  } else {
    showStars(level.stars);
  }
}

void Levels::Play() {
  const std::optional<int> n = levelNumber();
  if (!n) {
    cc::Log::line("Levels: icon \"" + gameObject().name() + "\" is not named with a level number");
    return;
  }
  const std::string mode = cc::Prefs::getString(keys::Modeselection);
  if (mode == modes::PizzaDelivery || mode == modes::Ramps) cc::Prefs::setInt(keys::CurrentLevel, *n);
  // Written for any mode, unlike the value above, because the controller's LevelCompleted reads
  // this key to know which level to record.
  cc::Prefs::setInt(keys::Complete, *n);
  engine().scenes().load(sceneNames::Loading);
}
