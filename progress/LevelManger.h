#pragma once
// The level-select screen's controller: builds one icon per level of the chosen mode, holds the
// mode's progress (LevelData) in memory and in its progress file, and records the result of a
// level when the play scene reports it.
//
// Lifetime. The play scene reports through the class-wide `ins`, after the level-select screen
// has been left, so the registered controller's object is kept across scene loads. It hides
// itself (with its screen) as soon as another scene is active, and the next level-select
// screen's controller replaces it: the newest screen's controller is always the one
// registered. Replacing rather than keeping the old one matters: the old one's icons would show
// the progress of its own visit, and after a change of mode it would record a Ramps result in
// the delivery file.
//
// Set-up (onCreate, before any icon starts): mode -> level count and file; registration; the
// icons; the progress (InitializVariables); the scroll view on its own object.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "progress/LevelData.h"
#include "progress/ProgressFile.h"

namespace cc {
class AudioSource;
class ScrollRect;
class Sprite;
}  // namespace cc

class LevelManger : public cc::Component {
 public:
  static inline cc::Ref<LevelManger> ins;  // the registered controller

  // --- scene settings ---
  int32_t TotalLevels = 0;                        // the level count when the mode is neither of the two
  int32_t simplemode = 15;                        // level count of "PizzaDelivery"
  int32_t parking = 5;                            // level count of "Ramps"
  cc::Ref<cc::GameObject> parentFirst;            // the list content the icons are made under
  cc::Ref<cc::GameObject> IconPrefab;             // the icon template; carries a Levels component
  bool zigzag = false;                            // build the icons in the plain style
  bool icons = false;                             // build the icons in the picture style
  std::vector<std::shared_ptr<cc::Sprite>> icon;  // picture style: entry i for level i + 1
  float offset = 0.0f;                            // added to the list's horizontal scroll position
  cc::Ref<cc::AudioSource> music;

  // --- run-time state ---
  int32_t currentLevel = 0;  // the highest unlocked level (1-based)
  cc::Ref<cc::ScrollRect> scrollRect;
  std::optional<LevelData> data;  // the record last built or read
  std::string filename;           // the progress file's base name
  LevelData::StarArray Stars;     // the very arrays of `data` after a load, edited in place
  int32_t highScore = 0;
  LevelData::LevelArray Levels;
  bool IsGameStartedFirstTime = false;

  LevelManger();  // exposes the operations below by name for button bindings

  void InitializeLevel();     // makes the icons "1".."TotalLevels" (plain style)
  void InitializeIcon();      // the same (picture style)
  void InitializVariables();  // brings the mode's progress into memory; a first visit writes it
  // Scrolls the list just far enough that the icon of level (0-based) is whole in view, so the
  // first levels stay in view as long as they can; then adds offset.
  void ScrollPosition(int level);
  void MainMenu();  // opens "MainMenu"
  void Reset();     // erases this mode's progress and reloads the screen
  // Records the result of the level last started (Prefs "Complete"): unlocks the next level and
  // stores `star` for the level played unless it already had more, then saves; every level,
  // the last one too, gets its result whether or not all levels are open. Then asks for the
  // active scene again, unless a scene load is already asked for.
  void LevelCompleted(int star);
  // As LevelCompleted, but records against the highest unlocked level instead of the level played.
  void Completed(int star);
  void Save();  // writes the four working values into `data` and `data` to the file
  void Load();  // reads the file into `data`; on any failure `data` stays as it was

  void onCreate() override;  // the set-up above
  void onStart() override;   // music and overall volume from the saved settings
  void onUpdate() override;  // hides the screen once another scene is active

  // How Save writes the file's bytes; a test replaces it to simulate a failing disk or a crash.
  static inline ProgressFile::WriteAll writeAll = &ProgressFile::writeFully;

 private:
  int32_t highestUnlocked() const;  // 1-based, 0 when nothing is
  void storeCurrentLevel();         // "Current" + file name, read by the menu
  void startFresh(bool firstTime);  // working values and data: no stars, only level 1 open
  void makeIcons();
  void record(int32_t levelNumber, int star);  // the shared step of the two "completed" calls
  void reloadCaller();
  std::optional<std::filesystem::path> dataFolder() const;

  std::string homeScene_;  // the scene this controller's screen belongs to
};
