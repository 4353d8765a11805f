// A level played twice with the same seed gives the same report; played at other frame rates
// it gives the same result, with the clock within a tenth of a second.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>

#include "tests/whole/soak/Child.h"

namespace {

using soak_test::runGame;

struct Case {
  const char* mode;
  int level;
};
const Case kCases[] = {{"PizzaDelivery", 1}, {"Ramps", 1}};

class Determinism : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("cc-determinism-" + std::to_string(getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // One level from a fresh data folder, so every run starts from the same saved state.
  nlohmann::json play(const Case& c, int fps, int run) {
    const std::filesystem::path data = dir_ / (std::to_string(fps) + "-" + std::to_string(run));
    const auto r = runGame({"--headless", "--autoplay", "--mode", c.mode, "--level", std::to_string(c.level), "--seed",
                            "12345", "--fps", std::to_string(fps), "--data-dir", data.string()});
    EXPECT_EQ(r.exitCode, 0) << c.mode << " " << c.level << " at " << fps;
    if (r.lines.empty()) return nlohmann::json::object();
    nlohmann::json report = nlohmann::json::parse(r.lines.back());
    report.erase("wall_seconds");
    return report;
  }

  std::filesystem::path dir_;
};

TEST_F(Determinism, TheSameSeedGivesTheSameReport) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.level));
    const nlohmann::json first = play(c, 60, 1), second = play(c, 60, 2);
    EXPECT_EQ(first.value("result", ""), "won");
    EXPECT_EQ(first, second);
  }
}

// The clock starts and stops on frames, so it may differ by up to a frame's length.
TEST_F(Determinism, TheFrameRateChangesNeitherTheResultNorTheClock) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.level));
    const nlohmann::json at60 = play(c, 60, 1);
    for (int fps : {30, 144}) {
      SCOPED_TRACE(fps);
      const nlohmann::json other = play(c, fps, 1);
      EXPECT_EQ(other.value("result", "?"), at60.value("result", ""));
      EXPECT_EQ(other.value("stars", -1), at60.value("stars", -2));
      EXPECT_EQ(other.value("coins_after", -1), at60.value("coins_after", -2));
      EXPECT_NEAR(other.value("time_left", -100.0), at60.value("time_left", 100.0), 0.1);
    }
  }
}

}  // namespace
