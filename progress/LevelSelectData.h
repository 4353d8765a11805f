#pragma once
#include "platform/core/Installable.h"
// What a designer sets for the level-select and menu loading screens, from
// levelselect.json in the content folder:
//
//   {
//     "levelCounts": {"PizzaDelivery": 15, "Ramps": 5},   levels of each mode (at least 1)
//     "offset": 0.0,                                       added to the list's scroll position
//     "greetings": ["...", "...", "...", "..."]            the menu loading screen's texts
//   }
//
// Every member is optional (the defaults are the values above). When the content folder also
// holds levels.json, its level lists ("deliveryLevels", "rampLevels") decide the counts, so the screen always offers exactly
// the levels the play scene has. A file that is present but wrong is an error naming the file
// and the member, not a silent default.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

class LevelSelectDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct LevelSelectData : cc::Installable<LevelSelectData> {  // current(): the one the game reads
  static constexpr const char* kServiceName = "level select data (levelselect.json)";
  static constexpr const char* kFileName = "levelselect.json";
  static constexpr const char* kLevelsFileName = "levels.json";

  int deliveryLevels = 15;
  int rampLevels = 5;
  float offset = 0.0f;
  std::vector<std::string> greetings = {"Hello, courier!", "The ovens are warming up", "Fresh pizzas are waiting",
                                        "Ready to ride!"};

  // Reads contentDir/levelselect.json and, if present, contentDir/levels.json; throws
  // LevelSelectDataError for a file that cannot be read or holds the wrong thing.
  static LevelSelectData load(const std::filesystem::path& contentDir);
  static LevelSelectData parse(const std::string& text, const std::string& fileName);  // levelselect.json alone
};
