// Two copies of the game on one data folder: the second one must leave the folder alone and
// say why, instead of both overwriting each other's balances.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/whole/soak/Child.h"

namespace {

using soak_test::Child;
using soak_test::runGame;

bool mentions(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(TwoGames, TheSecondOnOneFolderSaysTheFirstIsRunningAndExits) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("cc-two-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  Child first({"--headless", "--autoplay", "--all", "--seed", "5", "--data-dir", data.string()});
  // The first level's line comes after the first has taken the folder; bounded wait.
  std::string line;
  ASSERT_TRUE(first.readLine(line)) << "the first game ended before it played a level";

  const auto second = runGame({"--headless", "--frames", "5", "--data-dir", data.string()}, true);
  EXPECT_EQ(second.exitCode, 5);
  EXPECT_TRUE(mentions(second.lines, "already running with the data folder " + data.string()))
      << (second.lines.empty() ? "no output" : second.lines.front());
  // Reading a progress file is harmless and stays allowed.
  EXPECT_EQ(runGame({"--data-dir", data.string(), "progress", "show", "--mode", "PizzaDelivery"}).exitCode, 0);

  first.kill();
  first.wait();
  // The lock dies with its holder, however it ends.
  EXPECT_EQ(runGame({"--headless", "--frames", "5", "--data-dir", data.string()}).exitCode, 0);
  std::filesystem::remove_all(data);
}

TEST(TwoGames, ABrokenLockFileNeverLetsASecondGameIn) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                     ("cc-two-broken-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data / "lock");
  std::ofstream(data / "lock" / "notes.txt") << "kept";
  Child first({"--headless", "--autoplay", "--all", "--seed", "5", "--data-dir", data.string()});
  std::string line;
  ASSERT_TRUE(first.readLine(line)) << "the first game did not start on a folder whose lock file is a folder";

  const auto second = runGame({"--headless", "--frames", "5", "--data-dir", data.string()}, true);
  EXPECT_EQ(second.exitCode, 5);
  EXPECT_TRUE(mentions(second.lines, "already running with the data folder " + data.string()))
      << (second.lines.empty() ? "no output" : second.lines.front());
  first.kill();
  first.wait();
  bool kept = false;
  for (const auto& entry : std::filesystem::directory_iterator(data))
    kept = kept || std::filesystem::exists(entry.path() / "notes.txt");
  EXPECT_TRUE(kept) << "what stood in place of the lock file is kept";
  std::filesystem::remove_all(data);
}

}  // namespace
