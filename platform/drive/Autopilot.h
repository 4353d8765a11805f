#pragma once
// The autopilot: plays the rider as a player would, for the headless self-play and for tests.
//
// It walks the rider to a point (through OnFootInput, with its autopilot flag set) and drives a
// vehicle to a point (through DrivingControls' three inputs), planning over the road graph with
// A* and steering by pure pursuit along the planned line, in the right-hand lane. It slows so as
// to stop inside the target zone, then holds still. To take a vehicle it asks to get in the way
// a player does: holding the get-in key in keyboard mode, calling getIn() in touch mode. It
// never moves an object itself.
//
//   autopilot->walkTo(counter);            // each frame: update() (or leave autoUpdate on)
//   if (autopilot->arrived()) autopilot->driveTo(customer, 4.0f);
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/drive/CharacterComponents.h"
#include "platform/drive/DrivingControls.h"
#include "platform/drive/RoadGraph.h"
#include "platform/drive/VehicleDriver.h"

namespace cc {

class WheeledVehicle;

class Autopilot : public Component {
 public:
  enum class Mode { Idle, Walking, Boarding, Driving, GettingOut, Arrived };

  // What it wants of the player's devices, for a driver that plays through them as a person
  // does (PlayerHands adds the reaction time and keys that are either down or up).
  struct Wants {
    glm::vec2 walk{0.0f};  // as the on-foot input reads it: x right, y forward, camera-relative
    bool run = false;
    float forward = 0, back = 0, steer = 0;
    bool getIn = false;  // asks to get in, or out: the key held or the button
  };
  // When set, the autopilot never touches an input itself: every update ends by handing what
  // it wants to this, and walking leaves the rider's input reading the devices.
  std::function<void(const Wants&)> hands;
  int walkWays = 0;  // with hands: the directions its walking keys give (8), or any (0)

  std::shared_ptr<const RoadGraph> roads;  // empty: straight lines
  Ref<OnFootInput> rider;                  // the rider's input, for walking
  Ref<VehicleDriver> vehicle;              // the vehicle to drive
  Ref<DrivingControls> controls;           // empty: the scene's DrivingControls
  bool autoUpdate = true;                  // update() every physics step by itself

  float cruiseSpeed = 11.0f;        // m/s on a straight
  float cornerSpeed = 5.5f;         // m/s through a right-angle turn
  float brakingDecel = 2.5f;        // m/s² it plans its stops with
  float laneOffset = 2.0f;          // metres right of the road's centre line
  float walkStraightUnder = 30.0f;  // walks closer targets directly, not along the roads
  float obstacleRange = 20.0f;      // how far ahead it looks for vehicles and people in its way
  // It sets off after boarding only on physics steps that are a multiple of this: the seat is
  // taken on a frame, and frames fall differently at each frame rate, steps do not.
  int decisionSteps = 1;
  bool flatOut = false;  // throttle fully down up to the cruise speed, then off (a person on a ramp course)
  // Seconds its hands are late by (PlayerHands' reaction): it steers for where the vehicle will
  // be by then and starts its stops that much earlier, as a person who knows they are slow does.
  float anticipation = 0.0f;
  // Junctions whose turn it notices late: it goes on straight into the junction, where a road
  // goes on, then turns late, sharp and slow, back onto its line. Counted down as they are taken.
  int lateJunctions = 0;
  float lateBy = 5.0f;  // metres past the turn before it sees it should have turned

  void walkTo(const glm::vec3& target, float stopRadius = 0.6f, bool run = true);  // starts walking
  // Starts driving `vehicle` to target; first asks to get in if the vehicle is not yet the
  // player's. Arrives when the vehicle stands still within stopRadius of the target.
  void driveTo(const glm::vec3& target, float stopRadius = 4.0f);
  // Asks to get off (the key held in keyboard mode, getOut() in touch mode); arrives once the
  // vehicle is no longer the player's.
  void getOut();
  void stop();  // lets go of every input; Idle
  bool arrived() const { return mode_ == Mode::Arrived; }
  Mode mode() const { return mode_; }
  const std::vector<glm::vec3>& path() const { return path_; }  // the line being followed
  float distanceToTarget() const;                               // on the ground, from the rider or vehicle

  // One decision: reads where things are, sets the inputs. Taken in physics steps, so the
  // same run decides the same way at any frame rate.
  void update();

  void onFixedUpdate() override;
  void onDisable() override;  // lets go of the inputs

 private:
  DrivingControls* theControls() const;
  WheeledVehicle* physics() const;
  glm::vec3 subjectPosition() const;
  void plan(const glm::vec3& from, bool lane);
  void updateWalking();
  void updateBoarding();
  void updateDriving();
  void watchForLateTurn(float along, float lookAhead);
  bool atJunction(const glm::vec3& p) const;
  void updateGettingOut();
  float obstacleAhead(const glm::vec3& from, const glm::vec3& forward) const;
  void decide();
  void setDrive(float forward, float back, float steer);
  void setWalk(OnFootInput& in, glm::vec2 move, bool run);
  void releaseKey();

  Mode mode_ = Mode::Idle;
  glm::vec3 target_{0.0f};
  float stopRadius_ = 1.0f;
  bool run_ = true;
  bool walking_ = false;  // the target is for the rider, not the vehicle
  std::vector<glm::vec3> path_;
  std::vector<float> along_;  // distance from the path's start to each of its points
  int cursor_ = 0;
  bool holdingKey_ = false;
  Wants wants_;  // handed to `hands` after every update
  // Getting unstuck: time with no progress, then a spell of backing up (or side-stepping).
  float stuckTime_ = 0;
  float recoverTime_ = 0;
  float recoverSteer_ = 0;
  float bestRemaining_ = 0;
  float sinceBest_ = 0;
  float blockedTime_ = 0;  // waiting behind something that does not move off
  float ignoreObstacles_ = 0;
  int sideStep_ = 0;  // which way round an obstacle it walks: 1 or -1, 0 for none
  float sinceClear_ = 0;
  bool late_ = false;         // going on straight past a missed turn
  bool turningLate_ = false;  // into it after all, slowly, until the nose is on the road again
  glm::vec3 lateCorner_{0.0f}, lateHeading_{0.0f};
};

}  // namespace cc
