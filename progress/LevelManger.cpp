#include "progress/LevelManger.h"

#include <algorithm>
#include <stdexcept>

#include "platform/app/Application.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Notices.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "progress/ModeFiles.h"
#include "state/Keys.h"

namespace {

// Fresh progress for `count` levels: no stars, only level 1 unlocked.
void freshArrays(int32_t count, LevelData::StarArray& stars, LevelData::LevelArray& levels) {
  const auto n = static_cast<size_t>(std::max<int32_t>(count, 0));
  stars = std::make_shared<std::vector<int32_t>>(n, 0);
  levels = std::make_shared<std::vector<bool>>(n, false);
  if (n > 0) (*levels)[0] = true;
}

}  // namespace

LevelManger::LevelManger() {
  expose("InitializeLevel", &LevelManger::InitializeLevel);
  expose("InitializeIcon", &LevelManger::InitializeIcon);
  expose("InitializVariables", &LevelManger::InitializVariables);
  expose("ScrollPosition", &LevelManger::ScrollPosition);
  expose("MainMenu", &LevelManger::MainMenu);
  expose("Reset", &LevelManger::Reset);
  expose("LevelCompleted", &LevelManger::LevelCompleted);
  expose("Completed", &LevelManger::Completed);
  expose("Save", &LevelManger::Save);
  expose("Load", &LevelManger::Load);
}

// ---- set-up -----------------------------------------------------------------------------

void LevelManger::onCreate() {
  homeScene_ = engine().scenes().activeName();

  const std::string mode = cc::Prefs::getString(keys::Modeselection);
  if (mode == modes::PizzaDelivery) {
    TotalLevels = simplemode;
    filename = std::string(*progressFileOf(mode));
  } else if (mode == modes::Ramps) {
    TotalLevels = parking;
    filename = std::string(*progressFileOf(mode));
  }
  if (TotalLevels < 1) cc::Log::line("LevelManger: the mode \"" + mode + "\" has no levels");

  // The previous screen's controller gives way (see the header for why it is not kept).
  if (LevelManger* old = ins.get(); old && old != this) {
    cc::GameObject& oldRoot = old->transform().root().gameObject();
    if (&oldRoot == &transform().root().gameObject()) {
      engine().destroy(old);  // a second controller on the same screen: only the old one goes
    } else {
      oldRoot.setActive(false);  // not drawn beside the new screen in this frame
      engine().destroy(&oldRoot);
    }
  }
  ins = this;
  engine().keepAcrossScenes(&gameObject());

  if (zigzag) InitializeLevel();
  if (icons) InitializeIcon();
  InitializVariables();
  scrollRect = gameObject().getComponent<cc::ScrollRect>();
}

void LevelManger::onStart() {
  if (music) music->setVolume(cc::Prefs::getFloat(keys::music));
  cc::AudioListener::setVolume(cc::Prefs::getInt(keys::volume) != 0 ? 1.0f : 0.0f);
}

void LevelManger::onUpdate() {
  if (engine().scenes().activeName() != homeScene_) transform().root().gameObject().setActive(false);
}

void LevelManger::InitializeLevel() { makeIcons(); }
void LevelManger::InitializeIcon() { makeIcons(); }

void LevelManger::makeIcons() {
  if (!IconPrefab || !parentFirst) {
    cc::Log::line("LevelManger: no icon template or list to build the level icons in");
    return;
  }
  for (int32_t a = 1; a <= TotalLevels; ++a) {
    cc::GameObject* copy = engine().instantiate(*IconPrefab, parentFirst.get());
    copy->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    copy->setName(std::to_string(a));
  }
}

void LevelManger::InitializVariables() {
  Load();
  if (data && !data->IsGameStartedFirstTime) {
    // A record from before levels were added is lengthened (new levels locked, no stars)
    // rather than read past its end.
    data->extendTo(TotalLevels);
    // Nothing the game writes locks level 1; a record that does would leave nothing to play.
    if (TotalLevels >= 1 && !(*data->Levels)[0]) {
      cc::Log::line("LevelManger: level 1 was locked in " + filename + ".dat; unlocked it");
      (*data->Levels)[0] = true;
    }
  }

  if (!data || data->IsGameStartedFirstTime) {
    startFresh(false);
    Save();
    Load();
  } else {
    Stars = data->Stars;
    highScore = data->highScore;
    Levels = data->Levels;
    IsGameStartedFirstTime = data->IsGameStartedFirstTime;
  }

  // The highest unlocked level among this mode's levels (a longer stored array, from a build
  // with more levels, keeps its extra entries but puts no marker beyond the last icon).
  if (const int32_t highest = highestUnlocked()) currentLevel = highest;
  storeCurrentLevel();
}

int32_t LevelManger::highestUnlocked() const {
  if (!Levels) return 0;
  // Among this mode's levels: a longer stored array, from a build with more levels, keeps its
  // extra entries but puts no marker beyond the last icon.
  const auto shown = std::min(Levels->size(), static_cast<size_t>(std::max<int32_t>(TotalLevels, 0)));
  for (size_t i = shown; i-- > 0;)
    if ((*Levels)[i]) return static_cast<int32_t>(i) + 1;
  return 0;
}

void LevelManger::startFresh(bool firstTime) {
  freshArrays(TotalLevels, Stars, Levels);
  highScore = 0;
  IsGameStartedFirstTime = firstTime;
  LevelData fresh;
  fresh.setStars(Stars);
  fresh.setHighScore(highScore);
  fresh.setLevels(Levels);
  fresh.setIsGameStartedFirstTime(IsGameStartedFirstTime);
  data = fresh;
}

void LevelManger::storeCurrentLevel() {
  // The menu's progress line and rank badge read the mode's current level from here, counted
  // from 0: the highest level unlocked.
  if (filename.empty()) return;
  const int32_t highest = highestUnlocked();
  if (highest >= 1) cc::Prefs::setInt(keys::Current(filename), highest - 1);
}

// ---- operations ---------------------------------------------------------------------------

void LevelManger::ScrollPosition(int level) {
  if (!scrollRect || TotalLevels < 1) return;
  // A share of the list by the level's number alone would scroll level 1 out of view by the third
  // level and cut off the last icons: the list's own measures say how far the icon lies.
  float at = static_cast<float>(level) / static_cast<float>(TotalLevels);
  const cc::RectTransform* view = scrollRect->viewport ? scrollRect->viewport.get() : scrollRect->rectTransform();
  const cc::LayoutGroup* row = parentFirst ? parentFirst->getComponent<cc::LayoutGroup>() : nullptr;
  const cc::RectTransform* icon = IconPrefab ? IconPrefab->getComponent<cc::RectTransform>() : nullptr;
  if (view && row && icon) {
    const float width = icon->sizeDelta.x, step = width + row->spacing;
    const float ends = row->padding.left + row->padding.right;
    const float whole = ends + static_cast<float>(TotalLevels) * step - row->spacing;
    const float shown = view->size(cc::Canvas::screenSize()).x;
    const float reach = ends + static_cast<float>(std::clamp(level, 0, TotalLevels - 1)) * step + width;
    at = whole > shown ? std::clamp((reach - shown) / (whole - shown), 0.0f, 1.0f) : 0.0f;
  }
  scrollRect->setHorizontalNormalizedPosition(offset + at);
}

void LevelManger::MainMenu() { engine().scenes().load(sceneNames::MainMenu); }

void LevelManger::Reset() {
  startFresh(true);
  currentLevel = 1;
  Save();
  engine().scenes().reload();
}

void LevelManger::LevelCompleted(int star) {
  record(cc::Prefs::getInt(keys::Complete), star);
  reloadCaller();
}

void LevelManger::Completed(int star) {
  record(currentLevel, star);
  reloadCaller();
}

void LevelManger::reloadCaller() {
  // The last request of a frame wins, so a reload here would cancel a way out the caller asked
  // for just before reporting (the play screen's "Home" goes home first, then reports).
  if (engine().scenes().hasPending()) return;
  engine().scenes().reload();
}

void LevelManger::record(int32_t levelNumber, int star) {
  if (!Stars || !Levels || levelNumber < 1 || static_cast<size_t>(levelNumber) > Stars->size()) {
    cc::Log::line("LevelManger: no level " + std::to_string(levelNumber) + " to record in " + filename + ".dat");
    return;
  }
  // The level after the last one has nothing to unlock; its stars are still stored. A replay
  // never takes away what the player had: the better result stays, and nothing is locked again.
  if (static_cast<size_t>(levelNumber) < Levels->size()) (*Levels)[static_cast<size_t>(levelNumber)] = true;
  int32_t& kept = (*Stars)[static_cast<size_t>(levelNumber) - 1];
  kept = std::max(kept, static_cast<int32_t>(std::clamp(star, 0, 3)));
  Save();
  storeCurrentLevel();
}

// ---- the file -------------------------------------------------------------------------------

std::optional<std::filesystem::path> LevelManger::dataFolder() const {
  try {
    return cc::Application::current().persistentDataPath();
  } catch (const std::logic_error&) {
    cc::Log::line("LevelManger: no application, so no data folder for " + filename + ".dat");
    return std::nullopt;
  }
}

void LevelManger::Load() {
  if (filename.empty()) return;  // no mode chose a file and the scene set none
  const std::optional<std::filesystem::path> folder = dataFolder();
  if (!folder) return;
  ProgressFile::Loaded got = ProgressFile::take(*folder, filename);
  if (got.outcome == ProgressFile::Outcome::MovedAside) {
    cc::Notices::post("progress-aside:" + filename, filename + ".dat could not be read; it was kept as " +
                                                        got.aside.filename().string() + " and fresh progress started");
  } else if (got.outcome == ProgressFile::Outcome::HeldBack) {
    cc::Notices::post("progress-held:" + filename, "progress can't be saved: " + got.problem +
                                                       ". This session's levels are kept until the game closes");
  }
  if (got.data) data = std::move(*got.data);
}

void LevelManger::Save() {
  // With no record there is nothing to write, and the file is left as it is.
  if (!data) return;
  if (filename.empty()) {
    cc::Log::line("LevelManger: no progress file name, progress not saved");
    return;
  }
  const std::optional<std::filesystem::path> folder = dataFolder();
  if (!folder) return;
  data->setStars(Stars);
  data->setHighScore(highScore);
  data->setLevels(Levels);
  data->setIsGameStartedFirstTime(IsGameStartedFirstTime);
  ProgressFile::save(*folder, filename, *data, writeAll);
}
