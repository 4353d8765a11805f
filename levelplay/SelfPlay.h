#pragma once
// Plays a level by itself, as a player would: it presses the screen's buttons and walks and
// drives through the driving kit's autopilot, so every step goes through the real zones,
// inputs and get-in request. On a delivery level it walks to the counter (and to the serving
// table and back on a serving level), out of the shop to the stowing point and the get-in zone,
// boards, and drives to each customer's parking zone, standing there until the hand-over has
// run; on a ramp course it drives from the start to the goal. At a won result it presses the
// result panel's next button, or its home button when told to.
//
// SelfPlay is the component in the play scene; AutoplaySession (AutoplaySession.h) runs it from
// outside the scene and writes the report.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "levelplay/LevelFile.h"
#include "levelplay/PlayGuide.h"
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
  // on every decision, with keys that are down or up, walking, not running. Novice: as the
  // human, but twice as late, steering in taps only, slower, and missing one junction's turn a
  // level (it goes on past it and finds its way back).
  enum class Pace { Expert, Human, Novice };
  Pace pace = Pace::Expert;
  cc::PlayerHands::Device device = cc::PlayerHands::Device::Keyboard;  // the human and novice paces'
  // The result panel's button that leaves a won level.
  enum class LeaveBy { Next, Home };
  LeaveBy leaveBy = LeaveBy::Next;

  std::shared_ptr<const cc::RoadGraph> roads;  // for the drives between customers
  Shop shop;                                   // walks in and out through its door

  void onStart() override;
  void onFixedUpdate() override;  // in physics steps, as the autopilot decides: the same at any frame rate

  Step step() const { return step_; }
  bool finished() const { return finished_; }  // the result is in and its leaving button pressed

 private:
  void walk(const glm::vec3& target);  // through the shop's door and round the vehicle when it has to
  void walkLeg();                      // starts the first leg left
  bool walked();                       // every leg of the last walk done
  float zoneRadius() const;
  void driveToCustomer();
  static bool screenShown(const cc::Ref<cc::GameObject>& panel);
  void press(const cc::Ref<cc::GameObject>& panel, std::string_view button);  // a tap at the human pace

  cc::Ref<cc::Autopilot> pilot_;
  cc::Ref<cc::PlayerHands> hands_;  // the human and novice paces'
  Step step_ = Step::Starting;
  std::vector<glm::vec3> legs_;  // what is left of the current walk
  float legRadius_ = 0.35f;
  int corners_ = 0;    // of the legs before the last, how many round the vehicle
  int customer_ = -1;  // the customer being driven to
  bool finished_ = false;
  int settle_ = 0;  // frames left before the first move
  double startedAt_ = 0;
  double pressedNextAt_ = -1;
};
