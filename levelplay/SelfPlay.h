#pragma once
// Plays a level by itself, as a player would: it presses the screen's buttons and walks and
// drives through the driving kit's autopilot, so every step goes through the real zones,
// inputs and get-in request. On a delivery level it walks to the counter (and to the serving
// table and back on a serving level), out of the shop to the stowing point and the get-in zone,
// boards, and drives to each customer's parking zone, standing there until the hand-over has
// run; on a ramp course it drives from the start to the goal. At the result it presses the
// result panel's next button.
//
// SelfPlay is the component in the play scene; AutoplaySession runs it from outside the scene
// (stores the saved choices, opens the play scene, watches the frames, writes the report).
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "levelplay/LevelFile.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/drive/Autopilot.h"
#include "platform/drive/PlayerHands.h"

class SelfPlay : public cc::Component {
 public:
  enum class Step { Starting, ToCounter, ToTable, BackToCounter, ToStow, ToGetIn, Driving, ToGoal, Result };
  // Expert: the autopilot sets the inputs itself. Human: it plays as a person, through the
  // device events only (keys, or taps and drags on the drawn controls), a reaction time late
  // on every decision, with keys that are down or up, walking, not running.
  enum class Pace { Expert, Human };
  Pace pace = Pace::Expert;
  cc::PlayerHands::Device device = cc::PlayerHands::Device::Keyboard;  // the human pace's

  std::shared_ptr<const cc::RoadGraph> roads;  // for the drives between customers
  Shop shop;                                   // walks in and out through its door

  void onStart() override;
  void onFixedUpdate() override;  // in physics steps, as the autopilot decides: the same at any frame rate

  Step step() const { return step_; }
  bool finished() const { return finished_; }  // the result is in and the next button pressed

 private:
  void walk(const glm::vec3& target);  // through the shop's door when it has to
  bool walked();                       // every leg of the last walk done
  float zoneRadius() const;
  void driveToCustomer();
  static bool screenShown(const cc::Ref<cc::GameObject>& panel);
  void press(const cc::Ref<cc::GameObject>& panel, std::string_view button);  // a tap at the human pace

  cc::Ref<cc::Autopilot> pilot_;
  cc::Ref<cc::PlayerHands> hands_;  // the human pace's
  Step step_ = Step::Starting;
  std::vector<glm::vec3> legs_;  // what is left of the current walk
  float legRadius_ = 0.35f;
  int customer_ = -1;  // the customer being driven to
  bool finished_ = false;
  int settle_ = 0;     // frames left before the first move
  double startedAt_ = 0;
  double pressedNextAt_ = -1;
};

struct AutoplayOptions {
  std::string mode = "PizzaDelivery";
  int level = 1;     // 1-based, as the level-select screen numbers it
  int frames = -1;   // below 0: the level's allowance plus 60 s of frames
  float fps = 60.0f;
  SelfPlay::Pace pace = SelfPlay::Pace::Expert;
  cc::PlayerHands::Device device = cc::PlayerHands::Device::Keyboard;  // with the human pace
};

struct AutoplayReport {
  std::string mode;
  int level = 0;
  int vehicle = -1;  // the vehicle number ridden; -1 when the play scene never came
  std::string result = "unfinished";  // "won", "failed" or "unfinished"
  int customers = 0;
  int time_allowed = 0;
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
