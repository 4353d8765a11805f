#include "platform/drive/PlayerHands.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/drive/InputEvents.h"
#include "platform/ui/RectTransform.h"

namespace cc {

namespace {

using Type = InputEvent::Type;

constexpr float kKeyFrom = 0.38f;    // of a stick's or pedal's range: a person presses from here
constexpr float kSteerFrom = 0.12f;  // below this a person leaves the wheel alone
constexpr float kWalkFrom = 0.1f;    // of the on-foot stick's range: below it, standing still
// Steering by key is done in taps, none shorter than this (a press or a pause), as a person
// corrects a course with the arrows; from this share of a full turn on the key stays down.
constexpr int kTapSteps = 3;
constexpr float kSteerHeldFrom = 0.9f;
constexpr float kFrozenFelt = 0.3f;          // of a full turn felt, with the wheel still straight: frozen
constexpr std::uint64_t kRecheckSteps = 10;  // after pressing again, how long before looking again
constexpr int kPedalFinger = 1, kSteerFinger = 2, kStickFinger = 3, kTapFinger = 4;
constexpr float kStickReach = 0.84f;  // of the stick's radius: walking, not running
constexpr double kGetInRetry = 3.5;   // seconds before tapping the get-in button again

bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

glm::vec2 centreOf(const GameObject& o) {
  const RectTransform* r = o.getComponent<RectTransform>();
  return r ? r->screenRect().center() : glm::vec2(0.0f);
}

void post(Type t, glm::vec2 at, int finger) {
  InputEvent e;
  e.type = t;
  e.point = at;
  e.pointer = finger;
  InputEvents::post(std::move(e));
}

}  // namespace

DrivingControls* PlayerHands::theControls() const { return controls ? controls.get() : DrivingControls::instance(); }

std::uint64_t PlayerHands::delaySteps() const {
  return static_cast<std::uint64_t>(std::lround(std::max(reactionSeconds, 0.0f) / Time::fixedDeltaTime));
}

void PlayerHands::want(const Autopilot::Wants& w) {
  pending_.push_back({Time::fixedStepCount() + delaySteps(), false, w, {}});
}

void PlayerHands::tap(const GameObject& button) {
  pending_.push_back(
      {Time::fixedStepCount() + delaySteps(), true, {}, Ref<GameObject>(const_cast<GameObject*>(&button))});
}

void PlayerHands::onFixedUpdate() {
  const std::uint64_t now = Time::fixedStepCount();
  while (!pending_.empty() && pending_.front().due <= now) {
    Pending p = std::move(pending_.front());
    pending_.pop_front();
    if (!p.isTap) {
      apply(p.wants);
    } else if (GameObject* b = p.button.get(); b && b->activeInHierarchy()) {
      tapNow(*b);
    }
  }
}

void PlayerHands::onDisable() { letGo(); }

void PlayerHands::tapNow(const GameObject& button) {
  const glm::vec2 at = centreOf(button);
  const int finger = device == Device::Touch ? kTapFinger : -1;
  post(Type::PointerDown, at, finger);
  post(Type::PointerUp, at, finger);
}

void PlayerHands::apply(const Autopilot::Wants& w) {
  Autopilot::Wants tapped = w;
  tapped.steer = steerTap(w.steer);
  if (device == Device::Keyboard)
    keys(tapped);
  else
    fingers(tapped);
}

bool PlayerHands::steerMoving(const DrivingControls& c) const {
  // The key eases the turn in: only once it should have turned the wheel well does a wheel still
  // straight tell of a freeze.
  return c.steerInput() != 0 || std::abs(feltSteer_) < kFrozenFelt;
}

float PlayerHands::steerTap(float wanted) {
  const float share = std::abs(wanted) < kSteerFrom ? 0.0f : std::clamp(wanted, -1.0f, 1.0f);
  const float way = share > 0 ? 1.0f : share < 0 ? -1.0f : 0.0f;
  // What the turn has fallen short of what was wanted, so far: pressed while it is short, the
  // wheel gets on average as much turn as was wanted.
  if (way == 0 || shortWay_ != way) shortfall_ = 0;
  shortWay_ = way;
  if (++tapSteps_ >= kTapSteps) {
    float next = way != 0 && (shortfall_ * way > 0 || std::abs(share) >= kSteerHeldFrom) ? way : 0.0f;
    const int longest = static_cast<int>(std::lround(longestSteerTap / Time::fixedDeltaTime));
    if (longest > 0 && tapWay_ != 0 && next == tapWay_ && tapSteps_ >= longest) next = 0.0f;
    if (next != tapWay_) {
      tapWay_ = next;
      tapSteps_ = 0;
    }
  }
  if (const DrivingControls* c = theControls())
    feltSteer_ = DrivingControls::easeOnOffSteer(feltSteer_, tapWay_, c->keySteerRise, c->keySteerFall,
                                                 Time::fixedDeltaTime);
  else
    feltSteer_ = tapWay_;
  shortfall_ = std::clamp(shortfall_ + share - feltSteer_, -1.0f, 1.0f);
  return tapWay_;
}

void PlayerHands::keys(const Autopilot::Wants& w) {
  std::set<std::string> want;
  // A key walks at full pace or not at all: a slow step near the target is still the keys of its
  // way (the nearest of eight), not nothing.
  const glm::vec2 walk = glm::length(w.walk) > kWalkFrom ? glm::normalize(w.walk) : glm::vec2(0.0f);
  if (walk.y > kKeyFrom || w.forward > kKeyFrom) want.insert("W");
  if (walk.y < -kKeyFrom || (w.back > kKeyFrom && w.back >= w.forward)) want.insert("S");
  if (walk.x > kKeyFrom || w.steer > 0.5f) want.insert("D");
  if (walk.x < -kKeyFrom || w.steer < -0.5f) want.insert("A");
  if (want.count("W") && want.count("S")) want.erase(w.back > w.forward ? "W" : "S");
  if (w.getIn) want.insert("F");
  // The game froze the vehicle's inputs while a key stayed down (parking, a hand-over): a
  // person sees nothing happen, lets go and presses again. The check waits for the last press
  // to have arrived.
  DrivingControls* c = theControls();
  if (c && Time::fixedStepCount() >= recheckAt_) {
    auto stale = [&](const char* key, bool moving) {
      if (!keysDown_.count(key) || !want.count(key) || moving) return;
      keysDown_.erase(key);
      want.erase(key);  // up now, down again on a later step
      InputEvents::post({Type::KeyUp, key});
      recheckAt_ = Time::fixedStepCount() + kRecheckSteps;
    };
    stale("W", c->forwardInput() > 0 || c->backInput() > 0);
    stale("S", c->backInput() > 0 || c->forwardInput() > 0);
    stale("D", steerMoving(*c));
    stale("A", steerMoving(*c));
  }
  for (const std::string& k : keysDown_)
    if (!want.count(k)) InputEvents::post({Type::KeyUp, k});
  for (const std::string& k : want)
    if (!keysDown_.count(k)) InputEvents::post({Type::KeyDown, k});
  keysDown_ = std::move(want);
}

void PlayerHands::hold(int finger, const Ref<GameObject>& control, Ref<GameObject>& held) {
  if (held.get() == control.get() && (!control || shown(control))) return;
  if (GameObject* h = held.get()) post(Type::PointerUp, centreOf(*h), finger);
  held = Ref<GameObject>();
  if (shown(control)) {
    post(Type::PointerDown, centreOf(*control), finger);
    held = control;
  }
}

void PlayerHands::fingers(const Autopilot::Wants& w) {
  DrivingControls* c = theControls();
  if (!c) return;
  // The pedals of the vehicle in use are the ones shown.
  const Ref<GameObject> throttle = shown(c->bikeThrottle) ? c->bikeThrottle : c->carThrottle;
  const Ref<GameObject> brake = shown(c->bikeBrake) ? c->bikeBrake : c->carBrake;
  Ref<GameObject> pedal;
  if (w.forward > kKeyFrom && w.forward >= w.back)
    pedal = throttle;
  else if (w.back > kKeyFrom)
    pedal = brake;
  // As with keys: a pedal held through a freeze is lifted and pressed again.
  const bool recheck = Time::fixedStepCount() >= recheckAt_;
  if (recheck && pedalHeld_ && pedalHeld_.get() == pedal.get() && c->forwardInput() == 0 && c->backInput() == 0) {
    post(Type::PointerUp, centreOf(*pedalHeld_), kPedalFinger);
    pedalHeld_ = Ref<GameObject>();
    pedal = Ref<GameObject>();  // down again on a later step, or the lift is never seen
    recheckAt_ = Time::fixedStepCount() + kRecheckSteps;
  }
  hold(kPedalFinger, pedal, pedalHeld_);
  Ref<GameObject> steerButton;
  if (w.steer > 0.5f)
    steerButton = c->steerRight;
  else if (w.steer < -0.5f)
    steerButton = c->steerLeft;
  if (recheck && steerHeld_ && steerHeld_.get() == steerButton.get() && !steerMoving(*c)) {
    post(Type::PointerUp, centreOf(*steerHeld_), kSteerFinger);
    steerHeld_ = Ref<GameObject>();
    steerButton = Ref<GameObject>();
    recheckAt_ = Time::fixedStepCount() + kRecheckSteps;
  }
  hold(kSteerFinger, steerButton, steerHeld_);

  if (TouchStick* s = stick.get(); s && s->isShown()) {
    const Rect r = s->rectTransform()->screenRect();
    const float len = glm::length(w.walk);
    if (len > 0.1f) {
      const glm::vec2 d = w.walk / len * kStickReach;
      const glm::vec2 at = r.center() + glm::vec2(d.x, -d.y) * r.size() * 0.5f;
      if (!stickHeld_) post(Type::PointerDown, r.center(), kStickFinger);
      post(Type::PointerMove, at, kStickFinger);
      stickHeld_ = true;
    } else if (stickHeld_) {
      post(Type::PointerUp, r.center(), kStickFinger);
      stickHeld_ = false;
    }
  } else {
    stickHeld_ = false;  // hidden with the on-foot controls: the press ended with it
  }

  if (w.getIn && shown(c->getInButton) && Time::time() - lastGetInTap_ > kGetInRetry) {
    tapNow(*c->getInButton);
    lastGetInTap_ = Time::time();
  }
}

void PlayerHands::letGo() {
  pending_.clear();
  for (const std::string& k : keysDown_) InputEvents::post({Type::KeyUp, k});
  keysDown_.clear();
  if (GameObject* h = pedalHeld_.get()) post(Type::PointerUp, centreOf(*h), kPedalFinger);
  if (GameObject* h = steerHeld_.get()) post(Type::PointerUp, centreOf(*h), kSteerFinger);
  if (stickHeld_)
    if (TouchStick* s = stick.get()) post(Type::PointerUp, s->rectTransform()->screenRect().center(), kStickFinger);
  pedalHeld_ = steerHeld_ = Ref<GameObject>();
  stickHeld_ = false;
}

}  // namespace cc
