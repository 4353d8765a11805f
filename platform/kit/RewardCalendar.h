#pragma once
// A seven-day reward calendar: once per local calendar day the player may claim the next
// day's prize; after day 7 the cycle starts again at day 1.
//
// Rules:
//   - The last claimed day (1 to 7) and the local date of that claim are kept in Prefs under
//     kLastDayKey and kLastDateKey ("YYYY-MM-DD"), written in one transaction together with
//     whatever the claim handler writes, so a crash never keeps a prize without its record,
//     nor the record without its prize.
//   - A claim is possible when nothing was ever claimed or the local date is later than the
//     date of the last claim. Missed days do not break the cycle: after a gap the next claim
//     grants the day after the last one claimed.
//   - A clock set back to before the last claim's date unlocks nothing: the next claim waits
//     until the clock passes that date again.
//   - The countdown runs to the local midnight after the last claim's date, in wall-clock
//     time (a change to or from summer time on that night shifts the real wait by an hour).
//   - A calendar whose saved date cannot be read is treated as never claimed, and a saved day
//     outside 1 to 7 restarts the cycle at day 1; both are logged.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace cc {

class Sprite;

// One day's prize as the calendar presents it; what a claim grants is up to the handler.
struct DayReward {
  std::string unit;                // what the prize is called in messages
  std::int32_t reward = 0;         // the amount shown; 0 or less shows no amount
  std::shared_ptr<Sprite> sprite;  // the prize picture
};

class RewardCalendar : public Component {
 public:
  static constexpr int kDays = 7;
  static constexpr std::string_view kLastDayKey = "RewardCalendar.lastDay";    // int 1..7
  static constexpr std::string_view kLastDateKey = "RewardCalendar.lastDate";  // "YYYY-MM-DD"

  using Clock = std::function<std::chrono::local_seconds()>;  // local wall-clock time
  using ClaimHandler = std::function<void(int day)>;

  static std::chrono::local_seconds localNow();  // the device's clock in its own time zone

  std::array<DayReward, kDays> rewards;     // day 1 first; set in the scene
  ClaimHandler claimHandler;                // grants the prize of a claimed day
  Clock clock = &RewardCalendar::localNow;  // an empty clock reads the device's

  const DayReward* reward(int day) const;                            // the record of day 1..7; nullptr outside that
  int lastClaimedDay() const;                                        // 1..7; 0 when never claimed
  std::optional<std::chrono::year_month_day> lastClaimDate() const;  // empty when never
  int dueDay() const;                                                // the day the next claim grants, 1 to 7
  bool canClaim() const;                                             // a claim made now would be granted
  std::chrono::seconds timeToNextClaim() const;                      // 0 while a claim is possible
  // Records the due day as claimed today and calls the handler with it; false, with nothing
  // written or called, when today's claim is done (or no handler is set, which is logged).
  bool claim();

  static std::string formatCountdown(std::chrono::seconds wait);                       // "hh:mm:ss", hours may pass 99
  static std::string formatDate(std::chrono::year_month_day date);                     // "YYYY-MM-DD"
  static std::optional<std::chrono::year_month_day> parseDate(std::string_view text);  // strict

 private:
  struct Record {
    int day = 0;  // 0: never claimed, or a saved day that made no sense
    std::optional<std::chrono::local_days> date;
  };
  Record load() const;
  std::chrono::local_seconds now() const;
  static int nextDay(const Record& r);
  static bool claimable(const Record& r, std::chrono::local_seconds now);
  void warnOnce(const std::string& text) const;

  mutable std::string lastWarning_;
};

}  // namespace cc
