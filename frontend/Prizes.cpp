/*
 * Turns the JSON text of the prize calendar into a fixed array of day prizes, and pays one out.
 * Parsing goes through a reader that is handed the path of each value, so an error can point at
 * its place. Paying raises a wallet balance and writes ownership keys to the preferences. Lookup
 * reads the installed file, which must be in place first.
 */
#include "frontend/Prizes.h"

#include "platform/app/ContentFile.h"
#include "platform/app/JsonReader.h"
#include "platform/store/Prefs.h"
#include "platform/store/Wallet.h"
#include "state/Keys.h"

namespace frontend {
namespace {

constexpr int kMaxAmount = 1000000;
constexpr int kMaxNumber = 999;  // an item's index or a vehicle's number
constexpr std::size_t kMaxOwned = 20;

using Reader = cc::JsonReader<PrizeFileError>;
using json = Reader::json;

// The where prefix grows with the nesting: the first item of the third day is reported as
// days[2].items[0], with the field name appended.
DayPrize day(const Reader& r, const json& v, const std::string& where) {
  DayPrize p;
  p.label = r.text(r.member(v, where, "label"), where + ".label");
  // The file's word is mapped to the wallet's own constant here, so grant can hand the currency on
  // without translating it.
  p.currency = r.choice<std::string>(r.member(v, where, "currency"), where + ".currency",
                                     {{"coins", std::string(currency::coins)}, {"cash", std::string(currency::cash)}});
  p.amount = r.whole(r.member(v, where, "amount"), where + ".amount", 1, kMaxAmount);
  if (const json* items = r.optional(v, where, "items")) {
    const json& list = r.array(*items, where + ".items", kMaxOwned);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string at = where + ".items[" + std::to_string(i) + "]";
      p.items.push_back({r.text(r.member(list[i], at, "category"), at + ".category"),
                         r.whole(r.member(list[i], at, "index"), at + ".index", 0, kMaxNumber)});
    }
  }
  if (const json* vehicles = r.optional(v, where, "vehicles")) {
    const json& list = r.array(*vehicles, where + ".vehicles", kMaxOwned);
    for (std::size_t i = 0; i < list.size(); ++i)
      p.vehicles.push_back(r.whole(list[i], where + ".vehicles[" + std::to_string(i) + "]", 0, kMaxNumber));
  }
  return p;
}

}  // namespace

PrizeFile PrizeFile::parse(const std::string& text, const std::string& fileName) {
  const Reader r(fileName);
  const json doc = r.parse(text);
  const json& list = r.array(r.member(doc, "the file", "days"), "days", cc::RewardCalendar::kDays);
  // The result is a fixed array of kDays, so the count must match exactly before the loop below
  // indexes it.
  if (list.size() != cc::RewardCalendar::kDays)
    r.fail("days", "has " + std::to_string(list.size()) + " days, not " + std::to_string(cc::RewardCalendar::kDays));
  PrizeFile f;
  for (std::size_t d = 0; d < list.size(); ++d) f.days[d] = day(r, list[d], "days[" + std::to_string(d) + "]");
  return f;
}

PrizeFile PrizeFile::load(const std::filesystem::path& contentDir) {
  return cc::ContentFile<PrizeFile, PrizeFileError>::load(contentDir);
}

DayPrize prizeOfDay(int day) {
  // Days count from 1 and the array from 0, so day 1 reads days[0]. Day 0 gives a default prize
  // whose empty currency and lists make grant change nothing.
  if (day < 1 || day > cc::RewardCalendar::kDays) return {};
  return PrizeFile::current().days[static_cast<std::size_t>(day - 1)];
}

std::vector<std::string> DayPrize::ownedKeys(int characters) const {
  std::vector<std::string> out;
  // Two items and three characters give six keys, followed by one key per vehicle, which is not
  // tied to a character.
  for (const Item& item : items)
    for (int c = 0; c < characters; ++c) out.push_back(keys::itemOwned(c, keys::itemName(item.category, item.index)));
  for (int v : vehicles) out.push_back(keys::CarPurchase(v));
  return out;
}

void grant(const DayPrize& prize, int characters) {
  // Declared before the first write and alive until the function returns, so the balance and the
  // ownership keys belong to one batch.
  cc::Prefs::Batch batch;
  // increaseFunds is the read-add-write of the balance, saturated instead of overflowing.
  if (!prize.currency.empty()) cc::Wallet::increaseFunds(prize.currency, prize.amount);
  for (const std::string& key : prize.ownedKeys(characters)) cc::Prefs::setInt(key, 1);
}

}  // namespace frontend
