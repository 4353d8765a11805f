#include "platform/traffic/TrafficCar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/drive/CharacterComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace cc {

namespace {

// A quarter turn on the ground: heading (0,0,1) gives (-1,0,0), the opposite of the right-hand
// side used to lay out lanes in TrafficSystem.
glm::vec3 leftOf(const glm::vec3& d) { return {-d.z, 0.0f, d.x}; }

constexpr float kRayHeight = 0.6f;    // above the kerbs, below a car's roof
constexpr float kHalfWidth = 1.2f;    // what counts as in the way of a person beside the lane
constexpr float kLateralRate = 1.5f;  // m/s sideways when moving out to pass and back
constexpr float kReverseSpeed = 2.0f;
constexpr float kReverseFor = 1.5f;   // seconds
constexpr float kPassBeyond = 12.0f;  // metres driven past what blocked it before moving back
constexpr float kStopped = 0.3f;

}  // namespace

void TrafficCar::setLane(std::vector<glm::vec3> loop, float startAlong) {
  lane_ = std::move(loop);
  const std::size_t n = lane_.size();
  cumulative_.assign(n + 1, 0.0f);
  // The extra last entry covers the side from the last point back to the first: a 10 m square
  // gives 0, 10, 20, 30, 40.
  for (std::size_t i = 0; i < n; ++i) cumulative_[i + 1] = cumulative_[i] + glm::length(lane_[(i + 1) % n] - lane_[i]);
  length_ = n >= 2 ? cumulative_[n] : 0.0f;
  along_ = length_ > 0 ? std::fmod(std::max(startAlong, 0.0f), length_) : 0.0f;
  speed_ = lateral_ = waited_ = 0;
  laps_ = 0;
  state_ = State::Driving;
  if (length_ > 0) place();
}

glm::vec3 TrafficCar::pointAt(float a) const {
  if (length_ <= 0) return lane_.empty() ? glm::vec3(0.0f) : lane_[0];
  // Within one loop either way of the start fmod would give a back unchanged: spare the call.
  if (!(a > -length_ && a < length_)) a = std::fmod(a, length_);
  if (a < 0) a += length_;
  // The segment holding a: the one asked for last is almost always it or a neighbour (a car
  // looks a few metres either side of where it is, step after step); the search is for the rest.
  const std::size_t n = lane_.size();
  std::size_t i = std::min(segmentHint_, n - 1);
  if (a >= 0 && a < cumulative_[n]) {
    for (int tries = 0; tries < 4 && !(cumulative_[i] <= a && a < cumulative_[i + 1]); ++tries)
      i = cumulative_[i] > a ? i - 1 : i + 1;
  }
  if (!(cumulative_[i] <= a && a < cumulative_[i + 1])) {
    const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), a);
    i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - cumulative_.begin() - 1, 0));
  }
  segmentHint_ = i;
  const float seg = cumulative_[i + 1] - cumulative_[i];
  const float t = seg > 0 ? (a - cumulative_[i]) / seg : 0.0f;
  return glm::mix(lane_[i % n], lane_[(i + 1) % n], t);
}

glm::vec3 TrafficCar::directionAt(float a) const {
  // A chord from 1.5 m behind to 1.5 m ahead makes the heading swing through a corner instead of
  // snapping at the point.
  glm::vec3 d = pointAt(a + 1.5f) - pointAt(a - 1.5f);
  d.y = 0;
  const float len = glm::length(d);
  return len > 1e-4f ? d / len : glm::vec3(0, 0, 1);
}

float TrafficCar::turnAhead(float from, float distance) const {
  const glm::vec3 now = directionAt(from);
  // The sharpest turn is the least aligned direction, so one arccosine does for all of them.
  float least = 1.0f;
  for (float s = 3.0f; s <= distance; s += 3.0f)
    least = std::min(least, std::clamp(glm::dot(now, directionAt(from + s)), -1.0f, 1.0f));
  return glm::degrees(std::acos(least));
}

float TrafficCar::sense(const glm::vec3& from, const glm::vec3& toward, float range) const {
  glm::vec3 dir = toward - from;
  const float len = glm::length(dir);
  if (len < 1e-4f) return kInfiniteDistance;
  dir /= len;
  float best = kInfiniteDistance;
  if (physics_) {
    RaycastOptions options;
    options.ignore = &gameObject();
    if (auto hit = physics_->raycast(from, dir, range, options)) best = hit->distance;
  }
  // People on foot are looked for by their marker too: a ray can slip past a thin figure.
  for (const NavObstacle* o : NavObstacle::all()) {
    glm::vec3 rel = o->gameObject().transform().position() - from;
    rel.y = 0;
    // t is how far along the ray the person stands, side how far off it. Someone 10 m ahead and 1
    // m aside with radius 0.3 is within 1.5, so the gap is 9.7.
    const float t = glm::dot(rel, glm::vec3(dir.x, 0, dir.z));
    if (t <= 0 || t > range) continue;
    const float side = glm::length(rel - glm::vec3(dir.x, 0, dir.z) * t);
    if (side < kHalfWidth + o->radius) best = std::min(best, std::max(t - o->radius, 0.0f));
  }
  return best;
}

float TrafficCar::obstacleGap(float lateral) const {
  const glm::vec3 fwd = directionAt(along_);
  const glm::vec3 up(0, kRayHeight, 0);
  const glm::vec3 from = pointAt(along_) + leftOf(fwd) * lateral + fwd * bumper + up;
  // Aiming at the lane 8 m beyond the bumper turns the ray into a bend, where a straight look
  // ahead would leave the road.
  const float aim = along_ + bumper + 8.0f;
  const glm::vec3 toward = pointAt(aim) + leftOf(directionAt(aim)) * lateral + up;
  return sense(from, toward, senseRange);
}

void TrafficCar::place() {
  const glm::vec3 fwd = directionAt(along_);
  const glm::vec3 p = pointAt(along_) + leftOf(fwd) * lateral_;
  transform().setPositionAndRotation(p, glm::angleAxis(std::atan2(fwd.x, fwd.z), glm::vec3(0, 1, 0)));
}

void TrafficCar::onEnable() {
  physics_ = engine().system<PhysicsWorld>();
  if (auto* rb = gameObject().getComponent<Rigidbody>(); rb && !rb->isKinematic()) rb->setKinematic(true);
  if (length_ > 0) place();
}

void TrafficCar::onFixedUpdate() {
  if (length_ <= 0) return;
  // Retried while null; until the world is found, sense notices only people.
  if (!physics_) physics_ = engine().system<PhysicsWorld>();
  const float dt = Time::fixedDeltaTime;

  if (state_ == State::Reversing) {
    const glm::vec3 back = -directionAt(along_);
    const glm::vec3 from = transform().position() + back * bumper + glm::vec3(0, kRayHeight, 0);
    const bool clear = sense(from, from + back, 4.0f) > 3.0f;
    // From rest this reaches -2 m/s in 0.8 s, so a clear 1.5 s covers about 2.2 m. If something is
    // within 3 m behind, the car stands still while the time runs on.
    speed_ = clear ? std::max(-kReverseSpeed, speed_ - acceleration * dt) : 0.0f;
    if ((stateLeft_ -= dt) <= 0) {
      state_ = State::Driving;
      speed_ = 0;
    }
  } else {
    float wanted = cruiseSpeed;
    const float turn = turnAhead(along_, 12.0f);
    // With the default speeds a 45 degree bend gives 6.75 m/s; 90 degrees or more gives
    // cornerSpeed.
    if (turn > 20.0f) wanted = std::min(wanted, glm::mix(cruiseSpeed, cornerSpeed, std::min(turn / 90.0f, 1.0f)));
    const float gap = obstacleGap(lateral_);
    bool heldUp = false;
    if (gap < kInfiniteDistance) {
      // The speed from which braking still stops the car stopGap short: a gap of 6 m allows 6 m/s,
      // while 15 m allows 12, above the cruise speed, and so does not hold the car up.
      const float safe = std::sqrt(2.0f * braking * std::max(0.0f, gap - stopGap));
      if (safe < wanted) {
        wanted = safe;
        heldUp = true;
      }
    }
    // Something close ahead brakes harder than a corner does.
    const float decel = heldUp ? braking * 2.0f : braking;
    speed_ = wanted > speed_ ? std::min(wanted, speed_ + acceleration * dt) : std::max(wanted, speed_ - decel * dt);

    const bool stuck = heldUp && wanted < kStopped && speed_ < kStopped;
    waited_ = stuck ? waited_ + dt : 0.0f;
    if (waited_ > patience) {
      waited_ = 0;
      // A car already passing is never sent to pass again; blocked there, it backs up.
      const bool otherSideClear = state_ != State::Passing && obstacleGap(passOffset) >= senseRange;
      if (otherSideClear) {
        state_ = State::Passing;
        stateLeft_ = gap + kPassBeyond;
      } else {
        state_ = State::Reversing;
        stateLeft_ = kReverseFor;
      }
    } else if (state_ == State::Passing) {
      // Counted in metres driven, so a stop beside the obstacle uses none up. The car's own lane
      // must also show more than 6 m free at the default stopGap before it moves back.
      if ((stateLeft_ -= speed_ * dt) <= 0 && obstacleGap(0.0f) > stopGap * 2.0f) state_ = State::Driving;
    } else {
      state_ = stuck ? State::Waiting : State::Driving;
    }
    const float lateralGoal = state_ == State::Passing ? passOffset : 0.0f;
    lateral_ += std::clamp(lateralGoal - lateral_, -kLateralRate * dt, kLateralRate * dt);
  }

  along_ += speed_ * dt;
  while (along_ >= length_) {
    // Subtracting the length keeps the overshoot, so no distance is lost at the start point.
    along_ -= length_;
    ++laps_;
  }
  while (along_ < 0) along_ += length_;
  place();
}

}  // namespace cc
