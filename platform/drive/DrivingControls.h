#pragma once
// The driving layer of the play screen: the on-screen throttle, brake and steering buttons
// (cars and bikes have their own pedals), the get-in button, and the keyboard and gamepad.
//
// The three inputs (forward throttle, reverse throttle, steering) are the values the player's
// vehicle drives by. accelForward/accelBack/steer set them directly (the game zeroes them to
// freeze the vehicle, and the autopilot drives through them). The devices set them when they
// change: a key or pedal pressed or let go, a stick or trigger moved. A device that stays as it
// was leaves the inputs alone, so a freeze holds until the player presses again and the
// autopilot is not overridden by keys nobody touches.
//
// A key and an on-screen steering button are only on or off, so steering by them is eased: held,
// the steering grows to full over keySteerRise seconds; let go, it returns over keySteerFall (and
// a press the other way first returns, then grows again). A tap is a small correction, a hold a
// full turn. A stick's value is taken as it is. The easing runs in physics steps, so it is the
// same at any frame rate; accelForward/accelBack/steer end it.
//
// Every device works in every control mode; the mode only says which one the screen's hints are
// for:
//   keyboard: W/Up throttle, S/Down reverse and brake, A/D or Left/Right steer
//   on-screen: the pedal and steering buttons, while held (by the mouse or a finger)
//   gamepad: right trigger throttle, left trigger reverse, left stick steer
// F held (or the gamepad's north button) is the get-in/get-out key; H (west button) sounds the
// horn; M (back button) opens the town map and closes it again, R (right shoulder) shows or hides
// the route; Esc closes the open town map, else it pauses like P (start button), or resumes when
// paused.
//
// The get-in request is class-wide: getIn() sets it and getOut() clears it, each accepted only
// when 3 seconds of game time have passed since the last accepted one. The get-in button (when
// it has a Button) calls getIn(), the get-out button getOut(). The control mode follows the
// device the player last drove or walked by, starting from the session's choice (preferredMode):
// a key or the pad, or the touch controls (pedals, steering, the walk stick, get in); a tap on
// any other button (a panel's, pause, the maps) leaves it as it is.
//
// On a phone the touch controls are at least 2 cm across: in touch mode a control of the layer
// drawn smaller than that on the display is grown (about its pivot) to 2 cm.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/drive/InputState.h"
#include "platform/ui/Button.h"

namespace cc {

class DrivingControls : public Component {
 public:
  enum ControlMode { Keyboard = 1, Touch = 2, Gamepad = 3 };

  int controlMode = Touch;       // 1 keyboard, 2 touch, 3 gamepad: which hints to show
  Ref<GameObject> getInButton;   // shown by the game while the rider stands in a get-in zone
  Ref<GameObject> getOutButton;  // optional: a touch control that asks to get off
  float requestInterval = 3.0f;  // game seconds between accepted get-in/get-out requests
  float keySteerRise = 0.3f;     // seconds from straight to full steering, a key held
  float keySteerFall = 0.08f;    // seconds from full steering back to straight, the key let go
  // While set (a race start), the player's vehicle stands on its brakes whatever is pressed;
  // what is held when it is cleared drives at once.
  bool holdVehicle = false;

  // On-screen controls (objects carrying a Selectable, pressed while a pointer holds them down).
  // A hidden pedal counts as let go. Car and bike pedals may be the same objects.
  Ref<GameObject> carThrottle, carBrake, bikeThrottle, bikeBrake;
  Ref<GameObject> steerLeft, steerRight;
  // Buttons the horn, pause, map and route keys press, as a tap on them would. closeMapButton is
  // the open town map itself (a tap anywhere on it closes it): while it is shown the map key and
  // Esc press it instead.
  Ref<Button> hornButton, pauseButton, resumeButton;
  Ref<Button> mapButton, closeMapButton, routeButton;
  // The pause key while neither the pause nor the resume button is on the screen because the
  // game hid the controls for a moment of its own (a hand-over): the game pauses if it can.
  std::function<void()> pauseWithoutButton;

  DrivingControls();

  void accelForward(float v);  // forward throttle, 0..1
  void accelBack(float v);     // reverse throttle (and brake), 0..1
  void steer(float v);         // -1 left .. 1 right
  float forwardInput() const { return forward_; }
  float backInput() const { return back_; }
  float steerInput() const { return steer_; }
  // Does the steering come from a key or an on-screen button (held, or easing back after one)?
  bool steerIsOnOff() const { return onOffSteer_; }

  void getIn();                // sets the get-in request, unless one was accepted less than 3 s ago
  void getOut();               // clears it, on the same terms
  static bool getInRequest();  // the class-wide request
  // A get-off asked for on the screen: getOut() accepted since the last accepted getIn().
  static bool getOutRequest();
  static void resetRequest();          // a fresh level: no request, no recent acceptance
  static DrivingControls* instance();  // the scene's controls, if any

  // Is the get-in (or get-out) key held? True while F (or the gamepad's north button) is held,
  // or while setGetInKeyHeld(true) holds it for someone that is not a keyboard (the autopilot).
  static bool getInKeyHeld();
  static void setGetInKeyHeld(bool held);

  // One physics step of the easing of on/off steering: `current` toward `goal` (-1, 0 or 1),
  // growing over `rise` seconds and returning (or reversing, as far as straight) over `fall`.
  static float easeOnOffSteer(float current, float goal, float rise, float fall, float dt);

  // The smallest side, in pixels, of a touch control 2 cm across on a screen of this density.
  static float minTouchPixels(float dotsPerInch);
  // The display's density, set by the window (96 until it is): in touch mode every on-screen
  // control of the layer that is smaller than 2 cm on this display is grown to 2 cm.
  static void setDisplayDpi(float dotsPerInch);
  static float displayDpi();
  // The control mode a new play screen starts in (the command line's choice; touch until set).
  static void setPreferredMode(int mode);
  static int preferredMode();

  void onCreate() override;       // registers the instance; a new scene starts with no request
  void onStart() override;        // wires the get-in and get-out buttons
  void onUpdate() override;       // reads the devices (see above)
  void onFixedUpdate() override;  // eases the steering toward a key's or button's
  void onDestroy() override;

 private:
  struct Devices {
    float forward = 0, back = 0, steer = 0;
    float onOffSteer = 0;  // the keys' and the steering buttons' share of steer: -1, 0 or 1
  };
  Devices readDevices() const;
  bool heldOnScreen() const;  // a pedal or steering button is held down
  void keepTouchControlsLargeEnough();

  float forward_ = 0, back_ = 0, steer_ = 0;
  bool easingSteer_ = false;  // steer_ is on its way to steerGoal_, a key's or button's doing
  bool onOffSteer_ = false;   // steer_ was last set by a key or button
  float steerGoal_ = 0;
  Devices last_;  // what the devices said last frame
  PressEdge hornKey_, mapKey_, routeKey_;
  InputDevice seenDevice_ = InputDevice::Touch;  // the last device as of the last frame
};

}  // namespace cc
