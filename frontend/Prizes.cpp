#include "frontend/Prizes.h"

#include "platform/store/Prefs.h"
#include "platform/store/Wallet.h"
#include "state/Keys.h"

namespace frontend {
namespace {

// Wardrobe items are granted to both riders, so the prize fits whichever one is chosen.
constexpr int kRiders = 2;

std::vector<std::string> itemForEveryRider(std::initializer_list<std::pair<std::string_view, int>> items) {
  std::vector<std::string> out;
  for (auto [category, index] : items)
    for (int c = 0; c < kRiders; ++c) out.push_back(keys::itemOwned(c, keys::itemName(category, index)));
  return out;
}

}  // namespace

DayPrize prizeOfDay(int day) {
  switch (day) {
    case 1: return {currency::coins, 500, itemForEveryRider({{"Glasses", 5}})};
    case 2: return {currency::cash, 5, {keys::CarPurchase(4)}};
    case 3: return {currency::coins, 1000, itemForEveryRider({{"Hats", 9}})};
    case 4: return {currency::cash, 2, itemForEveryRider({{"Eyes", 3}})};
    case 5: return {currency::coins, 1500, itemForEveryRider({{"Hats", 2}})};
    case 6: return {currency::cash, 5, itemForEveryRider({{"Glasses", 1}, {"Glasses", 2}})};
    case 7: return {currency::cash, 10, {keys::CarPurchase(6)}};
    default: return {};
  }
}

void grant(const DayPrize& prize) {
  cc::Prefs::Batch batch;
  // increaseFunds is the read-add-write of the balance, saturated instead of overflowing.
  if (!prize.currency.empty()) cc::Wallet::increaseFunds(prize.currency, prize.amount);
  for (const std::string& key : prize.ownedKeys) cc::Prefs::setInt(key, 1);
}

}  // namespace frontend
