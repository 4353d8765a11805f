// Every level of both modes played at a person's pace, through input events only, with keys and
// with touch, on the starting bike and in the cheapest car; and the expert autopilot's three
// stars on every level on the bike; and a novice's wins, with time to spare. Long: label "soak".
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "tests/whole/soak/Child.h"

namespace {

using nlohmann::json;

constexpr int kStartingBike = 1, kCheapestCar = 5;

class HumanPace : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("cc-human-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // A fresh data folder whose saved vehicle choice is `vehicle`, as the garage stores it.
  std::string dataFor(const std::string& name, int vehicle) {
    const std::filesystem::path d = dir_ / name;
    soak_test::runGame({"--headless", "--frames", "2", "--data-dir", d.string()});
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open((d / "prefs.sqlite").string().c_str(), &db), SQLITE_OK);
    const std::string sql = "insert or replace into prefs values('CurrentVehicleIndex', 0, " + std::to_string(vehicle) +
                            ")";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    return d.string();
  }
  std::vector<json> playAll(const std::string& pace, const std::string& controls, int vehicle) {
    const auto r = soak_test::runGame({"--headless", "--autoplay", "--all", "--pace", pace, "--controls", controls,
                                       "--seed", "3", "--data-dir",
                                       dataFor(pace + controls + std::to_string(vehicle), vehicle)});
    EXPECT_EQ(r.exitCode, 0);
    std::vector<json> levels;
    for (const std::string& l : r.lines) levels.push_back(json::parse(l));
    return levels;
  }

  // Every level's report, once each is seen won and the summary counts all 20.
  std::vector<json> winsEveryLevel(const std::string& pace, const std::string& controls, int vehicle) {
    std::vector<json> levels = playAll(pace, controls, vehicle);
    EXPECT_FALSE(levels.empty());
    if (levels.empty()) return levels;
    EXPECT_EQ(levels.back().value("won", 0), 20) << levels.back().dump();
    levels.erase(std::remove_if(levels.begin(), levels.end(), [](const json& l) { return l.contains("summary"); }),
                 levels.end());
    for (const json& l : levels) EXPECT_EQ(l.value("result", ""), "won") << l.dump();
    return levels;
  }

  std::filesystem::path dir_;
};

TEST_F(HumanPace, WinsEveryLevelByKeysAndByTouchOnTheBikeAndInTheCheapestCar) {
  for (const char* controls : {"keyboard", "touch"})
    for (int vehicle : {kStartingBike, kCheapestCar}) {
      SCOPED_TRACE(std::string(controls) + " vehicle " + std::to_string(vehicle));
      winsEveryLevel("human", controls, vehicle);
    }
}

// The ramp courses are ridden flat out, a key fully down or up: no vehicle of the showroom may
// lose one to the way it flies (a bike once went over its nose after a hump) or to a course that
// only its top speed clears.
TEST_F(HumanPace, RidesEveryRampCourseOnEveryVehicle) {
  for (int vehicle = 0; vehicle < 8; ++vehicle) {
    SCOPED_TRACE("vehicle " + std::to_string(vehicle));
    const auto r = soak_test::runGame({"--headless", "--autoplay", "--all", "--mode", "Ramps", "--pace", "human",
                                       "--controls", "keyboard", "--vehicle", std::to_string(vehicle), "--seed", "3",
                                       "--data-dir", (dir_ / ("ramps" + std::to_string(vehicle))).string()});
    EXPECT_EQ(r.exitCode, 0);
    for (const std::string& line : r.lines) {
      const json l = json::parse(line);
      if (!l.contains("summary")) {
        EXPECT_EQ(l.value("result", ""), "won") << l.dump();
      }
    }
  }
}

// A driver new to the game: twice as late, steering in taps, missing a turn a level. The clocks
// leave such a driver a tenth of each level's time at least.
class NovicePace : public HumanPace {};

TEST_F(NovicePace, WinsEveryLevelWithATenthOfTheClockLeftByKeysAndByTouchOnTheBikeAndInTheCheapestCar) {
  for (const char* controls : {"keyboard", "touch"})
    for (int vehicle : {kStartingBike, kCheapestCar}) {
      SCOPED_TRACE(std::string(controls) + " vehicle " + std::to_string(vehicle));
      for (const json& l : winsEveryLevel("novice", controls, vehicle))
        EXPECT_GE(l.value("time_left", 0.0), 0.1 * l.value("time_allowed", 0.0)) << l.dump();
    }
}

TEST_F(HumanPace, TheExpertStillEarnsThreeStarsOnEveryLevelOnTheBike) {
  const std::vector<json> levels = playAll("expert", "touch", kStartingBike);
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(levels.back().value("won", 0), 20);
  for (const json& l : levels)
    if (!l.contains("summary")) {
      EXPECT_EQ(l.value("stars", 0), 3) << l.dump();
    }
}

}  // namespace
