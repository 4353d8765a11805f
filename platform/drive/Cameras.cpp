#include "platform/drive/Cameras.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/drive/InputState.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace cc {

namespace {

// Heading of a transform about the vertical axis, degrees; 0 faces +Z.
float headingOf(const Transform& t) {
  glm::vec3 f = t.forward();
  if (std::abs(f.x) < 1e-5f && std::abs(f.z) < 1e-5f) f = t.up() * -std::copysign(1.0f, f.y);
  return glm::degrees(std::atan2(f.x, f.z));
}

// Fraction of the way to close this frame for a follower that catches up at `rate` per second;
// independent of the frame rate.
float catchUp(float rate) {
  if (rate <= 0) return 1.0f;
  return 1.0f - std::exp(-rate * Time::deltaTime());
}

// A hair short of the touch: a ball left touching a wall does not see it on the next sweep.
constexpr float kSkin = 0.03f;

// How far a ball swept from `from` the way of `out` gets before it touches something solid, up
// to `length`.
float wallReach(PhysicsWorld& physics, const glm::vec3& from, const glm::vec3& out, float length, float radius,
                const GameObject* own, bool wallsOnly) {
  RaycastOptions options;
  options.ignore = own;
  options.staticOnly = wallsOnly;
  options.layerMask = ~(1u << kSightLayer);
  if (const auto hit = physics.sphereCast(from, radius, out, length, options))
    return std::max(hit->distance - kSkin, 0.0f);
  return length;
}

// The same for what only blocks the view, within the reach the walls left.
float sightReach(PhysicsWorld& physics, const glm::vec3& from, const glm::vec3& out, float reach, float radius,
                 const GameObject* own) {
  RaycastOptions sight;
  sight.ignore = own;
  sight.staticOnly = true;
  sight.hitTriggers = true;
  sight.layerMask = 1u << kSightLayer;
  if (const auto hit = physics.sphereCast(from, radius, out, reach, sight))
    return std::max(hit->distance - kSkin, 0.0f);
  return reach;
}

// Where a camera that wants to be at `wanted`, looking from `from`, may stand: the first place a
// ball of `radius` swept out from `from` touches something solid, or `wanted` when nothing is
// in the way. What belongs to `own` (the rider, the vehicle) never stops the ball; nor does
// anything on a rigid body when only walls count. Things that only block the view (kSightLayer
// triggers) stop it as walls do.
glm::vec3 clearOfWalls(PhysicsWorld* physics, const glm::vec3& from, const glm::vec3& wanted, float radius,
                       const GameObject* own, bool wallsOnly = false, bool sightToo = true) {
  if (!physics) return wanted;
  const glm::vec3 out = wanted - from;
  const float length = glm::length(out);
  if (length < 1e-4f) return wanted;
  float reach = wallReach(*physics, from, out, length, radius, own, wallsOnly);
  if (sightToo) reach = sightReach(*physics, from, out, reach, radius, own);
  return from + out / length * reach;
}

// clearOfWalls (walls only) for one chase-camera update. It asks about the same way out more
// than once (is there room behind, should it rise, where does it stand), and nothing moves in
// between, so each way is swept once.
class WallSweeps {
 public:
  WallSweeps(PhysicsWorld* physics, float radius, const GameObject* own)
      : physics_(physics), radius_(radius), own_(own) {}

  glm::vec3 clear(const glm::vec3& from, const glm::vec3& wanted, bool sightToo = true) {
    if (!physics_) return wanted;
    const glm::vec3 out = wanted - from;
    const float length = glm::length(out);
    if (length < 1e-4f) return wanted;
    Way* way = find(from, wanted);
    Way fresh{from, wanted};
    if (!way) way = count_ < kWays ? &(ways_[count_++] = fresh) : &fresh;
    if (way->walls < 0) way->walls = wallReach(*physics_, from, out, length, radius_, own_, true);
    float reach = way->walls;
    if (sightToo) {
      if (way->sight < 0) way->sight = sightReach(*physics_, from, out, reach, radius_, own_);
      reach = way->sight;
    }
    return from + out / length * reach;
  }

 private:
  struct Way {
    glm::vec3 from, wanted;
    float walls = -1, sight = -1;  // the reaches, once swept
  };
  static constexpr int kWays = 32;  // past this (a boxed-in view), a way is swept as often as asked

  Way* find(const glm::vec3& from, const glm::vec3& wanted) {
    for (int i = 0; i < count_; ++i)
      if (ways_[i].from == from && ways_[i].wanted == wanted) return &ways_[i];
    return nullptr;
  }

  PhysicsWorld* physics_;
  float radius_;
  const GameObject* own_;
  std::array<Way, kWays> ways_;
  int count_ = 0;
};

// How far the target's own body reaches from its origin, across the ground: a camera nearer
// than this (and its margin) looks out of the rider's head or the vehicle's roof.
float extentOf(const GameObject& target) {
  const glm::vec3 origin = target.transform().position();
  float reach = 0;
  for (const Collider* c : target.getComponentsInChildren<Collider>()) {
    if (c->isTrigger() || !c->isActiveAndEnabled()) continue;
    const Bounds b = c->bounds();
    const float dx = std::max(std::abs(b.min.x - origin.x), std::abs(b.max.x - origin.x));
    const float dz = std::max(std::abs(b.min.z - origin.z), std::abs(b.max.z - origin.z));
    reach = std::max(reach, std::sqrt(dx * dx + dz * dz));
  }
  return reach;
}

const GameObject* rootOf(GameObject* o) { return o ? &o->transform().root().gameObject() : nullptr; }

LiveList<SightBlocker>& sightBlockers() {
  static LiveList<SightBlocker> list;
  return list;
}

// Whether a person stands across the line from `eye` to `at`: some point of the line lies within
// the person's pole. Those under `own` (the rider on the vehicle) do not count.
bool personBetween(const glm::vec3& eye, const glm::vec3& at, const GameObject* own) {
  constexpr int kSamples = 16;
  for (const SightBlocker* b : SightBlocker::all()) {
    if (&b->transform().root().gameObject() == own) continue;
    const glm::vec3 feet = b->transform().position();
    for (int i = 1; i < kSamples; ++i) {
      const glm::vec3 p = glm::mix(eye, at, static_cast<float>(i) / kSamples);
      if (p.y < feet.y || p.y > feet.y + b->height) continue;
      if (glm::length(glm::vec2(p.x - feet.x, p.z - feet.z)) < b->radius) return true;
    }
  }
  return false;
}

}  // namespace

const std::vector<SightBlocker*>& SightBlocker::all() { return sightBlockers().items(); }
void SightBlocker::onEnable() { place_.join(sightBlockers(), this); }
void SightBlocker::onDisable() { place_.leave(); }

void ChaseCamera::nextView() {
  if (views.empty()) return;
  currentView = (currentView + 1) % static_cast<int>(views.size());
  distance = views[currentView].distance;
  height = views[currentView].height;
  angle = views[currentView].angle;
}

void ChaseCamera::onEnable() {
  snap_ = true;
  physics_ = engine().system<PhysicsWorld>();
}

void ChaseCamera::onLateUpdate() {
  GameObject* t = target.get();
  if (!t) return;
  if (t != lastTarget_) {
    lastTarget_ = t;
    snap_ = true;
  }
  if (viewKey_(InputState::current().held(Key::C))) nextView();
  const Transform& tt = t->transform();
  const glm::vec3 focus = tt.position();
  const float heading = headingOf(tt);
  const glm::quat yaw = glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0));
  glm::vec3 wantedPos = focus + yaw * glm::vec3(0, 0, -distance) + glm::vec3(0, height, 0);

  // The ball starts above the vehicle, at the view's own height (or under whatever is lower
  // above it), so a wall or a house behind pulls the view in without lowering it. Only what
  // stands still counts: a passing car, a walker or the customer at the kerb would yank the
  // view in and out. A house a few metres behind (a turn on the pavement) pulls the view in at
  // its usual height; only backed up to a wall, with the view at less than half its distance,
  // does it rise instead, to look over it and down at the vehicle.
  const GameObject* own = rootOf(t);
  WallSweeps sweeps(physics_, wallMargin, own);
  const glm::vec3 base = focus + glm::vec3(0, std::min(0.5f, height), 0);
  const glm::vec3 from = sweeps.clear(base, focus + glm::vec3(0, height, 0));
  const float nearest = extentOf(*own) + wallMargin;
  // A crown close behind (the bike turned in at a kerb lined with trees) would leave the view
  // no room at its height: it looks past the tree from a little to one side instead.
  auto roomAt = [&](const glm::vec3& spot, bool sight) {
    return glm::length(sweeps.clear(from, spot, sight) - from) >= kLowestReach * glm::length(spot - from);
  };
  if (roomAt(wantedPos, false) && !roomAt(wantedPos, true)) {
    for (float turn : {30.0f, -30.0f, 60.0f, -60.0f}) {
      const glm::vec3 out = glm::angleAxis(glm::radians(heading + turn), glm::vec3(0, 1, 0)) *
                            glm::vec3(0, 0, -distance);
      const glm::vec3 spot = focus + out + glm::vec3(0, height, 0);
      if (roomAt(spot, true)) {
        wantedPos = spot;
        break;
      }
    }
  }
  float wantRise = 0, bestReach = -1;
  bool roomBehind = false;
  for (float rise : {0.0f, 2.0f, 4.0f, 6.0f}) {
    const glm::vec3 spot = wantedPos + glm::vec3(0, rise, 0);
    const float want = glm::length(spot - from);
    // Walls decide whether to rise; a crown in the way only pulls the view in, at its height,
    // as long as that leaves it clear of the vehicle.
    const float reach = glm::length(sweeps.clear(from, spot, false) - from);
    const glm::vec3 stand = sweeps.clear(from, spot);
    if (reach >= kLowestReach * want && glm::length(stand - focus) >= nearest) {
      wantRise = rise;
      roomBehind = true;
      break;
    }
    if (reach > bestReach) {
      bestReach = reach;
      wantRise = rise;
    }
  }
  // Backed up to a house the view goes up to look over it; eased only, it shot up metres in a
  // moment as the wall came near. It climbs no faster than kClimbSpeed (coming down, it eases).
  rise_ = snap_ ? wantRise : rise_ + std::min((wantRise - rise_) * catchUp(3.0f), kClimbSpeed * Time::deltaTime());
  if (rise_ > 1e-3f) wantedPos.y += rise_;

  // A passer-by between the view and the vehicle (a walker stepping off the kerb behind it, the
  // customer beside the pad): the view swings a little round the vehicle to see past, the way
  // nearest where it already is, and back once the line is clear. Eased both ways: people walk
  // through the line all the time and the view must not hop with each.
  if (roomBehind) {
    auto around = [&](float turn) {
      const glm::vec3 out = wantedPos - focus;
      return focus + glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * out;
    };
    auto seesPast = [&](const glm::vec3& eye) {
      for (float up : {0.5f, 1.2f})
        if (personBetween(eye, focus + glm::vec3(0, up, 0), own)) return false;
      return true;
    };
    float wantAside = 0;
    if (!seesPast(around(0.0f))) {
      float turns[] = {20.0f, -20.0f, 40.0f, -40.0f};
      std::sort(std::begin(turns), std::end(turns),
                [&](float a, float b) { return std::abs(a - aside_) < std::abs(b - aside_); });
      wantAside = aside_;  // nowhere better: stay as it is
      for (float turn : turns) {
        const glm::vec3 spot = around(turn);
        if (seesPast(spot) && roomAt(spot, true)) {
          wantAside = turn;
          break;
        }
      }
    }
    aside_ = snap_ ? wantAside : aside_ + (wantAside - aside_) * catchUp(2.5f);
    if (std::abs(aside_) > 0.05f) wantedPos = around(aside_);
  } else {
    aside_ = 0;
  }
  // No room behind at any height (backed under an overhang, into an alley's end): the nearest
  // way round the vehicle that has room, level with the start of the sweep or at the view's
  // height; at worst straight up over it.
  if (!roomBehind && glm::length(sweeps.clear(from, wantedPos) - focus) < nearest) {
    bool found = false;
    for (float turn : {45.0f, -45.0f, 90.0f, -90.0f, 135.0f, -135.0f, 180.0f}) {
      const glm::vec3 out = glm::angleAxis(glm::radians(heading + turn), glm::vec3(0, 1, 0)) *
                            glm::vec3(0, 0, -distance);
      for (float up : {height, from.y - focus.y}) {
        const glm::vec3 stand = sweeps.clear(from, focus + out + glm::vec3(0, up, 0));
        if (glm::length(stand - focus) >= nearest) {
          wantedPos = stand;
          found = true;
          break;
        }
      }
      if (found) break;
    }
    if (!found) wantedPos = sweeps.clear(from, from + glm::vec3(0, 6.0f, 0));
  }

  Transform& me = transform();
  glm::vec3 pos = wantedPos;
  if (!snap_) pos = glm::mix(me.position(), wantedPos, catchUp(smoothing));
  pos = sweeps.clear(from, pos);
  // Caught up close (a vehicle reversing at its camera, a wall swept past): back out to the
  // end of the body, upward when that is where the room is.
  if (glm::length(pos - focus) < nearest) {
    glm::vec3 away = pos - focus;
    away.y = std::max(away.y, 0.0f);
    if (glm::length(away) < 1e-3f) away = glm::vec3(0, 1, 0);
    pos = sweeps.clear(from, focus + glm::normalize(away) * nearest);
    if (glm::length(pos - focus) < nearest) pos = sweeps.clear(from, from + glm::vec3(0, nearest, 0));
  }

  // It faces the vehicle: swung out to one side (the lag in a tight turn, a wall that pushed it
  // along), looking down the heading stared into the wall beside it.
  glm::vec3 toTarget = focus - pos;
  toTarget.y = 0;
  float facing = heading;
  if (glm::length(toTarget) > 1.0f) facing = glm::degrees(std::atan2(toTarget.x, toTarget.z));
  glm::quat wantedRot = eulerToQuat({angle, facing, 0.0f});
  const float lookDown = std::clamp(rise_, 0.0f, 1.0f);
  if (lookDown > 0 || glm::length(toTarget) < nearest) {
    const glm::vec3 look = focus + glm::vec3(0, height * 0.4f, 0) - pos;
    if (glm::length(look) > 1e-3f) {
      const glm::vec3 up = std::abs(glm::normalize(look).y) > 0.98f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
      wantedRot = glm::slerp(wantedRot, glm::quatLookAtLH(glm::normalize(look), up),
                             glm::length(toTarget) < nearest ? 1.0f : lookDown);
    }
  }
  const glm::quat rot = snap_ ? wantedRot : glm::slerp(me.rotation(), wantedRot, catchUp(smoothing));
  snap_ = false;
  me.setPositionAndRotation(pos, rot);
}

void OrbitCamera::orbit(float dYaw, float dPitch) {
  yaw = std::fmod(yaw + dYaw, 360.0f);
  pitch = std::clamp(pitch + dPitch, minPitch, maxPitch);
}

void OrbitCamera::turnToward(const glm::vec3& place) {
  // The way from where the rider stands now: the swing does not chase a rider walking on.
  const GameObject* t = target.get();
  if (!t) return;
  const glm::vec3 to = place - t->transform().position();
  if (glm::length(glm::vec2(to.x, to.z)) < 0.5f) return;
  turnYaw_ = glm::degrees(std::atan2(to.x, to.z));
  turning_ = true;
}

void OrbitCamera::onEnable() {
  lastTarget_ = nullptr;
  turning_ = false;
  physics_ = engine().system<PhysicsWorld>();
}

void OrbitCamera::onLateUpdate() {
  GameObject* t = target.get();
  if (!t) return;
  const Transform& tt = t->transform();
  const float dt = Time::deltaTime();
  if (t != lastTarget_) {
    // A new rider, or back on foot: start behind it, where it looks.
    lastTarget_ = t;
    lastPosition_ = tt.position();
    yaw = headingOf(tt);
    reach_ = -1.0f;
  }
  const InputState& in = InputState::current();
  glm::vec2 drag = in.pointerDrag();
  float dYaw = drag.x * dragDegreesPerPixel + in.axis(PadAxis::RightX) * stickDegreesPerSecond * dt;
  float dPitch = drag.y * dragDegreesPerPixel - in.axis(PadAxis::RightY) * stickDegreesPerSecond * dt;
  if (dYaw != 0 || dPitch != 0) {
    orbit(dYaw, dPitch);
    sinceHandTurn_ = 0;
    turning_ = false;
  } else {
    sinceHandTurn_ += dt;
  }

  // Walking swings the view round behind the rider; a jump (a respawn, a seat) is not walking.
  glm::vec3 moved = tt.position() - lastPosition_;
  moved.y = 0;
  lastPosition_ = tt.position();
  const float speed = dt > 0 ? glm::length(moved) / dt : 0.0f;
  // A step or two to one side (onto a pad, round a corner) leaves the view be: swung round at
  // once, it would throw the target across the screen with every short press, and a player
  // weaving toward a door lost it with every change of way. A walk held one way for a second is
  // followed, gently. Walking back toward the view is not: swung round, the street behind the
  // player would turn about with it (and with the next press forward, back again).
  if (speed > 0.3f && speed < 30.0f) {
    const float way = glm::degrees(std::atan2(moved.x, moved.z));
    if (std::abs(std::remainder(way - steadyWay_, 360.0f)) > kSteadyDegrees) {
      steadyWay_ = way;
      walkedSteady_ = 0;
    }
    // Frames between physics steps move nothing; they count as walking if it goes on.
    walkedSteady_ += dt + (standing_ <= kStandingAfter ? standing_ : 0.0f);
    standing_ = 0;
    const bool toward = std::abs(std::remainder(way - yaw, 360.0f)) > backDegrees;
    if (!turning_ && !toward && sinceHandTurn_ >= followDelay && walkedSteady_ >= settleTime)
      yaw = std::fmod(yaw + std::remainder(way - yaw, 360.0f) * catchUp(followRate), 360.0f);
  } else if ((standing_ += dt) > kStandingAfter) {
    walkedSteady_ = 0;
  }
  if (turning_) {
    const float left = std::remainder(turnYaw_ - yaw, 360.0f);
    yaw = std::fmod(yaw + left * catchUp(turnRate), 360.0f);
    if (std::abs(left) < 1.0f) turning_ = false;
  }

  const glm::vec3 focus = tt.position() + glm::vec3(0, height, 0);
  const GameObject* own = rootOf(t);
  // Where the view stands at a pitch, and how far out that is. Only walls pull the view in: a
  // vehicle parked behind the rider (or a passer-by) once pulled it into the rider's own head;
  // the view looks through it instead.
  auto placeAt = [&](float p, glm::vec3& clear) {
    const glm::vec3 back = eulerToQuat({p, yaw, 0.0f}) * glm::vec3(0, 0, -1);
    clear = clearOfWalls(physics_, focus, focus + back * distance, wallMargin, own, true);
    return glm::length(clear - focus);
  };
  // A place is good when it is out from the rider's body, sees the rider's head and legs past
  // everything that stands still, and does not hover just over something. With a counter or a
  // low wall right behind the rider, the view at its pitch cleared the top, sat on it and saw
  // only that top and the rider's head; it rises over the rider instead, as little as will do.
  // The rider's own body only: the rider and the parked vehicle can share a root, and the
  // vehicle's reach from the rider once rejected every place in the open.
  const float nearest = std::max(extentOf(*t) + wallMargin, kNearestView);
  auto goodAt = [&](const glm::vec3& at, float reach) {
    if (!physics_) return true;
    if (reach < std::min(nearest, distance)) return false;
    RaycastOptions walls;
    walls.ignore = own;
    walls.staticOnly = true;
    for (float up : {height, kLegsUp}) {
      const glm::vec3 look = tt.position() + glm::vec3(0, up, 0) - at;
      if (physics_->raycast(at, look, glm::length(look), walls)) return false;
    }
    return !physics_->sphereCast(at, wallMargin, glm::vec3(0, -1, 0), kClearBelow, walls);
  };
  // With no good place at any pitch (walled in close), the view keeps its own pitch.
  float wantLift = 0;
  for (float p = pitch;; p = std::min(p + kLiftStep, maxPitch)) {
    glm::vec3 at;
    const float reach = placeAt(p, at);
    if (goodAt(at, reach)) {
      wantLift = p - pitch;
      break;
    }
    if (p >= maxPitch) break;
  }
  // Up quickly and down gently, so a step away from the counter does not drop the view on it.
  lift_ += (wantLift - lift_) * catchUp(wantLift > lift_ ? 6.0f : 2.0f);
  if (reach_ < 0) lift_ = wantLift;
  const float shownPitch = std::min(pitch + lift_, maxPitch);
  const glm::quat rot = eulerToQuat({shownPitch, yaw, 0.0f});
  const glm::vec3 back = rot * glm::vec3(0, 0, -1);
  glm::vec3 clear;
  const float allowed = placeAt(shownPitch, clear);
  // In at once (never a frame inside the wall), out again gently (no pop when the wall is passed).
  if (reach_ < 0 || allowed < reach_)
    reach_ = allowed;
  else
    reach_ += (allowed - reach_) * catchUp(4.0f);
  transform().setPositionAndRotation(focus + back * reach_, rot);
}

}  // namespace cc
