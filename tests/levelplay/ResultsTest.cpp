// The level clock, time-up, the scoring of a won level and the rule that a level has one result.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "tests/levelplay/PlayFixture.h"

namespace playtest {
namespace {

// A delivery level whose clock is running, as after the counter.
void startClock(PlayScene& s, float seconds) {
  s.gm->time = seconds;
  s.gm->istimeActivate = true;
}

TEST(Clock, ShowsMinutesAndSecondsOfWhatIsLeft) {
  struct Case {
    float before;  // seconds on the clock before one frame of 1/60 s
    const char* shown;
  };
  const float dt = 1.0f / 60.0f;
  const Case cases[] = {
      {100.0f, "01:39"},  // a 100-second level first shows 01:39
      {99.98f + dt, "01:39"},    {9.0f + 1.5f * dt, "00:09"}, {60.5f + dt, "01:00"},   {59.9f, "00:59"},
      {10.2f, "00:10"},          {3599.5f, "59:59"},          {3661.0f + dt, "01:01"},  // past 59 minutes the minutes wrap
      {7260.0f + 0.5f, "01:00"},
  };
  PlayScene s;
  s.choose("PizzaDelivery", 1);
  s.build();
  s.frames(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    startClock(s, c.before);
    s.frames(1);
    EXPECT_EQ(s.text(s.gm->Min_Sec), c.shown);
    EXPECT_NEAR(s.gm->time, c.before - dt, 1e-3f);
  }
}

TEST(Clock, StandsStillWhilePausedOrStopped) {
  PlayScene s;
  s.choose("PizzaDelivery", 1);
  s.build();
  s.frames(2);
  s.frames(30);
  EXPECT_FLOAT_EQ(s.gm->time, 100.0f);  // not started yet
  startClock(s, 50.0f);
  cc::Time::setTimeScale(0.0f);
  s.frames(30);
  EXPECT_FLOAT_EQ(s.gm->time, 50.0f);
  cc::Time::setTimeScale(1.0f);
  s.frames(60);
  EXPECT_NEAR(s.gm->time, 49.0f, 1e-3f);
}

// The fail panel's "Your coins" is the balance the menu shows next: the roadside coins picked up
// on the way are in it, in either mode.
TEST(Clock, TheFailPanelShowsTheBalanceWithTheCoinsPickedUpOnTheWay) {
  for (const char* mode : {"PizzaDelivery", "Ramps"}) {
    SCOPED_TRACE(mode);
    PlayScene s;
    s.choose(mode, 1);
    cc::Wallet::setFunds(currency::coins, 916);
    s.build();
    s.frames(2);
    s.gm->Coin_Cash("coin");
    startClock(s, 0.01f);
    s.frames(2);
    s.seconds(2.1f);
    ASSERT_TRUE(s.gm->Fail_Panel->activeSelf());
    EXPECT_EQ(s.text(s.gm->failTotal_Scpre), "966");
    EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 966);
  }
}

TEST(Clock, TimeUpShowsItsMessageAtOnceAndTheFailPanelTwoSecondsLater) {
  PlayScene s;
  s.choose("PizzaDelivery", 1);
  s.build();
  s.frames(2);
  startClock(s, 0.01f);
  s.frames(1);  // below zero now
  EXPECT_LT(s.gm->time, 0.0f);
  EXPECT_FALSE(s.gm->Message_Panel->activeSelf());
  s.frames(1);  // the next running frame notices
  EXPECT_FALSE(s.gm->istimeActivate);
  EXPECT_FLOAT_EQ(s.gm->time, 10.0f);
  EXPECT_TRUE(s.gm->Message_Panel->activeSelf());
  EXPECT_EQ(s.text(s.gm->Message), "Time Up!\nTry Again.");
  EXPECT_EQ(s.gm->outcome(), GameManager::Outcome::Failed);
  s.seconds(1.9f);
  EXPECT_FALSE(s.gm->Fail_Panel->activeSelf());
  s.seconds(0.2f);
  EXPECT_TRUE(s.gm->Fail_Panel->activeSelf());
  EXPECT_TRUE(s.gm->Other_Canvas->activeSelf());
  EXPECT_FALSE(s.gm->Controls_Canvas->activeSelf());
  EXPECT_FALSE(s.gm->Banner->activeSelf());
  EXPECT_TRUE(s.gm->MediumBanner->activeSelf());
  // The clock stays stopped at 10.
  s.seconds(1.0f);
  EXPECT_FLOAT_EQ(s.gm->time, 10.0f);
}

TEST(Scoring, PaysAndRatesByTheShareOfTimeLeft) {
  struct Case {
    int customers, allowance;
    float left;
    int coins, stars;
    const char* bonus;
  };
  const Case cases[] = {
      {2, 100, 57.9f, 228, 3, "28"},   // 200 + 57 / 2
      {1, 100, 29.99f, 114, 2, "14"},  // just under 30 %
      {1, 100, 30.0f, 115, 3, "15"},   // exactly 30 %
      {1, 100, 9.99f, 104, 1, "4"},    // just under 10 %
      {1, 100, 10.0f, 105, 2, "5"},    // exactly 10 %
      {1, 100, 0.7f, 100, 1, "0"},     // no bonus below a second
      {1, 8, 0.7f, 100, 1, "0"},       // 8.75 %: one star for any allowance above 7 s
      {3, 60, 45.5f, 322, 3, "22"},
      {1, 0, 0.0f, 100, 1, "0"},  // no allowance and nothing left: not a number, one star
      {1, 0, 3.0f, 101, 3, "1"},  // no allowance, time left: an infinite share
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.customers) + " customers, " + std::to_string(c.allowance) + " s, " +
                 std::to_string(c.left));
    PlayScene s;
    s.choose("PizzaDelivery", 1);
    cc::Wallet::setFunds(currency::coins, 500);
    s.build({{c.customers, false, c.allowance}});
    s.frames(2);
    s.gm->time = c.left;
    cc::Log::Capture log;
    s.gm->levelomplete();
    EXPECT_EQ(s.text(s.gm->total_customers), std::to_string(c.customers));
    EXPECT_EQ(s.text(s.gm->level_score), std::to_string(100 * c.customers));
    EXPECT_EQ(s.text(s.gm->time_bonus), c.bonus);
    EXPECT_EQ(s.text(s.gm->Total_Coins), std::to_string(c.coins));
    EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 500 + c.coins);
    EXPECT_EQ(s.text(s.gm->Total_Score), std::to_string(500 + c.coins));
    EXPECT_EQ(s.gm->stars, c.stars);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.gm->Uistars[static_cast<std::size_t>(i)]->activeSelf(), i < c.stars) << i;
    EXPECT_TRUE(log.contains("these are stars"));
    EXPECT_TRUE(log.contains(std::to_string(c.stars)));
  }
}

TEST(Scoring, TheWinShowsTheResultAndHidesTheVehicle) {
  PlayScene s;
  s.choose("PizzaDelivery", 1);
  s.build();
  s.frames(2);
  startClock(s, 40.0f);
  s.gm->levelomplete();
  EXPECT_FALSE(s.vehicle()->activeSelf());
  EXPECT_TRUE(s.gm->Complete_Panel->activeSelf());
  EXPECT_FALSE(s.gm->Controls_Canvas->activeSelf());
  EXPECT_FALSE(s.gm->Controls_Canvas->getComponent<cc::Canvas>()->enabled());
  EXPECT_EQ(s.vehicle()->getComponent<cc::VehicleDriver>()->vehicleStatus, cc::VehicleStatus::EmptyOff);
  EXPECT_FALSE(s.gm->Banner->activeSelf());
  EXPECT_TRUE(s.gm->MediumBanner->activeSelf());
  EXPECT_FALSE(s.gm->islevelcomplete);  // only the timed win sets it
  EXPECT_NEAR(s.gm->totaltime, 40.0f, 1e-4f);
  // The clock stops with the win and keeps the time the result was computed with.
  s.seconds(1.0f);
  EXPECT_FLOAT_EQ(s.gm->time, 40.0f);
}

TEST(Scoring, ALevelIsPaidOnceAndNeverAfterItFailed) {
  {
    PlayScene s;
    s.choose("PizzaDelivery", 1);
    cc::Wallet::setFunds(currency::coins, 0);
    s.build();
    s.frames(2);
    s.gm->time = 50.0f;
    s.gm->levelomplete();
    s.gm->levelomplete();
    EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 125);
  }
  {
    PlayScene s;
    s.choose("PizzaDelivery", 1);
    cc::Wallet::setFunds(currency::coins, 0);
    s.build();
    s.frames(2);
    startClock(s, 0.001f);
    s.frames(3);           // time is up
    s.gm->levelomplete();  // the hand-over finishing later must not pay a failed level
    EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 0);
    EXPECT_FALSE(s.gm->Complete_Panel->activeSelf());
    s.seconds(2.1f);
    EXPECT_TRUE(s.gm->Fail_Panel->activeSelf());
  }
}

TEST(Scoring, TheTimedWinWaitsThenGetsOutAndMarksTheLevelComplete) {
  PlayScene s;
  s.choose("PizzaDelivery", 1);
  cc::Wallet::setFunds(currency::coins, 0);
  s.build();
  s.frames(2);
  s.gm->time = 20.0f;
  s.gm->callOperation("LevelComplete");
  s.seconds(1.4f);
  EXPECT_FALSE(s.gm->Complete_Panel->activeSelf());
  s.seconds(0.2f);
  EXPECT_TRUE(s.gm->Complete_Panel->activeSelf());
  EXPECT_TRUE(s.gm->islevelcomplete);
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 110);
  EXPECT_FALSE(s.vehicle()->activeSelf());
}

}  // namespace
}  // namespace playtest
