// The game driven the way a person drives it, through input scripts replayed by the window's own
// event path (headless), and read back from the state snapshot it writes at exit.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "tests/soak/Child.h"

namespace {

using nlohmann::json;

// Each test writes a JSON script, has run() play it in a child process, and asserts on the JSON
// state that process leaves behind. GoogleTest builds a new fixture object for every test, so the
// directory and the run counter start afresh each time.
class InputPath : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep test processes running side by side out of each
    // other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("cc-input-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  // This runs after a failed assertion too, so scripts and snapshots do not outlive the test.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs a fresh game for `frames` frames with the script and extra flags; the snapshot at exit.
  json run(const json& script, int frames, std::vector<std::string> extra = {}, int expectExit = 0) {
    // The number goes into the script, state and data names, so a second run in the same test
    // starts from its own data directory and cannot read the first one's snapshot.
    const auto n = std::to_string(runs_++);
    const std::filesystem::path file = dir_ / ("script" + n + ".json"), state = dir_ / ("state" + n + ".json");
    // The stream is a temporary, closed at the end of this statement, so the script is fully on
    // disk before the child starts.
    std::ofstream(file) << script.dump();
    std::vector<std::string> args{"--headless", "--frames", std::to_string(frames), "--seed", "7",
                                  "--data-dir", (dir_ / ("data" + n)).string(), "--input-script", file.string(),
                                  "--state", state.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const auto r = soak_test::runGame(args);
    // EXPECT rather than ASSERT, because ASSERT's bare return does not compile in a function that
    // returns a value.
    EXPECT_EQ(r.exitCode, expectExit);
    std::ifstream in(state);
    // With no state file to open, the caller gets a null json instead of a parse exception.
    if (!in) return json();
    return json::parse(in);
  }
  // Stamps copies of the two events with successive frames: press(60, ...) gives the down at frame
  // 60 and the up at frame 61.
  static json press(int frame, const json& down, const json& up) {
    json d = down, u = up;
    d["frame"] = frame;
    u["frame"] = frame + 1;
    return json::array({d, u});
  }

  std::filesystem::path dir_;
  int runs_ = 0;
};

TEST_F(InputPath, EscPAndThePadsStartPauseAndResume) {
  const std::vector<std::string> play{"--scene", "MainScene", "--mode", "PizzaDelivery", "--level", "1"};
  const struct {
    const char* name;
    json down, up;
  } cases[] = {
      {"Escape", {{"type", "key_down"}, {"key", "Escape"}}, {{"type", "key_up"}, {"key", "Escape"}}},
      {"P", {{"type", "key_down"}, {"key", "P"}}, {{"type", "key_up"}, {"key", "P"}}},
      {"start", {{"type", "pad_down"}, {"button", "start"}}, {{"type", "pad_up"}, {"button", "start"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    json once = press(60, c.down, c.up);
    const json paused = run(once, 80, play);
    EXPECT_EQ(paused["paused"], true);
    EXPECT_EQ(paused["time_scale"], 0.0);
    EXPECT_NE(std::find(paused["texts"].begin(), paused["texts"].end(), "Paused"), paused["texts"].end());
    // The second run replays the first press from a fresh start, then adds another: events at
    // frames 60, 61, 100 and 101, read back at 120. They are appended one by one to keep the
    // script a flat array.
    json twice = once;
    for (const json& e : press(100, c.down, c.up)) twice.push_back(e);
    const json resumed = run(twice, 120, play);
    EXPECT_EQ(resumed["paused"], false);
    EXPECT_EQ(resumed["time_scale"], 1.0);
  }
}

// The rider is seated half a second into a ramp course whichever controls the session shows:
// a window, which shows the keyboard's, once left the rider standing beside the bike.
TEST_F(InputPath, ARampCourseSeatsTheRiderInEveryControlMode) {
  for (const char* controls : {"keyboard", "touch", "gamepad"}) {
    SCOPED_TRACE(controls);
    const json s = run(json::array(), 120, {"--scene", "MainScene", "--mode", "Ramps", "--level", "1", "--controls", controls});
    EXPECT_EQ(s["rider"]["seated"], true);
    EXPECT_EQ(s["level"], 1);
  }
}

// The tap is due at frame 10 of 100, and the run must end with exit code 2. The returned snapshot
// is not looked at.
TEST_F(InputPath, ATapOnAMissingButtonStopsTheRun) {
  run(json::array({{{"frame", 10}, {"type", "tap"}, {"text", "No such button"}}}), 100,
      {"--scene", "MainScene"}, 2);
}

TEST_F(InputPath, TheSnapshotHasEveryKeyAndNullsWhatTheSceneLacks) {
  const std::set<std::string> keys{"scene", "frame", "paused", "time_scale", "mode", "level", "level_label", "result",
                                   "rider", "vehicle_index", "customers", "clock_left", "coins", "cash", "camera",
                                   "texts", "buttons"};
  const json play = run(json::array(), 30, {"--scene", "MainScene", "--mode", "PizzaDelivery", "--level", "2"});
  std::set<std::string> got;
  for (auto it = play.begin(); it != play.end(); ++it) got.insert(it.key());
  // Comparing whole sets fails on an extra key as well as a missing one, so a key added to the
  // snapshot must be added to the list above.
  EXPECT_EQ(got, keys);
  EXPECT_EQ(play["scene"], "MainScene");
  EXPECT_EQ(play["frame"], 30);
  EXPECT_EQ(play["level"], 2);
  EXPECT_EQ(play["result"], "playing");
  EXPECT_EQ(play["rider"]["seated"], false);
  EXPECT_TRUE(play["camera"]["rider_in_view"].is_boolean());
  // Without this, an empty button list would let the loop below pass having checked nothing.
  ASSERT_FALSE(play["buttons"].empty());
  for (const json& b : play["buttons"])
    for (const char* k : {"text", "x", "y", "w", "h", "interactable"}) EXPECT_TRUE(b.contains(k)) << b.dump();

  const json menu = run(json::array(), 30, {"--scene", "MainMenu"});
  EXPECT_EQ(menu["scene"], "MainMenu");
  for (const char* k : {"level", "level_label", "result", "rider", "vehicle_index", "customers", "clock_left", "camera"})
    EXPECT_TRUE(menu[k].is_null()) << k;
  // Unlike the fields above, the coin count is expected in the menu as well.
  EXPECT_TRUE(menu["coins"].is_number());
}

}  // namespace
