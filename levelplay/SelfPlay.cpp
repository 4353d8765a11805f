#include "levelplay/SelfPlay.h"

#include "state/LevelChoice.h"

#include <cmath>

#include "levelplay/DataOfLevel.h"
#include "levelplay/DriveVehicle.h"
#include "levelplay/GameManager.h"
#include "levelplay/PlayGuide.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/drive/CharacterComponents.h"
#include "platform/drive/VehiclePhysics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "state/Keys.h"

namespace {

constexpr float kLegRadius = 0.8f;    // close enough to a door point to go on
constexpr float kZoneRadius = 0.35f;  // well inside a trigger the rider walks into
constexpr float kParkRadius = 1.2f;   // inside a customer's parking zone
// m/s: the speed the ramp courses are laid out to be jumped at (the starting bike's flat out);
// a faster vehicle held to it lands where the course expects.
constexpr float kRampSpeed = 15.8f;
constexpr float kSeatedBy = 1.5f;  // seconds into a ramp course
constexpr float kRunOn = 80.0f;    // metres past the goal it aims at, so it never slows for it
// It decides every this many physics steps (0.1 s): what happens on a frame (a pressed button,
// a finished mount) is then acted on at the same moment whatever the frame rate.
constexpr int kDecisionSteps = 5;
constexpr float kHumanZoneRadius = 0.6f;

// How a person at the wheel differs from the autopilot: the human pace drives as a person with
// keys can, slower and braking earlier; the novice is later still and more careful.
struct PersonPace {
  float reaction;        // seconds late on every decision
  float longestTap;      // seconds a steering key stays down at most (0: as long as wanted)
  int lateJunctions;     // turns noticed too late, a level
  float cruise, corner;  // m/s
  float braking;         // m/s², what it plans its stops with
  float anticipation;    // seconds ahead it steers and brakes for, knowing it is late
};
constexpr PersonPace kHuman{0.3f, 0.0f, 0, 9.0f, 4.5f, 2.0f, 0.0f};
constexpr PersonPace kNovice{0.6f, 0.3f, 1, 7.0f, 3.5f, 1.5f, 0.6f};

glm::vec3 positionOf(const cc::Ref<cc::GameObject>& o) { return o ? o->transform().position() : glm::vec3(0.0f); }

cc::Button* buttonOn(const cc::Ref<cc::GameObject>& panel, std::string_view button) {
  if (!panel) return nullptr;
  cc::Transform* t = panel->transform().find(button);
  return t ? t->gameObject().getComponent<cc::Button>() : nullptr;
}

cc::GameObject* customerPoint(const GameManager& gm, int i) {
  DataOfLevel* data = gm.InsLevel ? gm.InsLevel->getComponent<DataOfLevel>() : nullptr;
  if (!data || i < 0 || i >= static_cast<int>(data->deliveryPoint.size())) return nullptr;
  return data->deliveryPoint[static_cast<std::size_t>(i)].get();
}

cc::GameObject* goalOf(const GameManager& gm) {
  if (!gm.InsLevel) return nullptr;
  for (cc::Collider* c : gm.InsLevel->getComponentsInChildren<cc::Collider>())
    if (c->gameObject().compareTag("levelup")) return &c->gameObject();
  return nullptr;
}

const Vehicles* currentVehicle(const GameManager& gm) {
  if (gm.Vehicle_index < 0 || gm.Vehicle_index >= static_cast<int>(gm.Vehicle.size())) return nullptr;
  return &gm.Vehicle[static_cast<std::size_t>(gm.Vehicle_index)];
}

// The ground a vehicle's body stands on, in the vehicle's own frame: x across, z along.
struct Footprint {
  glm::vec2 min{0.0f}, max{0.0f};
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
};

Footprint footprintOf(const cc::GameObject& vehicle) {
  Footprint f;
  bool any = false;
  const cc::Transform& frame = vehicle.transform();
  for (cc::BoxCollider* box : vehicle.getComponentsInChildren<cc::BoxCollider>()) {
    if (box->isTrigger()) continue;
    const cc::Transform& t = box->gameObject().transform();
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 sign(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f);
      const glm::vec3 local = frame.inverseTransformPoint(t.transformPoint(box->center() + sign * box->size()));
      const glm::vec2 g(local.x, local.z);
      f.min = any ? glm::min(f.min, g) : g;
      f.max = any ? glm::max(f.max, g) : g;
      any = true;
    }
  }
  return f;
}

// Whether a straight walk from a to b runs into the box (a slab test on the segment).
bool crosses(glm::vec2 a, glm::vec2 b, const Footprint& f) {
  float t0 = 0.0f, t1 = 1.0f;
  const glm::vec2 d = b - a;
  for (int axis = 0; axis < 2; ++axis) {
    if (std::abs(d[axis]) < 1e-6f) {
      if (a[axis] <= f.min[axis] || a[axis] >= f.max[axis]) return false;
      continue;
    }
    float near = (f.min[axis] - a[axis]) / d[axis], far = (f.max[axis] - a[axis]) / d[axis];
    if (near > far) std::swap(near, far);
    t0 = std::max(t0, near);
    t1 = std::min(t1, far);
    if (t0 >= t1) return false;
  }
  return true;
}

// A person walks round a parked vehicle by its corners, not into its side: the shortest way from
// `from` to `to` past one corner, or two on the same side, of its body with room to pass.
// Empty when the straight way is clear.
std::vector<glm::vec3> roundVehicle(const cc::GameObject& vehicle, const glm::vec3& from, const glm::vec3& to) {
  constexpr float kRoom = 0.5f;  // a rider's half-width and a little
  Footprint body = footprintOf(vehicle);
  if (body.empty()) return {};
  body.min -= glm::vec2(kRoom - 0.05f);  // the corners lie just outside what is tested
  body.max += glm::vec2(kRoom - 0.05f);
  const cc::Transform& frame = vehicle.transform();
  const glm::vec3 a3 = frame.inverseTransformPoint(from), b3 = frame.inverseTransformPoint(to);
  const glm::vec2 a(a3.x, a3.z), b(b3.x, b3.z);
  if (!crosses(a, b, body)) return {};
  const glm::vec2 lo = body.min - glm::vec2(0.05f), hi = body.max + glm::vec2(0.05f);
  const glm::vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};  // round the box
  std::vector<glm::vec2> best;
  float bestLength = 1e30f;
  auto consider = [&](std::vector<glm::vec2> via) {
    glm::vec2 at = a;
    float length = 0.0f;
    for (const glm::vec2& p : via) {
      if (crosses(at, p, body)) return;
      length += glm::distance(at, p);
      at = p;
    }
    if (crosses(at, b, body)) return;
    length += glm::distance(at, b);
    if (length < bestLength) bestLength = length, best = std::move(via);
  };
  for (int i = 0; i < 4; ++i) {
    consider({corners[i]});
    consider({corners[i], corners[(i + 1) % 4]});
    consider({corners[(i + 1) % 4], corners[i]});
  }
  std::vector<glm::vec3> out;
  for (const glm::vec2& p : best) out.push_back(frame.transformPoint(glm::vec3(p.x, a3.y, p.y)));
  return out;
}

}  // namespace

void SelfPlay::onStart() {
  startedAt_ = cc::Time::time();
  pilot_ = gameObject().addComponent<cc::Autopilot>();
  pilot_->decisionSteps = kDecisionSteps;
  if (pace != Pace::Expert) {
    const PersonPace& person = pace == Pace::Novice ? kNovice : kHuman;
    hands_ = gameObject().addComponent<cc::PlayerHands>();
    hands_->device = device;
    hands_->reactionSeconds = person.reaction;
    hands_->longestSteerTap = person.longestTap;
    hands_->stick = engine().findObjectOfType<cc::TouchStick>();
    cc::Ref<cc::PlayerHands> hands = hands_;
    if (device == cc::PlayerHands::Device::Keyboard) pilot_->walkWays = 8;
    pilot_->hands = [hands](const cc::Autopilot::Wants& w) {
      if (cc::PlayerHands* h = hands.get()) h->want(w);
    };
    // A person's pace: a reaction late on every decision, so slower into corners and stops.
    pilot_->cruiseSpeed = person.cruise;
    pilot_->cornerSpeed = person.corner;
    pilot_->brakingDecel = person.braking;
    pilot_->lateJunctions = person.lateJunctions;
    pilot_->anticipation = person.anticipation;
  }
  settle_ = 3;
}

void SelfPlay::walk(const glm::vec3& target) {
  legs_.clear();
  GameManager* gm = GameManager::Ins.get();
  const glm::vec3 from = gm && gm->ActivePlayer ? gm->ActivePlayer->transform().position() : target;
  if (shop.contains(from) != shop.contains(target)) {
    // Through the door, never through a wall.
    const float r = glm::radians(shop.pose.yaw);
    const glm::vec3 in(std::sin(r), 0.0f, std::cos(r));
    const glm::vec3 inside = shop.pose.position + in * 1.5f, outside = shop.pose.position - in * 2.0f;
    if (shop.contains(from)) {
      legs_ = {inside, outside};
    } else {
      legs_ = {outside, inside};
    }
  }
  const Vehicles* v = gm ? currentVehicle(*gm) : nullptr;
  corners_ = 0;
  if (hands_ && v && v->Vehicle && !shop.contains(target)) {
    const glm::vec3 start = legs_.empty() ? from : legs_.back();
    const std::vector<glm::vec3> round = roundVehicle(*v->Vehicle, start, target);
    legs_.insert(legs_.end(), round.begin(), round.end());
    corners_ = static_cast<int>(round.size());
  }
  legs_.push_back(target);
  walkLeg();
}

void SelfPlay::walkLeg() {
  // A corner of the vehicle is passed as close as a zone is stepped into, so the next leg clears
  // the body; a door point less so.
  const bool corner = static_cast<int>(legs_.size()) - 1 <= corners_;
  legRadius_ = corner ? zoneRadius() : kLegRadius;
  pilot_->walkTo(legs_.front(), legRadius_, pace == Pace::Expert);
}

// Keys walk one of eight ways: a person steps into a zone, not onto its middle.
float SelfPlay::zoneRadius() const { return pace == Pace::Expert ? kZoneRadius : kHumanZoneRadius; }

void SelfPlay::press(const cc::Ref<cc::GameObject>& panel, std::string_view name) {
  cc::Button* b = buttonOn(panel, name);
  if (!b) return;
  if (hands_)
    hands_->tap(b->gameObject());  // a tap on the drawn button, as a person's
  else
    b->press();
}

bool SelfPlay::walked() {
  // Called every frame of a walking step, also after the last leg is done.
  if (legs_.empty()) return true;
  if (!pilot_->arrived()) return false;
  legs_.erase(legs_.begin());
  if (legs_.empty()) return true;
  walkLeg();
  return false;
}

void SelfPlay::driveToCustomer() {
  GameManager* gm = GameManager::Ins.get();
  customer_ = gm->errand().customer();
  if (cc::GameObject* p = customerPoint(*gm, customer_)) pilot_->driveTo(p->transform().position(), kParkRadius);
}

void SelfPlay::onFixedUpdate() {
  GameManager* gm = GameManager::Ins.get();
  if (!gm || !pilot_ || finished_) return;
  if (cc::Time::fixedStepCount() % kDecisionSteps != 0) return;
  if (settle_ > 0 && --settle_ > 0) return;
  const Vehicles* v = currentVehicle(*gm);
  if (!v) return;

  const Errand::Step errand = gm->errand().step();
  if (step_ != Step::Result && gm->outcome() != GameManager::Outcome::Playing) {
    pilot_->stop();
    step_ = Step::Result;
  }
  switch (step_) {
    case Step::Starting: {
      press(gm->StartPanel, "Start");
      pilot_->roads = roads;
      pilot_->controls = gm->ControlUI;
      pilot_->vehicle = v->Vehicle ? v->Vehicle->getComponent<cc::VehicleDriver>() : nullptr;
      if (gm->ActivePlayer) pilot_->rider = gm->ActivePlayer->getComponent<cc::OnFootInput>();
      if (GameManager::isRampsMode()) {
        step_ = Step::ToGoal;
        // Boarding is automatic; the course is one straight run, so no roads.
        pilot_->roads = nullptr;
      } else {
        step_ = Step::ToCounter;
        walk(positionOf(gm->Lv_Pizza_point));
      }
      break;
    }
    case Step::ToCounter:
      walked();
      if (errand == Errand::Step::ToTable) {
        step_ = Step::ToTable;
        walk(positionOf(gm->Levels[static_cast<std::size_t>(gm->Level_Index)].serving.table));
      } else if (errand == Errand::Step::ToStow) {
        step_ = Step::ToStow;
        walk(positionOf(v->Pizza_to_vehicle_Point));
      }
      break;
    case Step::ToTable:
      walked();
      if (errand == Errand::Step::BackToCounter) {
        step_ = Step::BackToCounter;
        walk(positionOf(gm->Lv_Pizza_point));
      }
      break;
    case Step::BackToCounter:
      walked();
      if (errand == Errand::Step::ToStow) {
        step_ = Step::ToStow;
        walk(positionOf(v->Pizza_to_vehicle_Point));
      }
      break;
    case Step::ToStow:
      walked();
      if (errand == Errand::Step::ToGetIn || errand == Errand::Step::GetIn) {
        step_ = Step::ToGetIn;
        walk(positionOf(v->HandleTrigger));
      }
      break;
    case Step::ToGetIn:
      // A person stops where the screen says to get in, at the zone's edge, not its middle.
      if (walked() || (hands_ && errand == Errand::Step::GetIn)) {
        step_ = Step::Driving;
        driveToCustomer();  // asks to get in first
      }
      break;
    case Step::Driving:
      // Walked on past the zone's edge (the keys were still down a reaction long): the screen
      // says to walk to the zone again.
      if (hands_ && errand == Errand::Step::ToGetIn) {
        step_ = Step::ToGetIn;
        walk(positionOf(v->HandleTrigger));
        break;
      }
      if (gm->errand().customer() != customer_) driveToCustomer();
      break;
    case Step::ToGoal:
      // The course seats the rider by itself half a second in (in touch mode); after that the
      // autopilot asks to get in the way the control mode wants, if it still has to.
      // It goes at the course's "Go!", when the clock starts, as a person does.
      if (pilot_->mode() == cc::Autopilot::Mode::Idle && v->Vehicle && cc::Time::time() - startedAt_ > kSeatedBy &&
          gm->istimeActivate) {
        if (cc::GameObject* goal = goalOf(*gm)) {
          // Flat out through the goal: the jumps want speed, and the goal ends the level anyway.
          pilot_->cruiseSpeed = kRampSpeed;
          // A person holds the throttle down over the jumps, where the expert holds a speed; and
          // so does the expert on a vehicle whose top speed is short of it (the slowest bike
          // cleared the jumps only by the run-up it happened to get).
          const auto* ph = v->Vehicle->getComponent<cc::WheeledVehicle>();
          const bool slow = ph && ph->tuning.topSpeedKmh / 3.6f * 0.95f < kRampSpeed;
          pilot_->flatOut = pace != Pace::Expert || slow;
          const glm::vec3 from = v->Vehicle->transform().position(), at = goal->transform().position();
          glm::vec3 on = at - from;
          on.y = 0.0f;
          pilot_->driveTo(at + glm::normalize(on) * kRunOn, 2.0f);
        }
      }
      break;
    case Step::Result:
      if (gm->outcome() == GameManager::Outcome::Won && screenShown(gm->Complete_Panel)) {
        if (pressedNextAt_ < 0) {
          press(gm->Complete_Panel, leaveBy == LeaveBy::Home ? "Home" : "Next");
          pressedNextAt_ = cc::Time::time();
        }
        // A person's tap lands a reaction later; the run is over once it has.
        finished_ = !hands_ || cc::Time::time() - pressedNextAt_ > hands_->reactionSeconds + 0.2;
      } else if (gm->outcome() == GameManager::Outcome::Failed && screenShown(gm->Fail_Panel)) {
        finished_ = true;
      }
      break;
  }
}

bool SelfPlay::screenShown(const cc::Ref<cc::GameObject>& panel) { return panel && panel->activeInHierarchy(); }
