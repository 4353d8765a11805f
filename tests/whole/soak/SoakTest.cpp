// Every delivery and ramp level back to back, twice, in one process, through the level-select
// screen as the executable plays them. Built with the sanitizers (./run-tests --soak --asan),
// any sanitizer report or leak fails the run; the resident memory after the second pass must
// stay within a tenth of that after the first, and both passes must simulate the same time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "levelplay/AutoplayAll.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "progress/LevelSelectData.h"
#include "scenes/GameServices.h"

// AddressSanitizer keeps up to 256 MB of freed memory out of reuse to catch use after free;
// that alone would grow the resident memory between the passes. A smaller hold still catches
// use of what was freed recently, and lets the memory check mean what it says.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=8"; }

namespace {

long residentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

TEST(Soak, TheWholeGameTwiceKeepsItsMemory) {
  const std::filesystem::path content = std::filesystem::path(CC_SOURCE_DIR) / "data";
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("cc-soak-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  {
    scenes::GameServices services(content);
    services.openIn(data);
    cc::Random::seed(20261222);
    const std::unique_ptr<cc::Engine> engine = scenes::makeGameEngine();

    long rss[2] = {0, 0};
    AutoplayAllResult passes[2];
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE("pass " + std::to_string(pass + 1));
      // The same seed for each pass: the second plays the same game, on what the first left.
      cc::Random::seed(20261222);
      const AutoplayAllResult& r = passes[pass] = AutoplayAll::runHeadless(*engine, AutoplayAllOptions{});
      std::printf("%s\n", r.summaryJson().c_str());
      EXPECT_TRUE(r.allWon()) << r.summaryJson();
      rss[pass] = residentKiB();
      std::printf("VmRSS after pass %d: %ld KiB\n", pass + 1, rss[pass]);
    }
    // Nothing the first pass left behind (progress, coins, objects kept across scenes) may
    // change how the second plays: each level takes the same simulated time. Not yet to the
    // frame: with every level open, the second pass scrolls the level list longer before the
    // taps on levels 2 to 8, and those levels then end up to 20 frames apart from the first
    // pass (why is still open). More than a second apart is a real change.
    ASSERT_EQ(passes[0].levels.size(), passes[1].levels.size());
    for (std::size_t i = 0; i < passes[0].levels.size(); ++i) {
      const AutoplayReport& a = passes[0].levels[i];
      const AutoplayReport& b = passes[1].levels[i];
      EXPECT_EQ(a.result, b.result) << a.mode << " level " << a.level;
      EXPECT_NEAR(a.sim_seconds, b.sim_seconds, 1.0) << a.mode << " level " << a.level;
    }
    EXPECT_NEAR(passes[0].simSeconds, passes[1].simSeconds, passes[0].simSeconds / 100.0);
    ASSERT_GT(rss[0], 0);
    EXPECT_LE(rss[1], rss[0] * 11 / 10) << "resident memory grew from " << rss[0] << " to " << rss[1] << " KiB";
  }
  std::filesystem::remove_all(data);
}

}  // namespace
