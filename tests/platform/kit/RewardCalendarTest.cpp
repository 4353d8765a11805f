// The reward calendar on a store kept on disk, with a clock the test sets.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/core/Log.h"
#include "platform/kit/RewardCalendar.h"
#include "platform/store/Prefs.h"
#include "platform/store/SaveStore.h"
#include "platform/store/Wallet.h"
#include "tests/platform/store/ScratchDir.h"

namespace cc {
namespace {
namespace chr = std::chrono;
using namespace std::chrono_literals;

// Takes a seven-day reward calendar through days, gaps and failures while the test sets the time.
// The last claimed day and its date are kept in Prefs, on a store in a scratch directory. The
// calendar reads the time through a callback, so moving `now` is what makes days pass. A claim
// writes its record, then calls the handler, and the two are kept or undone together. Reopening
// rebuilds store, scope and calendar over the same directory, so later reads show what reached the
// disk.
chr::local_seconds at(int y, unsigned m, unsigned d, chr::seconds timeOfDay = 12h) {
  return chr::local_days{chr::year{y} / chr::month{m} / chr::day{d}} + timeOfDay;
}

class RewardCalendarTest : public ::testing::Test {
 protected:
  void SetUp() override { open(); }
  void TearDown() override { close(); }

  // Prefs and Wallet are called without naming a store, so the scope over this one is set up
  // before the calendar. The clock and the handler belong to the calendar object and have to be
  // set again at each opening.
  void open() {
    store_ = SaveStore::open(dir_.path());
    scope_ = std::make_unique<SaveStore::Scope>(*store_);
    calendar_ = std::make_unique<RewardCalendar>();
    calendar_->clock = [this] { return now; };
    calendar_->claimHandler = [this](int day) { granted.push_back(day); };
  }
  // Undoes open() in reverse: the scope refers to the store and must be gone before it.
  void close() {
    calendar_.reset();
    scope_.reset();
    store_.reset();
  }
  void reopen() {
    close();
    open();
  }
  RewardCalendar& calendar() { return *calendar_; }

  chr::local_seconds now = at(2024, 3, 10, 9h);
  // Belongs to the fixture and not to the calendar, so it goes on collecting across reopen().
  std::vector<int> granted;

 private:
  // Declared before the store so that the directory outlives it, and kept through reopen() so that
  // the same files are found again.
  ScratchDir dir_;
  std::unique_ptr<SaveStore> store_;
  std::unique_ptr<SaveStore::Scope> scope_;
  std::unique_ptr<RewardCalendar> calendar_;
};

TEST_F(RewardCalendarTest, AFreshCalendarOffersDayOneNow) {
  EXPECT_EQ(calendar().lastClaimedDay(), 0);
  EXPECT_FALSE(calendar().lastClaimDate());
  EXPECT_EQ(calendar().dueDay(), 1);
  EXPECT_TRUE(calendar().canClaim());
  EXPECT_EQ(calendar().timeToNextClaim(), 0s);
}

TEST_F(RewardCalendarTest, OneClaimPerDayThenTheNextDayAdvances) {
  ASSERT_TRUE(calendar().claim());
  EXPECT_EQ(granted, std::vector<int>{1});
  EXPECT_EQ(Prefs::getInt(RewardCalendar::kLastDayKey), 1);
  EXPECT_EQ(Prefs::getString(RewardCalendar::kLastDateKey), "2024-03-10");

  // Refused for the rest of the day, with the countdown to midnight.
  EXPECT_FALSE(calendar().canClaim());
  EXPECT_EQ(calendar().dueDay(), 2);
  // From 9:00 to midnight.
  EXPECT_EQ(calendar().timeToNextClaim(), 15h);
  EXPECT_FALSE(calendar().claim());
  now = at(2024, 3, 10, 23h + 59min + 59s);
  EXPECT_EQ(calendar().timeToNextClaim(), 1s);
  EXPECT_FALSE(calendar().claim());
  EXPECT_EQ(granted, std::vector<int>{1});

  // Midnight: day 2.
  now = at(2024, 3, 11, 0s);
  EXPECT_TRUE(calendar().canClaim());
  EXPECT_EQ(calendar().timeToNextClaim(), 0s);
  ASSERT_TRUE(calendar().claim());
  EXPECT_EQ(granted, (std::vector<int>{1, 2}));
  EXPECT_EQ(calendar().lastClaimedDay(), 2);
  EXPECT_EQ(calendar().lastClaimDate(), chr::year{2024} / 3 / 11);
  // Claimed on the stroke of midnight, so the whole day is still to wait.
  EXPECT_EQ(calendar().timeToNextClaim(), 24h);
}

TEST_F(RewardCalendarTest, AfterDaySevenItStartsAgainAtDayOne) {
  // Across a month end and a leap day.
  now = at(2024, 2, 26, 20h);
  for (int i = 0; i < 9; ++i) {
    // The eighth claim, i = 7, gives 7 % 7 + 1 = 1. Starting on 26 February, the ninth falls on 5
    // March because 2024 has a 29th.
    EXPECT_EQ(calendar().dueDay(), i % 7 + 1);
    ASSERT_TRUE(calendar().claim()) << i;
    now += 24h;
  }
  EXPECT_EQ(granted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1, 2}));
  EXPECT_EQ(calendar().lastClaimDate(), chr::year{2024} / 3 / 5);
}

TEST_F(RewardCalendarTest, MissedDaysContinueTheCycle) {
  ASSERT_TRUE(calendar().claim());
  now = at(2024, 3, 16);
  // Five days went by unclaimed, yet the next day due is the one after the last claimed: a gap
  // neither resets the cycle nor skips ahead.
  EXPECT_EQ(calendar().dueDay(), 2);
  ASSERT_TRUE(calendar().claim());
  now = at(2025, 1, 1);
  ASSERT_TRUE(calendar().claim());
  EXPECT_EQ(granted, (std::vector<int>{1, 2, 3}));
}

TEST_F(RewardCalendarTest, AClockSetBackUnlocksNothing) {
  ASSERT_TRUE(calendar().claim());  // 10 March
  now = at(2024, 3, 8, 18h);
  EXPECT_FALSE(calendar().canClaim());
  EXPECT_FALSE(calendar().claim());
  // Six hours to the end of 8 March, then the whole of the 9th and the 10th. The wait runs from
  // the recorded date, not from the clock's own day, so turning the clock back makes it longer.
  EXPECT_EQ(calendar().timeToNextClaim(), 2 * 24h + 6h);  // until 11 March begins
  now = at(2024, 3, 11, 0s);
  ASSERT_TRUE(calendar().claim());
  EXPECT_EQ(granted, (std::vector<int>{1, 2}));
}

TEST_F(RewardCalendarTest, ClaimsSurviveReopeningTheStore) {
  ASSERT_TRUE(calendar().claim());
  now = at(2024, 3, 11, 8h);
  ASSERT_TRUE(calendar().claim());
  reopen();
  EXPECT_EQ(calendar().lastClaimedDay(), 2);
  // Still 11 March, so this refusal rests on the date read back from disk.
  EXPECT_FALSE(calendar().claim());
  EXPECT_EQ(calendar().dueDay(), 3);
  now = at(2024, 3, 12, 8h);
  ASSERT_TRUE(calendar().claim());
  reopen();
  EXPECT_EQ(calendar().lastClaimedDay(), 3);
  EXPECT_EQ(calendar().lastClaimDate(), chr::year{2024} / 3 / 12);
  EXPECT_EQ(granted, (std::vector<int>{1, 2, 3}));
}

TEST_F(RewardCalendarTest, APrizeAndItsRecordAreKeptOrLostTogether) {
  // The handler pays out, then fails: neither the payment nor the claim is kept.
  Wallet::setFunds("coins", 100);
  // The payment is made before the throw, so 600 coins must go back to 100 and the exception must
  // still reach the caller.
  calendar().claimHandler = [](int) {
    Wallet::setFunds("coins", Wallet::getFunds("coins") + 500);
    throw std::runtime_error("prize panel missing");
  };
  EXPECT_THROW(calendar().claim(), std::runtime_error);
  EXPECT_EQ(Wallet::getFunds("coins"), 100);
  EXPECT_TRUE(calendar().canClaim());
  EXPECT_EQ(calendar().lastClaimedDay(), 0);

  calendar().claimHandler = [](int) { Wallet::setFunds("coins", Wallet::getFunds("coins") + 500); };
  ASSERT_TRUE(calendar().claim());
  reopen();
  EXPECT_EQ(Wallet::getFunds("coins"), 600);
  EXPECT_EQ(calendar().lastClaimedDay(), 1);
}

TEST_F(RewardCalendarTest, TheHandlerSeesTheClaimAlreadyRecorded) {
  std::vector<bool> canClaimInside;
  // Were the record written after the handler returned, the inner claim would be granted too and
  // would call the handler again without end.
  calendar().claimHandler = [&](int) {
    canClaimInside.push_back(calendar().canClaim());
    canClaimInside.push_back(calendar().claim());  // a double press from inside the handler
  };
  ASSERT_TRUE(calendar().claim());
  EXPECT_EQ(canClaimInside, (std::vector<bool>{false, false}));
}

TEST_F(RewardCalendarTest, WithoutAHandlerTheDayIsNotUsedUp) {
  Log::Capture log;
  calendar().claimHandler = nullptr;
  EXPECT_FALSE(calendar().claim());
  EXPECT_FALSE(log.lines().empty());
  EXPECT_TRUE(calendar().canClaim());
  // A refused claim leaves no record at all, so the day can still be claimed once a handler is
  // set.
  EXPECT_FALSE(Prefs::hasKey(RewardCalendar::kLastDateKey));
}

TEST_F(RewardCalendarTest, DamagedRecordsAreLoggedOnceAndReadSafely) {
  Log::Capture log;
  Prefs::setInt(RewardCalendar::kLastDayKey, 4);
  // Day 4 is in range by itself, but without a readable date the whole record is dropped: day 1 is
  // due, not day 5.
  Prefs::setString(RewardCalendar::kLastDateKey, "10/03/2024");
  EXPECT_TRUE(calendar().canClaim());
  EXPECT_EQ(calendar().dueDay(), 1);
  EXPECT_EQ(calendar().dueDay(), 1);
  // Three reads of the same damaged record, one line in the log.
  EXPECT_EQ(log.lines().size(), 1u);
  ASSERT_TRUE(calendar().claim());
  EXPECT_EQ(granted, std::vector<int>{1});

  log.clear();
  // The claim above stored a good date, so now the day alone is wrong. The cycle falls back to day
  // 1, but the date still holds back a second prize today, and the new damage gets its own single
  // line.
  Prefs::setInt(RewardCalendar::kLastDayKey, 12);
  EXPECT_EQ(calendar().dueDay(), 1);
  EXPECT_FALSE(calendar().canClaim());  // the date is still today's
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(RewardCalendarTest, RecordsAreFoundByDayOneToSeven) {
  // Days count from 1, the array from 0.
  for (int day = 1; day <= RewardCalendar::kDays; ++day) calendar().rewards[day - 1].reward = day * 100;
  for (int day = 1; day <= RewardCalendar::kDays; ++day) {
    ASSERT_NE(calendar().reward(day), nullptr);
    EXPECT_EQ(calendar().reward(day)->reward, day * 100);
  }
  // Either side of 1 to 7 gives null, so callers have to check before using the result.
  EXPECT_EQ(calendar().reward(0), nullptr);
  EXPECT_EQ(calendar().reward(8), nullptr);
}

TEST(RewardCalendarText, DatesAndCountdowns) {
  EXPECT_EQ(RewardCalendar::formatDate(chr::year{2024} / 2 / 29), "2024-02-29");
  // The pattern is strict: four, two and two digits with dashes. The rejected texts include a 29
  // February in a common year, a month 13, a sign where a digit belongs and a digit too many, some
  // of which a lenient number parser would let through.
  EXPECT_EQ(RewardCalendar::parseDate("2024-02-29"), chr::year{2024} / 2 / 29);
  for (const char* bad :
       {"2023-02-29", "2024-13-01", "2024-1-01", "2024-01-1x", "+024-01-01", "2024/01/01", "", "2024-01-011"})
    EXPECT_FALSE(RewardCalendar::parseDate(bad)) << bad;

  const std::vector<std::pair<chr::seconds, const char*>> countdowns = {
      {0s, "00:00:00"},     {59s, "00:00:59"}, {3661s, "01:01:01"},
      {86399s, "23:59:59"}, {-5s, "00:00:00"}, {100h, "100:00:00"},
  };
  // 3661 s is one hour, one minute and one second. A negative wait shows as zero, and hours run on
  // past 24 instead of turning into days.
  for (const auto& [wait, text] : countdowns) EXPECT_EQ(RewardCalendar::formatCountdown(wait), text);
}

TEST(RewardCalendarClock, TheDeviceClockReadsAsLocalTime) {
  const chr::local_seconds now = RewardCalendar::localNow();
  // A second reading of the clock, taken a moment after the first, so the two can fall on
  // different days.
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  const chr::year_month_day today{chr::floor<chr::days>(now)};
  // Allow for the test running across midnight.
  if (static_cast<unsigned>(today.day()) == static_cast<unsigned>(local.tm_mday)) {
    // tm_year counts from 1900 and tm_mon from 0, hence the additions.
    EXPECT_EQ(static_cast<int>(today.year()), local.tm_year + 1900);
    EXPECT_EQ(static_cast<unsigned>(today.month()), static_cast<unsigned>(local.tm_mon + 1));
  }
}

}  // namespace
}  // namespace cc
