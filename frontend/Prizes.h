#pragma once
// What each day of the reward calendar grants and how its tile reads, from the content file
// prizes.json:
//
//     {"days": [                                  exactly seven, day 1 first
//       {"label": "Coins & Glasses",              the tile's line under the amount
//        "currency": "coins", "amount": 500,      added to that balance ("coins" or "cash")
//        "items": [{"category": "Glasses", "index": 5}],   owned by every character
//        "vehicles": [4]},                        owned vehicles (garage numbers)
//       ...]}
//
// The ownership keys are the wardrobe's and the showroom's own (an item owned by a character, a
// vehicle owned), so a prize shows up as owned the next time those screens read their keys.
#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Installable.h"
#include "platform/kit/RewardCalendar.h"

namespace frontend {

class PrizeFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct DayPrize {
  struct Item {
    std::string category;
    int index = 0;
  };
  std::string label;        // as the calendar's tile shows it
  std::string currency;     // "coins" or "cash"; empty for no prize
  std::int32_t amount = 0;  // added to that balance
  std::vector<Item> items;  // each owned by every character
  std::vector<int> vehicles;

  // The ownership keys the prize sets to 1, for a game of `characters` characters.
  std::vector<std::string> ownedKeys(int characters) const;
};

struct PrizeFile : cc::Installable<PrizeFile> {  // current(): the one the calendar grants from
  static constexpr const char* kFileName = "prizes.json";
  static constexpr const char* kServiceName = "prize file (prizes.json)";

  std::array<DayPrize, cc::RewardCalendar::kDays> days;

  static PrizeFile load(const std::filesystem::path& contentDir);  // reads contentDir/prizes.json
  static PrizeFile parse(const std::string& text, const std::string& fileName);
};

// The installed file's prize of day 1 to 7; an empty prize (nothing to grant) for any other day.
DayPrize prizeOfDay(int day);

// Adds the currency and sets every ownership key to 1 (an item for each of `characters`); a
// claim made twice grants twice.
void grant(const DayPrize& prize, int characters);

}  // namespace frontend
