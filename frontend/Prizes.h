#pragma once
// What each day of the reward calendar grants. The ownership keys are the wardrobe's and the
// showroom's own (an item owned by a character, a vehicle owned), so a prize shows up as owned
// the next time those screens read their keys.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

struct DayPrize {
  std::string_view currency;           // "coins" or "cash"
  std::int32_t amount = 0;             // added to that balance
  std::vector<std::string> ownedKeys;  // each set to 1
};

// The prize of day 1 to 7; an empty prize (nothing to grant) for any other day.
DayPrize prizeOfDay(int day);

// Adds the currency and sets every ownership key to 1; a claim made twice grants twice.
void grant(const DayPrize& prize);

}  // namespace frontend
