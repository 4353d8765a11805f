#include "platform/drive/DrivingControls.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/drive/InputState.h"
#include "platform/drive/VehicleDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace cc {

namespace {
// Class-wide, like the request itself: one player, one pair of hands.
struct RequestState {
  bool request = false;
  bool outRequest = false;  // cleared by getOut(), not by the start of a level
  double lastAccepted = -std::numeric_limits<double>::infinity();
  bool keyHeld = false;
  DrivingControls* instance = nullptr;
  float dpi = 96.0f;
  int preferredMode = DrivingControls::Touch;
};
RequestState& shared() {
  static RequestState s;
  return s;
}

bool mayAccept(float interval) {
  const double now = Time::time();
  double& last = shared().lastAccepted;
  // Game time starts again with each engine; an acceptance "in the future" belongs to an old run.
  if (last > now) last = -std::numeric_limits<double>::infinity();
  if (now - last < static_cast<double>(interval)) return false;
  last = now;
  return true;
}
bool held(const Ref<GameObject>& control) {
  GameObject* go = control.get();
  if (!go || !go->activeInHierarchy()) return false;
  Selectable* s = go->getComponent<Selectable>();
  return s && s->isActiveAndEnabled() && s->isPressed();
}

bool pressShown(const Ref<Button>& button) {
  Button* b = button.get();
  return b && b->isShown() && b->press();
}

// The pause key works while the game is paused, when the controls' own layer is hidden and gets
// no updates; so it is read at the input step of every frame instead. When the resume button is
// on the screen the key resumes, as tapping it would; otherwise it pauses. Esc backs out of the
// open town map first: pausing over it would bring the map back on resume.
class PauseKey : public EngineSystem {
 public:
  void processInput() override {
    const InputState& in = InputState::current();
    const bool escape = escapeEdge_(in.held(Key::Escape));
    const bool pauseKey = pauseEdge_(in.held(Key::P) || in.held(PadButton::Start));
    DrivingControls* c = DrivingControls::instance();
    if (!(escape || pauseKey) || !c) return;
    if (escape && pressShown(c->closeMapButton)) return;
    if (pressShown(c->resumeButton) || pressShown(c->pauseButton)) return;
    // Neither button is up: the game has hidden its controls for a moment (a hand-over, a
    // result) and pauses if it can.
    if (c->pauseWithoutButton) c->pauseWithoutButton();
  }

 private:
  PressEdge escapeEdge_, pauseEdge_;
};

}  // namespace

float DrivingControls::minTouchPixels(float dotsPerInch) {
  constexpr float kCentimetres = 2.0f;
  return std::max(dotsPerInch, 1.0f) * kCentimetres / 2.54f;
}

void DrivingControls::setDisplayDpi(float dotsPerInch) {
  if (dotsPerInch > 0) shared().dpi = dotsPerInch;
}
float DrivingControls::displayDpi() { return shared().dpi; }

void DrivingControls::setPreferredMode(int mode) {
  if (mode == Keyboard || mode == Touch || mode == Gamepad) shared().preferredMode = mode;
}
int DrivingControls::preferredMode() { return shared().preferredMode; }

void DrivingControls::keepTouchControlsLargeEnough() {
  const float least = minTouchPixels(displayDpi());
  auto grow = [least](GameObject* go) {
    if (!go || !go->activeInHierarchy()) return;
    RectTransform* r = go->getComponent<RectTransform>();
    if (!r || r->anchorMin != r->anchorMax) return;  // stretched with its parent: left as laid out
    const Rect onScreen = r->screenRect();
    const float side = std::min(onScreen.width(), onScreen.height());
    if (side <= 0 || side >= least) return;
    r->sizeDelta *= least / side;
  };
  for (const Ref<GameObject>* c :
       {&carThrottle, &carBrake, &bikeThrottle, &bikeBrake, &steerLeft, &steerRight, &getInButton, &getOutButton})
    grow(c->get());
  for (const Ref<Button>* b : {&hornButton, &pauseButton})
    if (Button* button = b->get()) grow(&button->gameObject());
}

DrivingControls::DrivingControls() : controlMode(preferredMode()), seenDevice_(InputState::current().lastDevice()) {
  expose("accelForward", &DrivingControls::accelForward);
  expose("accelBack", &DrivingControls::accelBack);
  expose("steer", &DrivingControls::steer);
  expose("getIn", &DrivingControls::getIn);
  expose("getOut", &DrivingControls::getOut);
}

void DrivingControls::accelForward(float v) { forward_ = std::clamp(v, 0.0f, 1.0f); }
void DrivingControls::accelBack(float v) { back_ = std::clamp(v, 0.0f, 1.0f); }
void DrivingControls::steer(float v) {
  steer_ = std::clamp(v, -1.0f, 1.0f);
  easingSteer_ = false;
  onOffSteer_ = false;
}

void DrivingControls::getIn() {
  if (!mayAccept(requestInterval)) return;
  shared().request = true;
  shared().outRequest = false;
}

void DrivingControls::getOut() {
  if (!mayAccept(requestInterval)) return;
  shared().request = false;
  shared().outRequest = true;
}

bool DrivingControls::getInRequest() { return shared().request; }
bool DrivingControls::getOutRequest() { return shared().outRequest; }

void DrivingControls::resetRequest() {
  shared().request = false;
  shared().outRequest = false;
  shared().lastAccepted = -std::numeric_limits<double>::infinity();
}

DrivingControls* DrivingControls::instance() { return shared().instance; }

bool DrivingControls::getInKeyHeld() {
  const InputState& in = InputState::current();
  return shared().keyHeld || in.held(Key::F) || in.held(PadButton::North);
}
void DrivingControls::setGetInKeyHeld(bool held) { shared().keyHeld = held; }

void DrivingControls::onCreate() {
  // A new play scene starts with no request left over from the last one.
  resetRequest();
  shared().instance = this;
  if (!engine().system<PauseKey>()) engine().addSystem<PauseKey>();
}

void DrivingControls::onStart() {
  auto wire = [this](const Ref<GameObject>& object, void (DrivingControls::*op)()) {
    GameObject* go = object.get();
    Button* b = go ? go->getComponent<Button>() : nullptr;
    if (!b) return;
    Ref<DrivingControls> self(this);
    b->onClick.addListener([self, op] {
      InputState::current().used(InputDevice::Touch);  // the touch controls' own way in and out
      if (DrivingControls* c = self.get()) (c->*op)();
    });
  };
  wire(getInButton, &DrivingControls::getIn);
  wire(getOutButton, &DrivingControls::getOut);
}

bool DrivingControls::heldOnScreen() const {
  for (const Ref<GameObject>* c : {&carThrottle, &carBrake, &bikeThrottle, &bikeBrake, &steerLeft, &steerRight})
    if (held(*c)) return true;
  return false;
}

DrivingControls::Devices DrivingControls::readDevices() const {
  const InputState& in = InputState::current();
  // Every device at once: a player may reach for the mouse, a finger or a pad at any moment.
  auto key = [&](Key a, Key b) { return in.held(a) || in.held(b) ? 1.0f : 0.0f; };
  Devices d;
  d.forward = std::max(key(Key::W, Key::Up), held(carThrottle) || held(bikeThrottle) ? 1.0f : 0.0f);
  d.back = std::max(key(Key::S, Key::Down), held(carBrake) || held(bikeBrake) ? 1.0f : 0.0f);
  d.onOffSteer = std::clamp(key(Key::D, Key::Right) - key(Key::A, Key::Left) + (held(steerRight) ? 1.0f : 0.0f) -
                                (held(steerLeft) ? 1.0f : 0.0f),
                            -1.0f, 1.0f);
  d.forward = std::max(d.forward, in.axis(PadAxis::TriggerRight));
  d.back = std::max(d.back, in.axis(PadAxis::TriggerLeft));
  d.steer = std::clamp(d.onOffSteer + in.axis(PadAxis::LeftX), -1.0f, 1.0f);
  return d;
}

void DrivingControls::onUpdate() {
  // Driving by the on-screen pedals and steering makes the hints the touch controls'; a click on
  // a menu button (Start, Pause, Map) does not, as a mouse in a keyboard game is no touch screen.
  if (heldOnScreen()) InputState::current().used(InputDevice::Touch);
  const InputState& in = InputState::current();
  if (in.lastDevice() != seenDevice_) {
    seenDevice_ = in.lastDevice();
    controlMode = static_cast<int>(seenDevice_);
  }
  if (controlMode == Touch) keepTouchControlsLargeEnough();
  const Devices now = readDevices();
  if (now.forward != last_.forward) accelForward(now.forward);
  if (now.back != last_.back) accelBack(now.back);
  if (now.steer != last_.steer) {
    if (now.onOffSteer != last_.onOffSteer || (easingSteer_ && now.onOffSteer != 0)) {
      steerGoal_ = now.steer;
      easingSteer_ = true;
      onOffSteer_ = true;
    } else {
      steer(now.steer);  // the stick alone
    }
  }
  last_ = now;

  if (mapKey_(in.held(Key::M) || in.held(PadButton::Back)) && !pressShown(closeMapButton)) pressShown(mapButton);
  if (routeKey_(in.held(Key::R) || in.held(PadButton::RightShoulder))) pressShown(routeButton);

  if (hornKey_(in.held(Key::H) || in.held(PadButton::West))) {
    if (Button* b = hornButton.get(); b && b->press()) {
    } else {
      for (VehicleDriver* v : engine().findObjectsOfType<VehicleDriver>())
        if (v->vehicleStatus == VehicleStatus::Player) v->horn();
    }
  }
}

float DrivingControls::easeOnOffSteer(float current, float goal, float rise, float fall, float dt) {
  // Away from straight at the rise rate; back toward it at the fall rate, and a press the other
  // way first comes back to straight.
  const bool outward = goal * current >= 0 && std::abs(goal) > std::abs(current);
  const float rate = outward ? dt / std::max(rise, dt) : dt / std::max(fall, dt);
  if (goal * current < 0) goal = 0;
  return std::abs(goal - current) <= rate ? goal : current + std::copysign(rate, goal - current);
}

void DrivingControls::onFixedUpdate() {
  if (!easingSteer_) return;
  steer_ = easeOnOffSteer(steer_, steerGoal_, keySteerRise, keySteerFall, Time::fixedDeltaTime);
  if (steer_ == steerGoal_) easingSteer_ = false;
}

void DrivingControls::onDestroy() {
  if (shared().instance == this) shared().instance = nullptr;
}

}  // namespace cc
