/*
 * Decides from the saved record and the clock whether a prize is due, and grants it. No record is
 * cached: each query loads it from Prefs again and hands it to nextDay and claimable, which work
 * on their arguments alone. The queries and claim therefore share one set of rules, and claim is
 * the only method here that writes the record.
 */
#include "platform/kit/RewardCalendar.h"

#include <charconv>
#include <cstdio>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace cc {
namespace chr = std::chrono;

// The tm fields count years from 1900 and months from 0, hence the two offsets.
chr::local_seconds RewardCalendar::localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  const chr::year_month_day date{chr::year{t.tm_year + 1900}, chr::month(t.tm_mon + 1), chr::day(t.tm_mday)};
  // tm_sec can be 60 in a leap second; seconds past midnight still order correctly.
  return chr::local_days{date} + chr::hours{t.tm_hour} + chr::minutes{t.tm_min} + chr::seconds{t.tm_sec};
}

const DayReward* RewardCalendar::reward(int day) const {
  if (day < 1 || day > kDays) return nullptr;
  return &rewards[day - 1];
}

// The date decides: without a readable one the saved day is ignored too. A bad day beside a good
// date keeps the date, so the cycle restarts at day 1 but still waits for the next date.
RewardCalendar::Record RewardCalendar::load() const {
  Record r;
  if (!Prefs::hasKey(kLastDateKey)) return r;
  const std::string text = Prefs::getString(kLastDateKey);
  const auto date = parseDate(text);
  if (!date) {
    warnOnce("RewardCalendar: unreadable last claim date '" + text + "', treated as never claimed");
    return r;
  }
  r.date = chr::local_days{*date};
  const int day = Prefs::getInt(kLastDayKey);
  if (day >= 1 && day <= kDays)
    r.day = day;
  else
    warnOnce("RewardCalendar: saved day " + std::to_string(day) + " is not 1 to 7, starting at day 1");
  return r;
}

void RewardCalendar::warnOnce(const std::string& text) const {
  // The record is read on every query, possibly every frame: say each problem once.
  if (text == lastWarning_) return;
  lastWarning_ = text;
  Log::warn(text);
}

chr::local_seconds RewardCalendar::now() const { return clock ? clock() : localNow(); }

// Day 0 (never claimed) gives 1, day 3 gives 4, and day 7 gives 7 % 7 + 1 = 1.
int RewardCalendar::nextDay(const Record& r) { return r.day % kDays + 1; }

// Compares whole days, not elapsed hours: after a claim at 23:59 the next is possible at 00:00.
bool RewardCalendar::claimable(const Record& r, chr::local_seconds now) {
  return !r.date || chr::floor<chr::days>(now) > *r.date;
}

int RewardCalendar::lastClaimedDay() const { return load().day; }

std::optional<chr::year_month_day> RewardCalendar::lastClaimDate() const {
  const Record r = load();
  if (!r.date) return std::nullopt;
  return chr::year_month_day{*r.date};
}

int RewardCalendar::dueDay() const { return nextDay(load()); }

bool RewardCalendar::canClaim() const { return claimable(load(), now()); }

chr::seconds RewardCalendar::timeToNextClaim() const {
  const Record r = load();
  const chr::local_seconds now = this->now();
  // This return also covers an empty date, so the dereference below has a value. With a claim made
  // today and the clock at 21:30, the result is 2 h 30 min.
  if (claimable(r, now)) return chr::seconds{0};
  // Not claimable means the saved date is today or, with a clock set back, later still.
  return chr::local_seconds{*r.date + chr::days{1}} - now;
}

bool RewardCalendar::claim() {
  const Record r = load();
  const chr::local_seconds now = this->now();  // read once, so a claim at midnight is one day
  if (!claimable(r, now)) return false;
  if (!claimHandler) {
    Log::warn("RewardCalendar: no claim handler set; the claim is refused");
    return false;
  }
  const int day = nextDay(r);
  // Stays open until the function returns, so the handler's own Prefs writes join the two below.
  // The refusals come before it and leave Prefs unchanged.
  Prefs::Batch batch;
  Prefs::setInt(kLastDayKey, day);
  Prefs::setString(kLastDateKey, formatDate(chr::year_month_day{chr::floor<chr::days>(now)}));
  claimHandler(day);
  return true;
}

// 3661 seconds give 01:01:01 and 360000 give 100:00:00; a negative wait shows as zero.
std::string RewardCalendar::formatCountdown(chr::seconds wait) {
  if (wait < chr::seconds{0}) wait = chr::seconds{0};
  const long long total = wait.count();
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
  return text;
}

std::string RewardCalendar::formatDate(chr::year_month_day date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

std::optional<chr::year_month_day> RewardCalendar::parseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // Digits are checked first because from_chars alone would accept a minus sign, as in "-123" for
  // the year.
  auto number = [&](std::size_t at, std::size_t len, int& out) {
    const char* first = text.data() + at;
    const char* last = first + len;
    for (const char* c = first; c != last; ++c)
      if (*c < '0' || *c > '9') return false;
    return std::from_chars(first, last, out).ptr == last;
  };
  int y = 0, m = 0, d = 0;
  if (!number(0, 4, y) || !number(5, 2, m) || !number(8, 2, d)) return std::nullopt;
  const chr::year_month_day date{chr::year{y}, chr::month(static_cast<unsigned>(m)),
                                 chr::day(static_cast<unsigned>(d))};
  // The digits can still name a day that does not exist, such as 30 February.
  if (!date.ok()) return std::nullopt;
  return date;
}

}  // namespace cc
