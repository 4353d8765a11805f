#pragma once
// The play screen's guide: one line at the bottom that always names what the player is to do
// now and the key or control for it, in the words of the controls the session shows (keyboard,
// touch or gamepad). It reads the step from the hub's errand state every frame, so it cannot
// fall behind the game:
//   to the counter · to the serving table · back to the counter · stow the pizza · to the get-in
//   zone · get in · getting on · getting off · drive to customer k of n · stop in the zone and wait · ride the
//   ramp course to the goal
// It also keeps the rest of the screen in step with what the player is doing:
//   - the message strip is hidden once the errand instruction on it has been carried out (or
//     when it has nothing to say); any other message (time up, water) stays;
//   - the on-foot controls show while the rider walks, the driving controls (and the chase
//     view's "View" button) once seated;
//   - a ramp course's instructions go once the level is over, for the result's panels.
// It sits on an object that is never hidden, so it keeps up while the controls are.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

class GameManager;
class DriveVehicle;

enum class PlayStep {
  None,           // nothing to do: a result, a failure, the hand-over
  ToCounter,      // walk into the shop to the counter
  ToTable,        // carry the served pizza to the table
  BackToCounter,  // back to the counter for the delivery pizza
  ToStow,         // carry the pizza to the back of the vehicle
  ToGetIn,        // walk to the get-in zone beside the vehicle
  GetIn,          // standing in the zone: ask to get in
  GettingOn,      // the mount or door sequence plays
  GettingOff,     // the rider gets off the vehicle or out of it
  Drive,          // drive to the current customer
  Park,           // standing in the customer's zone while the bar fills
  Ride,           // a ramp course, seated: ride to the goal
};

class PlayGuide : public cc::Component {
 public:
  // The name of the ground pad under a vehicle's get-in zone and stowing point, shown only
  // while that zone is the step at hand (a zone is otherwise invisible).
  static constexpr const char* kZonePad = "Zone pad";

  cc::Ref<cc::Text> hint;                   // the bottom line
  cc::Ref<cc::Text> closeMapHint;           // how to close the open town map, in the same words
  cc::Ref<cc::GameObject> footControls;     // the stick: shown while walking
  cc::Ref<cc::GameObject> drivingControls;  // steering and pedals: shown once seated

  // What the player is to do now: the errand's step, as the screen names it.
  static PlayStep stepOf(const GameManager& gm, const DriveVehicle* rider);
  // The line for a step; controlMode is the driving kit's (1 keyboard, 2 touch, 3 gamepad);
  // customer and customers count from 1. While the map buttons are up (mapsShown), a keyboard's
  // or a pad's line also names their keys.
  static std::string hintFor(PlayStep step, int controlMode, int customer, int customers, bool mapsShown = false);
  static std::string closeMapHintFor(int controlMode);

  void onLateUpdate() override;

 private:
  void keepMessageStripCurrent(const GameManager& gm, PlayStep step);
};
