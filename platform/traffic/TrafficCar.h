#pragma once
// One car of the road traffic: it drives a closed lane loop at an easy pace, slower through the
// corners, and slows and stops for whatever its forward ray finds on the lane ahead (a parked
// car, the player, the rider on foot). Blocked for a few seconds, it passes on the other side of
// the road when that is clear, or else backs up a little and tries again, so it is never stuck
// for good.
//
// The car's body is kinematic: it is placed along its loop in every physics step and pushes
// what it meets, but nothing pushes it off its lane. Hiding the car (or the traffic root above
// it) stops it where it is and takes its body out of the world.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace cc {

class PhysicsWorld;
class Rigidbody;

class TrafficCar : public Component {
 public:
  enum class State { Driving, Waiting, Passing, Reversing };

  float cruiseSpeed = 9.0f;   // m/s on a straight
  float cornerSpeed = 4.5f;   // m/s through a right-angle corner
  float acceleration = 2.5f;  // m/s²
  float braking = 6.0f;       // m/s²
  float senseRange = 18.0f;   // how far ahead the ray looks
  float stopGap = 3.0f;       // metres kept to what is ahead
  float patience = 3.0f;      // seconds stopped before it passes or backs up
  float passOffset = 4.0f;    // how far left it moves to pass
  float bumper = 2.3f;        // from its origin to its front (and back)

  void setLane(std::vector<glm::vec3> loop, float startAlong = 0);  // a closed loop, in driving order
  const std::vector<glm::vec3>& lane() const { return lane_; }
  float laneLength() const { return length_; }
  float along() const { return along_; }  // metres from the loop's first point
  int laps() const { return laps_; }      // whole loops completed
  float speed() const { return speed_; }  // along the lane, m/s (negative backing up)
  State state() const { return state_; }

  void onEnable() override;
  void onFixedUpdate() override;

 private:
  glm::vec3 pointAt(float along) const;
  glm::vec3 directionAt(float along) const;
  float turnAhead(float from, float distance) const;                               // sharpest turn, degrees
  float sense(const glm::vec3& from, const glm::vec3& toward, float range) const;  // distance to a hit
  float obstacleGap(float lateral) const;
  void place();

  std::vector<glm::vec3> lane_;
  std::vector<float> cumulative_;        // distance to each point, then the loop's length
  mutable std::size_t segmentHint_ = 0;  // the segment pointAt found last
  float length_ = 0;
  float along_ = 0;
  float speed_ = 0;
  float lateral_ = 0;  // metres left of the lane (passing)
  int laps_ = 0;
  State state_ = State::Driving;
  float waited_ = 0;
  float stateLeft_ = 0;  // metres to pass, or seconds to back up
  PhysicsWorld* physics_ = nullptr;
};

}  // namespace cc
