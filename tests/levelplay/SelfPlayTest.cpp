// Whole levels played by the autopilot in the real play scene, headless, through the real
// zones and inputs, with the report the command line writes.
#include <gtest/gtest.h>
#include <functional>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "levelplay/AutoplaySession.h"
#include "levelplay/LevelFile.h"
#include "levelplay/SelfPlay.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "platform/store/SaveStore.h"
#include "platform/store/Wallet.h"
#include "scenes/MainScene.h"
#include "state/Keys.h"
#include "state/Settings.h"
#include "tests/levelplay/PlaySceneEngine.h"
#include "tests/support/ShippedContent.h"

namespace {

// Plays one level to its end, or for a given number of frames, and returns the report that the
// tests below check. The scene engine is built first; then the content change, the funds and the
// vehicle choice go into shared state, which has to be in place before the headless session
// starts. Won runs pass their report to one shared check of coins and stars. Failed and cut-short
// runs are checked by hand, since that check expects at least one star.
AutoplayReport play(const char* mode, int level, int vehicle = 0, int coins = 500, int frames = -1,
                    const std::function<void()>& changeContent = {}) {
  playtest::PlaySceneEngine scene;
  if (changeContent) changeContent();
  cc::Wallet::setFunds(currency::coins, coins);
  cc::Prefs::setInt(keys::CurrentVehicleIndex, vehicle);
  return AutoplaySession::runHeadless(scene.engine, {mode, level, frames});
}

// Holds for won levels only. The bonus drops fractions twice: 31.9 s left counts as 31, which pays
// 15, so one customer brings 115 coins. Stars go by the share of the clock left: of 80 s, 24 s
// left is 30% and earns three, 8 s is 10% and earns two, less earns one.
void expectPaidByTheRule(const AutoplayReport& r) {
  const int bonus = static_cast<int>(r.time_left) / 2;
  EXPECT_EQ(r.coins_after - r.coins_before, 100 * r.customers + bonus);
  const double share = r.time_left / r.time_allowed * 100.0;
  EXPECT_EQ(r.stars, share >= 30 ? 3 : share >= 10 ? 2 : 1);
}

TEST(SelfPlay, WinsTheFirstDeliveryLevelOnABikeAndInACar) {
  for (int vehicle : {0, 5}) {
    SCOPED_TRACE(vehicle);
    const AutoplayReport r = play("PizzaDelivery", 1, vehicle);
    std::printf("%s\n", r.toJson().c_str());
    ASSERT_EQ(r.result, "won");
    EXPECT_EQ(r.exitCode(), 0);
    EXPECT_EQ(r.customers, 1);
    EXPECT_EQ(r.coins_before, 500);
    expectPaidByTheRule(r);
    EXPECT_GT(r.sim_seconds, 10.0);
  }
}

// With the assist the report gives the clock the level started with, which the stars go by.
TEST(SelfPlay, WithMoreTimeTheReportHasTheLongerClock) {
  playtest::PlaySceneEngine scene;
  settings::setMoreTime(true);
  const AutoplayReport r = AutoplaySession::runHeadless(scene.engine, {"Ramps", 1, -1});
  ASSERT_EQ(r.result, "won");
  // The stars depend on this value: with 60 s stretched to 90, finishing with 20 s left is 22% and
  // two stars, where the plain clock would make it 33% and three.
  EXPECT_FLOAT_EQ(r.time_allowed, static_cast<float>(LevelFile::current().rampLevels[0].time) * 1.5f);
  expectPaidByTheRule(r);
}

TEST(SelfPlay, WinsAServingLevel) {
  const testsupport::Shipped<LevelFile> shipped;
  const LevelFile& f = shipped.get();
  int level = 0;
  // The index counts from zero while play() takes levels from one, hence the + 1 below. If no
  // level serves, the loop stops at the list's size.
  while (level < static_cast<int>(f.deliveryLevels.size()) &&
         !f.deliveryLevels[static_cast<std::size_t>(level)].serveInHotel)
    ++level;
  ASSERT_LT(level, 15);
  const AutoplayReport r = play("PizzaDelivery", level + 1);
  std::printf("%s\n", r.toJson().c_str());
  ASSERT_EQ(r.result, "won");
  expectPaidByTheRule(r);
}

TEST(SelfPlay, WinsTheFirstRampCourse) {
  const AutoplayReport r = play("Ramps", 1);
  std::printf("%s\n", r.toJson().c_str());
  ASSERT_EQ(r.result, "won");
  // Reaching the goal of a ramp course counts as one customer, so the same pay rule applies.
  EXPECT_EQ(r.customers, 1);
  expectPaidByTheRule(r);
}

TEST(SelfPlay, PlaysWithTheKeyboardControlsOfADesktopWindow) {
  // A windowed application: the scene's controls start in keyboard mode, where getting in is
  // the key held, and a ramp course waits for it.
  const auto dir = std::filesystem::temp_directory_path() / ("cc-selfplay-" + std::to_string(::getpid()));
  cc::Application app(cc::AppOptions{.dataDir = dir, .applicationIdentifier = "test", .headless = false});
  // Stays installed for both modes, so each scene that play() builds starts under the windowed
  // application.
  cc::Application::Scope installed(app);
  for (const char* mode : {"PizzaDelivery", "Ramps"}) {
    SCOPED_TRACE(mode);
    const AutoplayReport r = play(mode, 1, 2);
    EXPECT_EQ(r.result, "won");
    expectPaidByTheRule(r);
  }
  std::filesystem::remove_all(dir);
}

TEST(SelfPlay, ALevelOutOfTimeFailsAndPaysNothing) {
  const AutoplayReport r = play("PizzaDelivery", 1, 0, 500, -1,
                                [] { LevelFile::current().deliveryLevels[0].time = 6; });
  EXPECT_EQ(r.result, "failed");
  EXPECT_EQ(r.exitCode(), 3);
  EXPECT_EQ(r.coins_after, r.coins_before);
  // This is more than the 6 s allowed, so time_left says nothing about a failed run: the pay rule
  // would read it as 166% and expect three stars and coins.
  EXPECT_FLOAT_EQ(static_cast<float>(r.time_left), 10.0f);  // the clock after time-up
  EXPECT_EQ(r.stars, 0);
}

TEST(SelfPlay, ARunCutShortIsUnfinished) {
  const AutoplayReport r = play("PizzaDelivery", 1, 0, 500, 120);
  EXPECT_EQ(r.result, "unfinished");
  EXPECT_EQ(r.exitCode(), 4);
  // The cap is exact, and the exit code tells a run that was stopped (4) from one that was lost
  // (3).
  EXPECT_EQ(r.frames, 120);
  EXPECT_EQ(r.coins_after, r.coins_before);
}

TEST(SelfPlay, TheReportIsOneJsonObjectWithEveryField) {
  // No level is played: fields left at their defaults must still appear in the JSON.
  AutoplayReport r;
  r.mode = "Ramps";
  r.level = 2;
  r.result = "failed";
  const auto j = nlohmann::json::parse(r.toJson());
  for (const char* k : {"mode", "level", "result", "customers", "time_allowed", "time_left", "coins_before",
                        "coins_after", "stars", "frames", "sim_seconds", "wall_seconds"})
    EXPECT_TRUE(j.contains(k)) << k;
  EXPECT_EQ(j["result"], "failed");
  EXPECT_EQ(r.exitCode(), 3);
  // The exit code follows the result text at the time of the call, so changing the text is enough.
  r.result = "unfinished";
  EXPECT_EQ(r.exitCode(), 4);

  const auto file = std::filesystem::temp_directory_path() / ("cc-report-" + std::to_string(::getpid()) + ".json");
  std::string error;
  ASSERT_TRUE(r.writeTo(file, error)) << error;
  std::ifstream in(file);
  EXPECT_EQ(nlohmann::json::parse(in)["result"], "unfinished");
  std::filesystem::remove(file);
  // A folder that does not exist makes the write return false and leave a reason in error.
  EXPECT_FALSE(r.writeTo("/nonexistent/folder/report.json", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
