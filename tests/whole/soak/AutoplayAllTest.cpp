// The command line's whole-mode self-play: every level in order through the level-select
// screen, one line per level and a summary, each win recorded in the progress file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>

#include "tests/whole/soak/Child.h"

namespace {

using soak_test::runGame;

// Leaving each win by "Next" lands on the level list; by "Home" on the main menu, from where the
// run goes through the garage to the list. Either way every course's stars reach the file, the
// last course's too.
TEST(AutoplayAll, PlaysEveryRampCourseInOrderAndRecordsEachWinWhicheverButtonLeavesIt) {
  for (const std::vector<std::string>& leave :
       {std::vector<std::string>{}, {"--leave-by", "next"}, {"--leave-by", "home"}}) {
    SCOPED_TRACE(leave.empty() ? "default" : leave[1]);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("cc-all-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::vector<std::string> args = {"--headless",
                                     "--autoplay",
                                     "--all",
                                     "--mode",
                                     "Ramps",
                                     "--seed",
                                     "3",
                                     "--data-dir",
                                     data.string(),
                                     "--report",
                                     (data / "all.jsonl").string()};
    args.insert(args.end(), leave.begin(), leave.end());
    const auto run = runGame(args);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 6u);
    std::vector<int> stars;
    for (int n = 1; n <= 5; ++n) {
      const auto j = nlohmann::json::parse(run.lines[static_cast<std::size_t>(n - 1)]);
      EXPECT_EQ(j["mode"], "Ramps");
      EXPECT_EQ(j["level"], n);
      EXPECT_EQ(j["result"], "won");
      stars.push_back(j["stars"].get<int>());
    }
    const auto summary = nlohmann::json::parse(run.lines.back());
    EXPECT_EQ(summary["summary"], true);
    EXPECT_EQ(summary["result"], "won");
    EXPECT_EQ(summary["won"], 5);
    EXPECT_EQ(summary["expected"], 5);
    EXPECT_EQ(summary["next_fallbacks"], 0);  // each button left the play scene by itself
    EXPECT_TRUE(std::filesystem::exists(data / "all.jsonl"));

    const auto shown = runGame({"--data-dir", data.string(), "progress", "show", "--mode", "Ramps"});
    const auto progress = nlohmann::json::parse(shown.lines.back());
    EXPECT_EQ(progress["Levels"], nlohmann::json::array({true, true, true, true, true})) << shown.lines.back();
    EXPECT_EQ(progress["Stars"].get<std::vector<int>>(), stars) << shown.lines.back();
    std::filesystem::remove_all(data);
  }
}

TEST(AutoplayAll, WantsAutoplayAndHeadlessAndAButtonItKnows) {
  const std::string data = (std::filesystem::temp_directory_path() / "cc-all-flags").string();
  EXPECT_EQ(runGame({"--headless", "--all", "--data-dir", data}).exitCode, 2);
  EXPECT_EQ(runGame({"--autoplay", "--all", "--data-dir", data}).exitCode, 2);
  EXPECT_EQ(runGame({"--headless", "--autoplay", "--leave-by", "home", "--data-dir", data}).exitCode, 2);
  EXPECT_EQ(runGame({"--headless", "--autoplay", "--all", "--leave-by", "Home", "--data-dir", data}).exitCode, 2);
  std::filesystem::remove_all(data);
}

// The ramp courses are the levels most sensitive to how a vehicle drives; the fastest bike is
// the one most likely to overshoot a landing. Every vehicle on every level is the soak sweep.
TEST(AutoplayAll, TheFastestBikeWinsEveryRampCourse) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("cc-bike-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  const auto run = runGame({"--headless", "--autoplay", "--all", "--mode", "Ramps", "--vehicle", "4", "--seed", "3",
                            "--data-dir", data.string()});
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.lines.size(), 6u);
  for (std::size_t n = 0; n < 5; ++n) {
    const auto j = nlohmann::json::parse(run.lines[n]);
    EXPECT_EQ(j["vehicle"], 4) << run.lines[n];
    EXPECT_EQ(j["result"], "won") << run.lines[n];
  }
  std::filesystem::remove_all(data);
}

TEST(AutoplayAll, AVehicleTheFileDoesNotHaveIsRefused) {
  const auto run = runGame({"--headless", "--autoplay", "--all", "--vehicle", "99", "--data-dir",
                            (std::filesystem::temp_directory_path() / "cc-no-vehicle").string()});
  EXPECT_EQ(run.exitCode, 2);
}

}  // namespace
