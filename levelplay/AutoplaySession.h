#pragma once
// One self-played level from outside the scene: stores the saved choices as the level-select
// screen would, opens the play scene, puts the self-playing driver (SelfPlay) in it, watches the
// frames and writes the report of the result.
#include <chrono>
#include <filesystem>
#include <string>

#include "levelplay/SelfPlay.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

struct AutoplayOptions {
  std::string mode = "PizzaDelivery";
  int level = 1;    // 1-based, as the level-select screen numbers it
  int frames = -1;  // below 0: the level's allowance plus 60 s of frames
  float fps = 60.0f;
  SelfPlay::Pace pace = SelfPlay::Pace::Expert;
  cc::PlayerHands::Device device = cc::PlayerHands::Device::Keyboard;  // with the human pace
  SelfPlay::LeaveBy leaveBy = SelfPlay::LeaveBy::Next;                 // how a won level is left
};

struct AutoplayReport {
  std::string mode;
  int level = 0;
  int vehicle = -1;                   // the vehicle number ridden; -1 when the play scene never came
  std::string result = "unfinished";  // "won", "failed" or "unfinished"
  int customers = 0;
  float time_allowed = 0;  // seconds the clock started with (half as many again with the assist)
  double time_left = 0;
  int coins_before = 0, coins_after = 0;
  int stars = 0;
  long long frames = 0;
  double sim_seconds = 0, wall_seconds = 0;

  std::string toJson() const;  // one JSON object on one line
  int exitCode() const;        // 0 won, 3 failed, 4 unfinished
  // Writes toJson() and a line break to a file, replacing it whole (a new file renamed over
  // the old); false, with the reason in error, when it cannot.
  bool writeTo(const std::filesystem::path& file, std::string& error) const;
};

class AutoplaySession {
 public:
  AutoplaySession(cc::Engine& engine, AutoplayOptions options);

  void begin();       // stores the saved choices and asks for the play scene
  bool afterFrame();  // call after every frame; false once the run is over
  const AutoplayReport& report() const { return report_; }

  // Plays the level headless at the options' frame rate until it is over.
  static AutoplayReport runHeadless(cc::Engine& engine, const AutoplayOptions& options);

 private:
  void finish(const std::string& result);

  cc::Engine& engine_;
  AutoplayOptions options_;
  AutoplayReport report_;
  cc::Ref<SelfPlay> player_;
  long long limit_ = 0;
  double startTime_ = 0;
  bool started_ = false, over_ = false, resultSeen_ = false;
  std::chrono::steady_clock::time_point wallStart_;
};
