#pragma once
// The driving layer of the play screen: the on-screen throttle, brake and steering buttons
// (cars and bikes have their own pedals), the get-in button, and the keyboard and gamepad.
//
// The three inputs (forward throttle, reverse throttle, steering) are the values the player's
// vehicle drives by. Each frame while the controls are active the keyboard, gamepad or touch
// buttons set them; accelForward/accelBack/steer set them directly (the game zeroes them to
// freeze the vehicle, and the autopilot drives through them).
//
// The get-in request is class-wide: getIn() sets it and getOut() clears it, each accepted only
// when 3 seconds of game time have passed since the last accepted one.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace cc {

class GameObject;

class DrivingControls : public Component {
 public:
  enum ControlMode { Keyboard = 1, Touch = 2 };

  int controlMode = Touch;             // 1 keyboard, 2 touch
  Ref<GameObject> getInButton;         // shown by the game while the rider stands in a get-in zone
  float requestInterval = 3.0f;        // game seconds between accepted get-in/get-out requests

  DrivingControls();

  void accelForward(float v);  // forward throttle, 0..1
  void accelBack(float v);     // reverse throttle (and brake), 0..1
  void steer(float v);         // -1 left .. 1 right
  float forwardInput() const { return forward_; }
  float backInput() const { return back_; }
  float steerInput() const { return steer_; }

  void getIn();   // sets the get-in request, unless one was accepted less than 3 s ago
  void getOut();  // clears it, on the same terms
  static bool getInRequest();          // the class-wide request
  static void resetRequest();          // a fresh level: no request, no recent acceptance
  static DrivingControls* instance();  // the scene's controls, if any

  // Is the get-in (or get-out) key held? True while F is held in keyboard mode.
  static bool getInKeyHeld();
  static void setGetInKeyHeld(bool held);  // fed by the input layer (keyboard F, gamepad)

  void onCreate() override;
  void onDestroy() override;

 private:
  float forward_ = 0, back_ = 0, steer_ = 0;
};

}  // namespace cc
