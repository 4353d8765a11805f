// The game driven the way a person drives it, through input scripts replayed by the window's own
// event path (headless), and read back from the state snapshot it writes at exit.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "tests/whole/soak/Child.h"

namespace {

using nlohmann::json;

class InputPath : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("cc-input-" + std::to_string(getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs a fresh game for `frames` frames with the script and extra flags; the snapshot at exit.
  json run(const json& script, int frames, std::vector<std::string> extra = {}, int expectExit = 0) {
    const auto n = std::to_string(runs_++);
    const std::filesystem::path file = dir_ / ("script" + n + ".json"), state = dir_ / ("state" + n + ".json");
    std::ofstream(file) << script.dump();
    std::vector<std::string> args{"--headless",
                                  "--frames",
                                  std::to_string(frames),
                                  "--seed",
                                  "7",
                                  "--data-dir",
                                  (dir_ / ("data" + n)).string(),
                                  "--input-script",
                                  file.string(),
                                  "--state",
                                  state.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const auto r = soak_test::runGame(args);
    EXPECT_EQ(r.exitCode, expectExit);
    std::ifstream in(state);
    if (!in) return json();
    return json::parse(in);
  }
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
    const json s = run(json::array(), 120,
                       {"--scene", "MainScene", "--mode", "Ramps", "--level", "1", "--controls", controls});
    EXPECT_EQ(s["rider"]["seated"], true);
    EXPECT_EQ(s["level"], 1);
  }
}

TEST_F(InputPath, ATapOnAMissingButtonStopsTheRun) {
  run(json::array({{{"frame", 10}, {"type", "tap"}, {"text", "No such button"}}}), 100, {"--scene", "MainScene"}, 2);
}

// The map buttons as a player taps them once the pizza is taken: "Map" opens the town map and a
// tap anywhere on it closes it; "Route" shows the way until it is tapped again.
TEST_F(InputPath, TheMapAndRouteButtonsAnswerATap) {
  const std::vector<std::string> play{"--scene", "MainScene", "--mode", "PizzaDelivery", "--level", "1"};
  const auto tap = [](int frame, const char* text) { return json{{"frame", frame}, {"type", "tap"}, {"text", text}}; };
  constexpr int kWalked = 300;  // frames of walking ahead from the start that reach the counter
  // Into the shop to the counter, where the pizza and the map buttons are given.
  const json toCounter = json::array({tap(5, "Start"),
                                      {{"frame", 10}, {"type", "key_down"}, {"key", "Up"}},
                                      {{"frame", kWalked}, {"type", "key_up"}, {"key", "Up"}}});
  const int after = kWalked + 20;
  const struct {
    const char* what;
    std::vector<json> taps;
    bool open, route;
  } cases[] = {
      {"nothing tapped", {}, false, false},
      {"Map", {tap(after, "Map")}, true, false},
      // Walked by the keys, so the map's line names them.
      {"Map, then the map",
       {tap(after, "Map"), tap(after + 10, "Press M or Esc (or tap anywhere) to close the map")},
       false,
       false},
      {"Route", {tap(after, "Route")}, false, true},
      {"Route twice", {tap(after, "Route"), tap(after + 10, "Route")}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    json script = toCounter;
    for (const json& t : c.taps) script.push_back(t);
    const json state = run(script, after + 30, play);
    ASSERT_EQ(state["rider"]["carrying_pizza"], true) << "never reached the counter";
    EXPECT_EQ(state["map"]["open"], c.open);
    EXPECT_EQ(state["map"]["route"], c.route);
  }
}

TEST_F(InputPath, TheSnapshotHasEveryKeyAndNullsWhatTheSceneLacks) {
  const std::set<std::string> keys{"scene",       "frame",  "paused", "time_scale",    "mode",      "level",
                                   "level_label", "result", "rider",  "vehicle_index", "customers", "clock_left",
                                   "coins",       "cash",   "camera", "texts",         "buttons",   "map"};
  const json play = run(json::array(), 30, {"--scene", "MainScene", "--mode", "PizzaDelivery", "--level", "2"});
  std::set<std::string> got;
  for (auto it = play.begin(); it != play.end(); ++it) got.insert(it.key());
  EXPECT_EQ(got, keys);
  EXPECT_EQ(play["scene"], "MainScene");
  EXPECT_EQ(play["frame"], 30);
  EXPECT_EQ(play["level"], 2);
  EXPECT_EQ(play["result"], "playing");
  EXPECT_EQ(play["rider"]["seated"], false);
  EXPECT_TRUE(play["camera"]["rider_in_view"].is_boolean());
  ASSERT_FALSE(play["buttons"].empty());
  for (const json& b : play["buttons"])
    for (const char* k : {"text", "x", "y", "w", "h", "interactable"}) EXPECT_TRUE(b.contains(k)) << b.dump();

  const json menu = run(json::array(), 30, {"--scene", "MainMenu"});
  EXPECT_EQ(menu["scene"], "MainMenu");
  for (const char* k :
       {"level", "level_label", "result", "rider", "vehicle_index", "customers", "clock_left", "camera"})
    EXPECT_TRUE(menu[k].is_null()) << k;
  EXPECT_TRUE(menu["coins"].is_number());
}

// No two shown buttons of a snapshot overlap (edges may meet).
void expectButtonsApart(const json& state) {
  const json& b = state["buttons"];
  for (std::size_t i = 0; i < b.size(); ++i)
    for (std::size_t j = i + 1; j < b.size(); ++j) {
      const bool apart = b[i]["x"].get<double>() + b[i]["w"].get<double>() <= b[j]["x"].get<double>() + 1 ||
                         b[j]["x"].get<double>() + b[j]["w"].get<double>() <= b[i]["x"].get<double>() + 1 ||
                         b[i]["y"].get<double>() + b[i]["h"].get<double>() <= b[j]["y"].get<double>() + 1 ||
                         b[j]["y"].get<double>() + b[j]["h"].get<double>() <= b[i]["y"].get<double>() + 1;
      EXPECT_TRUE(apart) << b[i].dump() << " overlaps " << b[j].dump();
    }
}

bool shows(const json& state, const std::string& text) {
  return std::find(state["texts"].begin(), state["texts"].end(), text) != state["texts"].end();
}

bool hasButton(const json& state, const std::string& text) {
  for (const json& b : state["buttons"])
    if (b["text"] == text) return true;
  return false;
}

// The level label and the step line a player reads first, in the words of the controls shown.
TEST_F(InputPath, TheScreenNamesTheLevelAndTheFirstStepInTheControlsShown) {
  const struct {
    const char* controls;
    const char* line;
  } cases[] = {{"keyboard", "Walk to the counter in the shop: WASD or arrow keys"},
               {"touch", "Walk to the counter in the shop: use the stick"},
               {"gamepad", "Walk to the counter in the shop: left stick"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.controls);
    // Nothing touched (a tap would switch the hints to touch): the line already stands behind
    // the task panel.
    const json s = run(json::array(), 40,
                       {"--scene", "MainScene", "--mode", "PizzaDelivery", "--level", "1", "--controls", c.controls});
    EXPECT_EQ(s["level_label"], "1");
    EXPECT_TRUE(shows(s, c.line)) << s["texts"].dump();
    expectButtonsApart(s);
  }
}

// In a keyboard game a click on the task panel's "Start" (or any other button) leaves the hints
// in the keys' words; walking by the on-screen stick, or riding by the pedals, turns them to the
// touch controls'.
TEST_F(InputPath, TheHintsFollowTheControlsThatWalkNotAClickOnAButton) {
  const std::vector<std::string> play{"--scene", "MainScene", "--mode",     "PizzaDelivery",
                                      "--level", "1",         "--controls", "keyboard"};
  const auto at = [](int frame, const char* type, float x, float y, int finger = -1) {
    json e{{"frame", frame}, {"type", type}, {"x", x}, {"y", y}};
    if (finger >= 0) e["finger"] = finger;
    return e;
  };
  // The walk stick's middle on the headless 1920 x 1080 screen (bottom left, 300 across, 60 in).
  constexpr float kStickX = 210, kStickY = 1080 - 210;
  const struct {
    const char* what;
    json script;
    const char* line;
  } cases[] = {
      {"Start clicked", json::array({{{"frame", 5}, {"type", "tap"}, {"text", "Start"}}}),
       "Walk to the counter in the shop: WASD or arrow keys"},
      {"Start clicked, then the pause button and Resume",
       json::array({{{"frame", 5}, {"type", "tap"}, {"text", "Start"}},
                    {{"frame", 10}, {"type", "tap"}, {"text", "II"}},
                    {{"frame", 15}, {"type", "tap"}, {"text", "Resume"}}}),
       "Walk to the counter in the shop: WASD or arrow keys"},
      {"walked by the stick, by mouse",
       json::array({{{"frame", 5}, {"type", "tap"}, {"text", "Start"}},
                    at(10, "pointer_down", kStickX, kStickY - 40),
                    at(20, "pointer_up", kStickX, kStickY - 40)}),
       "Walk to the counter in the shop: use the stick"},
      {"walked by the stick, by finger",
       json::array({{{"frame", 5}, {"type", "tap"}, {"text", "Start"}},
                    at(10, "pointer_down", kStickX, kStickY - 40, 0),
                    at(20, "pointer_up", kStickX, kStickY - 40, 0)}),
       "Walk to the counter in the shop: use the stick"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const json s = run(c.script, 40, play);
    EXPECT_TRUE(shows(s, c.line)) << s["texts"].dump();
  }
}

// Before the pizza is taken the clock waits showing the whole allowance (a clock that read 00:00
// until then looked like time already up), and the corner's count of roadside coins is named
// apart from the wallet the result panel shows as "Your coins".
TEST_F(InputPath, BeforeThePizzaTheClockShowsTheWholeAllowance) {
  std::ifstream in(std::string(CC_SOURCE_DATA_DIR) + "/levels.json");
  const int allowance = json::parse(in)["deliveryLevels"][0]["time"].get<int>();
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02d:%02d", allowance / 60 % 60, allowance % 60);
  const json s = run(json::array(), 40, {"--scene", "MainScene", "--mode", "PizzaDelivery", "--level", "1"});
  EXPECT_EQ(s["clock_left"], allowance);
  EXPECT_TRUE(shows(s, clock)) << s["texts"].dump();
  EXPECT_FALSE(shows(s, "00:00")) << s["texts"].dump();
  EXPECT_TRUE(shows(s, "Coins found")) << s["texts"].dump();
  EXPECT_FALSE(shows(s, "Coins"));
}

// A ramp course, seated: its own label and line; paused by the key, the playing buttons (horn,
// pause) give way to the pause panel's.
TEST_F(InputPath, ARampCourseNamesTheRideAndPauseLeavesOnlyThePanelsButtons) {
  const std::vector<std::string> ramp{"--scene", "MainScene", "--mode",     "Ramps",
                                      "--level", "1",         "--controls", "keyboard"};
  const json riding = run(json::array(), 120, ramp);
  EXPECT_EQ(riding["level_label"], "1");
  EXPECT_TRUE(shows(riding, "Ride over the ramps to the goal: arrow keys or WASD")) << riding["texts"].dump();
  EXPECT_TRUE(hasButton(riding, "Horn"));
  expectButtonsApart(riding);
  const json paused = run(
      press(100, {{"type", "key_down"}, {"key", "Escape"}}, {{"type", "key_up"}, {"key", "Escape"}}), 120, ramp);
  EXPECT_EQ(paused["paused"], true);
  EXPECT_TRUE(hasButton(paused, "Resume"));
  for (const char* gone : {"Horn", "II", "Map", "Route"}) EXPECT_FALSE(hasButton(paused, gone)) << gone;
  expectButtonsApart(paused);
}

// The human pace plays only through input events, a reaction late, with keys or fingers; the
// first level of each mode must be winnable that way with the shipped clocks.
TEST_F(InputPath, TheHumanPaceWinsTheFirstLevelOfEachModeByKeysAndByTouch) {
  for (const char* controls : {"keyboard", "touch"}) {
    for (const char* mode : {"PizzaDelivery", "Ramps"}) {
      SCOPED_TRACE(std::string(controls) + " " + mode);
      const auto r = soak_test::runGame({"--headless", "--autoplay", "--pace", "human", "--controls", controls,
                                         "--mode", mode, "--level", "1", "--seed", "7", "--data-dir",
                                         (dir_ / ("human-" + std::string(controls) + mode)).string()});
      EXPECT_EQ(r.exitCode, 0);
      ASSERT_FALSE(r.lines.empty());
      const json report = json::parse(r.lines.back());
      EXPECT_EQ(report["result"], "won");
      EXPECT_GT(report["time_left"].get<double>(), 0.2 * report["time_allowed"].get<double>()) << "a person's margin";
    }
  }
}

}  // namespace
