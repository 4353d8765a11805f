#pragma once
// A person's hands on the devices, for a self-playing driver that must play as a person does:
// it takes what the autopilot wants each physics step and, a reaction time later, presses keys
// or puts fingers on the drawn controls by posting input events (InputEvents), which reach the
// game through the window's own event mapping. Nothing is set behind the devices' backs.
//
// Keys are down or up, never in between: steering, throttle and brake are full or nothing and
// walking goes one of eight ways. A steering key eases the turn in while held (DrivingControls),
// so part of a turn is steered in taps, as a person does: held until the turn feels about
// right, let go once it is past, pressed again. With touch, one finger holds the shown throttle or brake, a
// second a steering button, a third drags the on-foot stick (not so far that the rider runs),
// and the get-in button is tapped. Taps on other buttons (a panel's "Start" or "Next") wait
// the same reaction time.
#include <cstdint>
#include <deque>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/drive/Autopilot.h"
#include "platform/drive/DrivingControls.h"
#include "platform/drive/TouchStick.h"

namespace cc {

class PlayerHands : public Component {
 public:
  enum class Device { Keyboard, Touch };
  Device device = Device::Keyboard;
  float reactionSeconds = 0.3f;  // between seeing something and doing something about it
  // The longest a steering key or button stays down before it comes up for a moment, however
  // much turn is still wanted: a driver unsure of the wheel steers in taps. 0: as long as wanted.
  float longestSteerTap = 0.0f;
  Ref<DrivingControls> controls;  // empty: the scene's
  Ref<TouchStick> stick;          // the on-foot stick, for walking by touch

  void want(const Autopilot::Wants& w);  // what the autopilot wants now; done a reaction later
  void tap(const GameObject& button);    // taps the middle of a drawn button, a reaction later
  void letGo();                          // every key and finger up, now

  void onFixedUpdate() override;
  void onDisable() override;

 private:
  struct Pending {
    std::uint64_t due = 0;  // physics step it is done on
    bool isTap = false;
    Autopilot::Wants wants;
    Ref<GameObject> button;
  };
  void apply(const Autopilot::Wants& w);
  float steerTap(float wanted);                      // the steering key or button to hold this step: -1, 0 or 1
  bool steerMoving(const DrivingControls& c) const;  // does the held steering key turn the wheel?
  void keys(const Autopilot::Wants& w);
  void fingers(const Autopilot::Wants& w);
  void hold(int finger, const Ref<GameObject>& control, Ref<GameObject>& held);
  void tapNow(const GameObject& button);
  DrivingControls* theControls() const;
  std::uint64_t delaySteps() const;

  std::deque<Pending> pending_;
  std::set<std::string> keysDown_;
  Ref<GameObject> pedalHeld_, steerHeld_;
  bool stickHeld_ = false;
  double lastGetInTap_ = -1e9;
  std::uint64_t recheckAt_ = 0;  // the step from which a frozen input is looked at again
  float tapWay_ = 0;             // the steering key or button held: -1, 0 or 1
  int tapSteps_ = 0;             // physics steps since it was pressed or let go
  float feltSteer_ = 0;          // how far the hands feel the key has turned the wheel
  float shortfall_ = 0;          // the turn wanted less the turn felt, summed over the steps
  float shortWay_ = 0;           // the way the shortfall is counted for
};

}  // namespace cc
