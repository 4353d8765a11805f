#include "platform/drive/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/drive/CharacterComponents.h"
#include "platform/drive/DrivingControls.h"
#include "platform/drive/VehicleDriver.h"
#include "platform/drive/VehiclePhysics.h"
#include "platform/physics/PhysicsWorld.h"

namespace cc {

namespace {

float flatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(b.x - a.x, b.z - a.z)); }

// Horizontal unit vector; a vertical or zero input has no heading, so +Z is returned rather than
// dividing by almost nothing.
glm::vec3 flatten(glm::vec3 v) {
  v.y = 0;
  float len = glm::length(v);
  return len > 1e-5f ? v / len : glm::vec3(0, 0, 1);
}

// Turn of the path at point i, radians (0 straight on, pi a U-turn).
float turnAt(const std::vector<glm::vec3>& p, int i) {
  if (i <= 0 || i + 1 >= static_cast<int>(p.size())) return 0.0f;
  glm::vec3 a = p[i] - p[i - 1], b = p[i + 1] - p[i];
  a.y = b.y = 0;
  if (glm::length(a) < 1e-3f || glm::length(b) < 1e-3f) return 0.0f;
  // The clamp keeps rounding from handing acos a value outside its range, which would give NaN.
  return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

constexpr float kStuckAfter = 1.5f;    // seconds pressing on without moving
constexpr float kRecoverFor = 1.5f;    // seconds backing up (or side-stepping on foot)
constexpr float kBlockedAfter = 5.0f;  // seconds waiting before backing up and pushing by
constexpr float kLostLine = 15.0f;     // metres off the line it follows, beyond which it plans anew
constexpr float kRoadGoesOn = 12.0f;   // metres past a junction a missed turn can be run on for

}  // namespace

// Controls assigned to this autopilot win over the shared instance; the result may still be null.
DrivingControls* Autopilot::theControls() const { return controls ? controls.get() : DrivingControls::instance(); }

WheeledVehicle* Autopilot::physics() const {
  VehicleDriver* d = vehicle.get();
  return d ? d->gameObject().getComponent<WheeledVehicle>() : nullptr;
}

glm::vec3 Autopilot::subjectPosition() const {
  if (walking_) {
    if (OnFootInput* in = rider.get()) return in->gameObject().transform().position();
  } else if (VehicleDriver* d = vehicle.get()) {
    return d->gameObject().transform().position();
  }
  // With nobody to follow, the target itself is returned, so distanceToTarget() reads 0.
  return target_;
}

float Autopilot::distanceToTarget() const { return flatDistance(subjectPosition(), target_); }

void Autopilot::plan(const glm::vec3& from, bool lane) {
  const bool direct = !roads || (walking_ && flatDistance(from, target_) < walkStraightUnder);
  path_ = direct ? std::vector<glm::vec3>{from, target_} : roads->route(from, target_);
  if (path_.empty()) {
    Log::warn("autopilot: no road leads to the target; going straight for it");
    path_ = {from, target_};
  }
  if (lane && laneOffset != 0 && path_.size() > 3) {
    // Keep to the right on the roads; the ends stay where they are.
    std::vector<glm::vec3> inner(path_.begin() + 1, path_.end() - 1);
    inner = offsetPolyline(inner, laneOffset);
    std::vector<glm::vec3> out{path_.front()};
    out.insert(out.end(), inner.begin(), inner.end());
    out.push_back(path_.back());
    path_ = std::move(out);
  }
  along_.assign(path_.size(), 0.0f);
  for (std::size_t i = 1; i < path_.size(); ++i) along_[i] = along_[i - 1] + glm::length(path_[i] - path_[i - 1]);
  cursor_ = 0;
  late_ = turningLate_ = false;
  stuckTime_ = recoverTime_ = blockedTime_ = ignoreObstacles_ = 0;
  bestRemaining_ = along_.back();
  sinceBest_ = 0;
}

void Autopilot::walkTo(const glm::vec3& target, float stopRadius, bool run) {
  // A key still held from boarding would otherwise stay down during the walk.
  releaseKey();
  target_ = target;
  stopRadius_ = std::max(stopRadius, 0.05f);
  run_ = run;
  walking_ = true;
  mode_ = Mode::Walking;
  if (OnFootInput* in = rider.get()) {
    // With hands set, the rider's input is not taken over, as the callback moves it instead.
    in->autopilot = !hands;
    plan(in->gameObject().transform().position(), false);
  } else {
    Log::warn("autopilot: no rider to walk");
    mode_ = Mode::Idle;
  }
}

void Autopilot::driveTo(const glm::vec3& target, float stopRadius) {
  target_ = target;
  stopRadius_ = std::max(stopRadius, 0.5f);
  walking_ = false;
  VehicleDriver* d = vehicle.get();
  if (!d) {
    Log::warn("autopilot: no vehicle to drive");
    mode_ = Mode::Idle;
    return;
  }
  // If the vehicle is not yet under the player's control, this plan is provisional:
  // updateBoarding() plans again once it is.
  mode_ = d->vehicleStatus == VehicleStatus::Player ? Mode::Driving : Mode::Boarding;
  plan(d->gameObject().transform().position(), true);
}

void Autopilot::getOut() {
  walking_ = false;
  mode_ = Mode::GettingOut;
}

void Autopilot::stop() {
  releaseKey();
  if (hands) {
    // Sent at once, because after onDisable() no further update may come to deliver the cleared
    // wishes.
    wants_ = {};
    hands(wants_);
    mode_ = Mode::Idle;
    return;
  }
  if (OnFootInput* in = rider.get()) {
    in->move = glm::vec2(0.0f);
    in->run = false;
    in->autopilot = false;
    in->worldMove = false;
  }
  // Only modes that work the pedals let go of them. This has to be tested before the mode becomes
  // Idle.
  if (mode_ == Mode::Driving || mode_ == Mode::Arrived) setDrive(0, 0, 0);
  mode_ = Mode::Idle;
}

// Lifts the key only if this autopilot pressed it, so a key held by someone else is left alone.
void Autopilot::releaseKey() {
  wants_.getIn = false;
  if (holdingKey_ && !hands) DrivingControls::setGetInKeyHeld(false);
  holdingKey_ = false;
}

void Autopilot::setDrive(float forward, float back, float steer) {
  if (hands) {
    wants_.forward = forward;
    wants_.back = back;
    wants_.steer = steer;
    return;
  }
  if (DrivingControls* c = theControls()) {
    c->accelForward(forward);
    c->accelBack(back);
    c->steer(steer);
  }
}

void Autopilot::onFixedUpdate() {
  // With autoUpdate off, whoever owns the autopilot has to call update() itself.
  if (autoUpdate) update();
}

void Autopilot::onDisable() { stop(); }

void Autopilot::update() {
  decide();
  // Sent on every update, even when decide() returned early; the earlier wishes then simply stay
  // in force.
  if (hands) hands(wants_);
}

void Autopilot::decide() {
  switch (mode_) {
    case Mode::Walking: return updateWalking();
    case Mode::Boarding: return updateBoarding();
    case Mode::Driving: return updateDriving();
    case Mode::GettingOut: return updateGettingOut();
    case Mode::Arrived:
      // Arriving does not end the work: the same step keeps running, to hold the place and to go
      // back if pushed away.
      if (walking_) return rider ? updateWalking() : void();
      if (vehicle && vehicle->vehicleStatus == VehicleStatus::Player) return updateDriving();
      return;
    case Mode::Idle: return;
  }
}

// The move is given in world axes, x along world X and y along world Z, with its length as the
// strength of the push.
void Autopilot::setWalk(OnFootInput& in, glm::vec2 move, bool run) {
  if (hands) {
    // A person's keys push the way the camera looks.
    OnFootMotor* motor = in.gameObject().getComponent<OnFootMotor>();
    wants_.walk = motor ? motor->inputFor(glm::vec3(move.x, 0.0f, move.y), walkWays) : move;
    wants_.run = run;
    return;
  }
  in.autopilot = true;
  in.worldMove = true;
  in.move = move;
  in.run = run;
}

void Autopilot::updateWalking() {
  OnFootInput* in = rider.get();
  if (!in) return stop();
  const float dt = Time::deltaTime();
  const glm::vec3 p = in->gameObject().transform().position();
  const float remaining = flatDistance(p, target_);
  if (remaining <= stopRadius_) {
    setWalk(*in, glm::vec2(0.0f), false);
    mode_ = Mode::Arrived;
    return;
  }
  // The wider limit prevents stopping and starting at the edge: with a radius of 2 the rider stops
  // at 2 and sets off again only beyond 3.
  if (mode_ == Mode::Arrived && remaining <= stopRadius_ * 1.5f) return;  // pushed a little: stay
  mode_ = Mode::Walking;

  PathCursor c = closestOnPath(path_, p, cursor_);
  cursor_ = c.segment;
  // Aims a little ahead on the path instead of at its nearest point, so the walker keeps moving
  // along it.
  const glm::vec3 goal = pointAtDistance(path_, c.along + 1.5f);
  glm::vec3 dir = flatten(goal - p);

  // Something in the way (a wall, a parked car): walk along it, keeping to one side until the
  // way to the target is open again.
  if (PhysicsWorld* world = engine().system<PhysicsWorld>()) {
    RaycastOptions options;
    options.ignore = &in->gameObject();
    const glm::vec3 eye = p + glm::vec3(0, 0.9f, 0);
    // The ray never reaches past the target, so a wall behind it does not cause a detour.
    auto hit = world->raycast(eye, dir, std::min(1.5f, remaining), options);
    // Only surfaces that face the walker count; one that is merely grazed does not block.
    if (hit && glm::dot(hit->normal, dir) < -0.2f) {
      glm::vec3 along(hit->normal.z, 0, -hit->normal.x);
      // The side is chosen once per obstacle, towards the target. Heading +Z into a wall with
      // normal (0, 0, -1), along is (-1, 0, 0); a target to the +X side gives -1, so the walk goes
      // to +X.
      if (sideStep_ == 0) sideStep_ = glm::dot(along, target_ - p) >= 0 ? 1 : -1;
      // The share of the normal steers slightly off the wall, so the walker does not scrape along
      // it.
      dir = flatten(along * static_cast<float>(sideStep_) + glm::vec3(hit->normal.x, 0, hit->normal.z) * 0.3f);
      sinceClear_ = 0;
    } else if ((sinceClear_ += dt) > 1.0f) {
      // Forgotten only after a second of clear way, so a short gap in the obstacle does not change
      // the side.
      sideStep_ = 0;
    }
  }
  // No progress for a while all the same: try the other way round.
  if (remaining < bestRemaining_ - 0.2f) {
    // Progress has to beat the best distance by 0.2, so jitter on the spot does not restart the
    // timer.
    bestRemaining_ = remaining;
    sinceBest_ = 0;
  } else if ((sinceBest_ += dt) > 4.0f) {
    sideStep_ = sideStep_ > 0 ? -1 : 1;
    sinceBest_ = 0;
  }

  // Half strength and no running close to the target, to avoid overshooting a small stop radius.
  const float scale = remaining < 1.5f ? 0.5f : 1.0f;
  setWalk(*in, glm::vec2(dir.x, dir.z) * scale, run_ && remaining > 3.0f);
}

void Autopilot::updateBoarding() {
  VehicleDriver* d = vehicle.get();
  if (!d) return stop();
  if (d->vehicleStatus == VehicleStatus::Player) {
    // Starts driving only on a step number that is a multiple of decisionSteps: with 5, boarding
    // complete at step 12 waits until step 15. Counting steps rather than time makes this the same
    // at any frame rate.
    if (decisionSteps > 1 && Time::fixedStepCount() % static_cast<std::uint64_t>(decisionSteps) != 0) return;
    releaseKey();
    mode_ = Mode::Driving;
    // Planned afresh from where the vehicle stands now, as it may have moved since driveTo().
    plan(d->gameObject().transform().position(), true);
    return;
  }
  if (hands) {
    wants_.walk = glm::vec2(0.0f);
    wants_.run = false;
    wants_.getIn = true;
    return;
  }
  DrivingControls* c = theControls();
  if (c && c->controlMode == DrivingControls::Touch) {
    if (!DrivingControls::getInRequest()) c->getIn();  // refused within 3 s: tried again next frame
  } else {
    // Held down on each step until boarding is done; holdingKey_ tells releaseKey() to lift it.
    DrivingControls::setGetInKeyHeld(true);
    holdingKey_ = true;
  }
}

void Autopilot::updateGettingOut() {
  VehicleDriver* d = vehicle.get();
  // Leaving is complete once the vehicle is no longer the player's. The rider's own position
  // becomes the target, so the autopilot counts as arrived on foot.
  if (!d || d->vehicleStatus != VehicleStatus::Player) {
    releaseKey();
    mode_ = Mode::Arrived;
    walking_ = true;
    target_ = rider ? rider->gameObject().transform().position() : target_;
    return;
  }
  // Pedals and wheel are let go on each step while waiting to get out.
  setDrive(0, 0, 0);
  if (hands) {
    wants_.getIn = true;
    return;
  }
  DrivingControls* c = theControls();
  if (c && c->controlMode == DrivingControls::Touch) {
    if (DrivingControls::getInRequest()) c->getOut();
  } else {
    DrivingControls::setGetInKeyHeld(true);
    holdingKey_ = true;
  }
}

float Autopilot::obstacleAhead(const glm::vec3& from, const glm::vec3& forward) const {
  PhysicsWorld* world = engine().system<PhysicsWorld>();
  VehicleDriver* d = vehicle.get();
  // Infinite distance reads as a clear road, since the caller reacts only to gaps below
  // obstacleRange.
  if (!world || !d) return kInfiniteDistance;
  RaycastOptions options;
  options.ignore = &d->gameObject();
  auto hit = world->raycast(from, forward, obstacleRange, options);
  // Only things that move are waited for; walls and kerbs are the route's business.
  if (!hit || !hit->rigidbody()) return kInfiniteDistance;
  return hit->distance;
}

bool Autopilot::atJunction(const glm::vec3& p) const {
  // A turn of the lane, a lane's width or so from a node where three roads or more meet; not
  // where the line leaves the kerb for the road.
  for (const RoadNode& n : roads->nodes()) {
    if (n.edges.size() < 3) continue;
    float width = 0.0f;
    for (int e : n.edges) width = std::max(width, roads->edges()[static_cast<std::size_t>(e)].width);
    if (flatDistance(n.position, p) < width * 0.5f + laneOffset) return true;
  }
  return false;
}

void Autopilot::watchForLateTurn(float along, float lookAhead) {
  // Only a real turn at a junction where the road also goes on straight, and not the last one
  // before the target, where going on would only look like overshooting the stop.
  if (!roads) return;
  for (int i = cursor_ + 1; i + 1 < static_cast<int>(path_.size()); ++i) {
    const float ahead = along_[i] - along;
    if (ahead > lookAhead) return;
    if (ahead < 0.0f || glm::degrees(turnAt(path_, i)) < 60.0f || along_.back() - along_[i] < 30.0f) continue;
    if (!atJunction(path_[i])) continue;
    const glm::vec3 heading = flatten(path_[i] - path_[i - 1]);
    const std::optional<RoadPoint> on = roads->closestPoint(path_[i] + heading * kRoadGoesOn);
    if (!on || on->edge < 0 || on->distance > roads->edges()[static_cast<std::size_t>(on->edge)].width * 0.5f - 1.0f)
      continue;
    late_ = true;
    lateCorner_ = path_[i];
    lateHeading_ = heading;
    --lateJunctions;
    return;
  }
}

void Autopilot::updateDriving() {
  VehicleDriver* d = vehicle.get();
  if (!d) return stop();
  if (d->vehicleStatus != VehicleStatus::Player) {
    mode_ = Mode::Boarding;
    return;
  }
  WheeledVehicle* ph = physics();
  const float dt = Time::deltaTime();
  const Transform& t = d->gameObject().transform();
  const glm::vec3 p = t.position();
  const glm::vec3 fwd = flatten(t.forward());
  const glm::vec3 right(fwd.z, 0, -fwd.x);
  const float v = ph ? ph->speedKmh() / 3.6f : 0.0f;

  const PathCursor c = closestOnPath(path_, p, cursor_);
  cursor_ = c.segment;
  const float remainingAlong = along_.back() - c.along;
  const float remaining = flatDistance(p, target_);

  // Far from the line (put back on the road after a fall, or lost down a block): the line from
  // where it was leads nowhere from here, so plan afresh from where it is.
  if (mode_ != Mode::Arrived && flatDistance(p, c.point) > kLostLine) {
    plan(p, true);
    return;
  }
  // Run off the end of the line short of the target (a corner taken wide, past the kerb, the
  // line's last stretch nearest): a fresh line from where it is, not a stop out there.
  if (mode_ != Mode::Arrived && remainingAlong < 0.5f && remaining > stopRadius_ * 3.0f) {
    plan(p, true);
    return;
  }
  // In the zone (or at the end of the line): brake to a stop and hold.
  if (mode_ == Mode::Arrived || remaining < stopRadius_ * 0.5f || remainingAlong < 0.5f) {
    if (remaining > stopRadius_ * 1.5f && mode_ == Mode::Arrived) {
      plan(p, true);  // pushed out of the zone: drive back in
      mode_ = Mode::Driving;
      return;
    }
    if (std::abs(v) > 1.0f)
      setDrive(v < 0 ? 1.0f : 0.0f, v > 0 ? 1.0f : 0.0f, 0.0f);
    else
      setDrive(0, 0, 0);  // the vehicle's hold brake keeps it there
    if (remaining <= stopRadius_ && std::abs(v) < 0.2f) mode_ = Mode::Arrived;
    return;
  }

  // Pure pursuit toward a point a speed-dependent distance down the line, from where the
  // vehicle will be when the hands act.
  const float lead = std::max(v, 0.0f) * anticipation;
  const float lookAhead = std::clamp(4.0f + 0.6f * std::abs(v), 4.0f, 10.0f) + lead;
  if (!late_ && lateJunctions > 0) watchForLateTurn(c.along, lookAhead);
  glm::vec3 goal = pointAtDistance(path_, c.along + lookAhead);
  if (late_) {
    const float past = glm::dot(p - lateCorner_, lateHeading_);
    if (past > lateBy) {
      late_ = false;  // noticed: the turn now, late, sharp and slow
      turningLate_ = true;
    } else {
      goal = lateCorner_ + lateHeading_ * (std::max(past, 0.0f) + lookAhead);
    }
  }
  const glm::vec3 ahead = p + fwd * lead;
  const glm::vec3 toGoal = goal - ahead;
  const float alpha = std::atan2(glm::dot(toGoal, right), glm::dot(toGoal, fwd));
  const float reach = std::max(flatDistance(ahead, goal), 1.0f);
  const float wheelBase = ph ? ph->tuning.wheelBase : 2.5f;
  const float top = ph ? ph->tuning.topSpeedKmh / 3.6f : 16.0f;
  // Playing by hand, the keys and buttons steer with their own, gentler lock at speed.
  const float lock = ph ? (hands ? ph->onOffSteerLock(v) : ph->steerLock(v))
                        : 30.0f * (1.0f - 0.5f * std::clamp(std::abs(v) / top, 0.0f, 1.0f));
  const float wheel = glm::degrees(std::atan(2.0f * wheelBase * std::sin(alpha) / reach));
  float steer = std::clamp(wheel / std::max(lock, 1.0f), -1.0f, 1.0f);

  // The speed to hold: cruise, slower before corners, and a braking curve to the target.
  float wanted = std::min(cruiseSpeed, top * 0.95f);
  for (int i = cursor_ + 1; i + 1 < static_cast<int>(path_.size()); ++i) {
    const float toCorner = along_[i] - c.along;
    if (toCorner > 40.0f) break;
    const float turn = glm::degrees(turnAt(path_, i));
    if (turn < 10.0f) continue;
    const float atCorner = turn <= 90.0f ? glm::mix(cruiseSpeed, cornerSpeed, turn / 90.0f)
                                         : cornerSpeed * 90.0f / turn;
    wanted = std::min(wanted,
                      std::sqrt(atCorner * atCorner + 2.0f * brakingDecel * std::max(0.0f, toCorner - 2.0f - lead)));
  }
  wanted = std::min(wanted, 0.5f + std::sqrt(2.0f * brakingDecel * std::max(0.0f, remainingAlong - 0.5f - lead)));

  // Turning late: slow until the nose points down the road again.
  if (turningLate_) {
    if (std::abs(alpha) < glm::radians(20.0f))
      turningLate_ = false;
    else
      wanted = std::min(wanted, cornerSpeed * 0.5f);
  }

  // Keep clear of vehicles and people ahead.
  bool blocked = false;
  if (ignoreObstacles_ > 0) {
    ignoreObstacles_ -= dt;
  } else {
    const float gap = obstacleAhead(p + glm::vec3(0, 0.7f, 0) + fwd * 1.5f, fwd);
    if (gap < obstacleRange) {
      const float safe = std::sqrt(2.0f * brakingDecel * std::max(0.0f, gap - 4.0f));
      if (safe < wanted) {
        wanted = safe;
        blocked = wanted < 0.5f;
      }
    }
  }

  // Facing away from the line (a start the wrong way round): back round first.
  if (recoverTime_ <= 0 && std::abs(alpha) > glm::radians(110.0f) && std::abs(v) < 3.0f) {
    recoverTime_ = kRecoverFor;
    recoverSteer_ = alpha > 0 ? -1.0f : 1.0f;
  }
  if (recoverTime_ > 0) {
    recoverTime_ -= dt;
    setDrive(0.0f, 0.7f, recoverSteer_);
    return;
  }

  float forward = 0, back = 0;
  const float err = wanted - v;
  if (err > 0.0f) forward = std::clamp(0.3f + 0.4f * err, 0.0f, 1.0f);
  if (flatOut && err > 0.0f)
    forward = 1.0f;
  else if (err < -1.0f && v > 1.0f)
    back = std::clamp(-0.3f * err, 0.15f, 1.0f);

  // Pressing on without moving (a kerb, a wall): back up with the wheel the other way.
  stuckTime_ = forward > 0 && std::abs(v) < 0.5f ? stuckTime_ + dt : 0.0f;
  blockedTime_ = blocked && std::abs(v) < 0.5f ? blockedTime_ + dt : 0.0f;
  if (stuckTime_ > kStuckAfter || blockedTime_ > kBlockedAfter) {
    recoverTime_ = kRecoverFor;
    recoverSteer_ = steer >= 0 ? -1.0f : 1.0f;
    if (blockedTime_ > kBlockedAfter) ignoreObstacles_ = kRecoverFor + 3.0f;
    stuckTime_ = blockedTime_ = 0;
  }
  setDrive(forward, back, steer);
}

}  // namespace cc
