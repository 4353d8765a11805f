// The whole game self-playing in a child process, killed with SIGKILL at random moments and
// started again on the same data folder: the progress file and the preferences database must
// read fine every time, and the progress must be at least that of the last level the run
// reported as recorded.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>

#include "tests/whole/soak/Child.h"

namespace {

using soak_test::Child;
using soak_test::runGame;

constexpr int kKills = 20;
// A level takes a fraction of a second; several times that under the sanitizers.
#ifdef CC_SANITIZED
constexpr int kLatestKillMs = 8000;
#else
constexpr int kLatestKillMs = 2000;
#endif

// Opened for writing, as the game's next start opens it: a process killed mid-write leaves a
// log whose index must be rebuilt before anyone reads, and a read-only connection may not do
// that ("attempt to write a readonly database"), though the file is sound.
std::string integrityOf(const std::filesystem::path& db) {
  sqlite3* h = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    else
      result = sqlite3_errmsg(h);
    sqlite3_finalize(s);
  }
  sqlite3_close(h);
  return result;
}

TEST(KillSafety, ProgressSurvivesSigkillAtAnyMoment) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("cc-kill-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  std::mt19937 random(static_cast<unsigned>(std::random_device{}()));
  std::uniform_int_distribution<int> moment(0, kLatestKillMs);

  // Per mode, the highest level any run has reported as won and recorded, with its stars.
  std::map<std::string, std::pair<int, int>> recorded = {{"PizzaDelivery", {0, 0}}, {"Ramps", {0, 0}}};
  for (int round = 0; round < kKills; ++round) {
    const int killAt = moment(random);
    SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(killAt) + " ms");
    {
      Child child({"--headless", "--autoplay", "--all", "--seed", "7", "--data-dir", data.string()});
      std::vector<std::string> lines;
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(killAt);
      while (std::chrono::steady_clock::now() < until) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until -
                                                                                std::chrono::steady_clock::now());
        if (!child.readAvailable(lines, static_cast<int>(std::max<long long>(1, left.count())))) break;
      }
      child.kill();
      child.wait();
      // Only lines read before the kill count: those levels were recorded before they were printed.
      for (const std::string& line : lines) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || j.contains("summary") || j.value("result", "") != "won") continue;
        auto& [level, stars] = recorded[j.value("mode", "")];
        if (j.value("level", 0) >= level) {
          level = j.value("level", 0);
          stars = j.value("stars", 0);
        }
      }
    }

    if (std::filesystem::exists(data / "prefs.sqlite")) {
      EXPECT_EQ(integrityOf(data / "prefs.sqlite"), "ok");
    }
    for (const auto& [mode, best] : recorded) {
      SCOPED_TRACE(mode);
      const auto [level, stars] = best;
      const auto shown = runGame({"--data-dir", data.string(), "progress", "show", "--mode", mode});
      ASSERT_EQ(shown.exitCode, 0);
      ASSERT_FALSE(shown.lines.empty());
      const auto j = nlohmann::json::parse(shown.lines.back(), nullptr, false);
      ASSERT_FALSE(j.is_discarded()) << shown.lines.back();
      // Before the first recorded level there may be no file yet; a file that is there is whole.
      const bool present = j["file"].is_string() && std::filesystem::exists(j["file"].get<std::string>());
      if (level == 0 && !present) continue;
      ASSERT_FALSE(j.contains("error")) << shown.lines.back();
      if (level == 0) continue;
      ASSERT_TRUE(j["Levels"].is_array() && j["Stars"].is_array()) << shown.lines.back();
      int unlocked = 0;
      for (const auto& l : j["Levels"]) unlocked += l.get<bool>();
      EXPECT_GE(unlocked, std::min<int>(level + 1, static_cast<int>(j["Levels"].size()))) << shown.lines.back();
      ASSERT_GE(static_cast<int>(j["Stars"].size()), level);
      // The last level's result records nothing: every level is unlocked by then.
      if (level < static_cast<int>(j["Levels"].size())) {
        EXPECT_EQ(j["Stars"][static_cast<std::size_t>(level - 1)].get<int>(), stars) << shown.lines.back();
      }
    }
  }
  EXPECT_GT(recorded["PizzaDelivery"].first, 0) << "no run lived long enough to record a level";
  std::filesystem::remove_all(data);
}

}  // namespace
