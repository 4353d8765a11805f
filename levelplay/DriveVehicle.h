#pragma once
// The rider controller, on the rider character in use (with its animator and IkControll). It
// turns the guidance arrow above the rider toward the current target, reacts to the errand's
// trigger zones the rider stands in (counter, serving table, stowing point, get-in zone) by
// calling the hub's steps, and seats the rider in the vehicle: at once in a car by default, or
// through the animated mount sequence of a bike or the door sequence of a car.
//
// DriveVehicle.cpp holds the errand side, DriveVehicleBoarding.cpp the boarding sequences.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The referenced types are complete here: a component is copied with its template, and so are
// its references.
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/drive/Cameras.h"
#include "platform/drive/CharacterComponents.h"
#include "platform/drive/SeatRigs.h"
#include "platform/drive/VehicleDriver.h"
#include "platform/drive/VehiclePhysics.h"

enum class PlayerCarStatus { Idle = 0, OpenDoor = 1, inCar = 2, RollDoor = 3, Sit = 4, OutCar = 5, CloseDoor = 6 };
enum class PlayerBikeStatus { Idle = 0, GettingOn = 1, Sit = 2, GettingOff = 3 };

class DriveVehicle : public cc::Component {
 public:
  static inline cc::Ref<DriveVehicle> Ins;  // the scene's rider controller; set when created

  DriveVehicle();

  // --- errand ---
  cc::Ref<cc::GameObject> target;      // the guidance target; the rider itself when created
  cc::Ref<cc::GameObject> Arrow;       // the guidance arrow above the rider
  cc::Ref<cc::GameObject> Pizza;       // the delivery box: child 0 right grip, child 1 left grip
  cc::Ref<cc::GameObject> Shop_Pizza;  // the box served in the shop, grips as above

  // --- boarding ---
  cc::CharacterComponents characterComponents;  // the rider's on-foot parts
  bool Direct_sit_on_car = true;                // a car seats the rider at once
  PlayerCarStatus playerCarStatus = PlayerCarStatus::Idle;
  PlayerBikeStatus playerBikeStatus = PlayerBikeStatus::Idle;
  bool gettingOnCar = false, gettingOnBike = false;
  cc::Ref<cc::Animator> m_Animator;
  cc::Ref<cc::CarSeatRig> carComponents;
  cc::Ref<cc::BikeSeatRig> bikeComponents;
  cc::Ref<cc::VehicleDriver> m_AIVehicle;
  cc::Ref<cc::CarPhysics> m_VehicleControl;
  cc::Ref<cc::BikePhysics> m_BikeControl;
  cc::Ref<cc::GameObject> handleTrigger, door, sitPoint;

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onTriggerStay(cc::Collider& other) override;
  void onTriggerExit(cc::Collider& other) override;

  void setTarget(cc::GameObject* newTarget);  // sets the guidance target
  void ComponentsStatus(bool active);         // the on-foot parts on (walking) or off (riding)
  void childofhandle();                       // puts the rider on the current vehicle's get-in point
  // Seats the rider on the current vehicle now, as its boarding sequence would leave him, with
  // nothing of that sequence played; false (nothing done) when the vehicle has no seat rig.
  bool sitDownAtOnce();
  void Direct_Sit();        // a car, seated at once; every frame from then on
  void GetinCar();          // a car's door sequence, one step per frame
  void GetinBike();         // a bike's mount sequence, one step per frame
  void vehicle_controls();  // does nothing; kept for scene controls

  // Is the player asking to get in? In any control mode: key F (or the pad's north button)
  // held, or the kit's get-in request set. Getting off is getOffAsked(), below.
  static bool getInRequested();

  // Where the rider is with the vehicle, from the boarding sequences' own steps.
  enum class Boarding { OnFoot, GettingOn, Seated, GettingOff };
  Boarding boarding() const;

  // The seat's camera views again, at the player's camera distance, keeping the chosen view:
  // for a distance changed while seated.
  void applyCameraDistance();

 private:
  void getInZone(cc::GameObject& zone);  // the get-in zone step, every physics step inside it
  void reportBoarding();                 // tells the errand when the boarding has moved on
  Boarding reported_ = Boarding::OnFoot;
  // A seated rider's get-off: the get-in key counts only once it has been let go since sitting
  // down, so a player who keeps holding the key they got on with stays on.
  bool getOffAsked();
  bool getInKeyLetGo_ = false;
  void riderPostureFrom(const cc::SeatRigPoints& rig);  // hands, feet and head onto the rig's points
  void lookTowardANewTarget();                          // on foot, a far new target swings the view round toward it
  cc::GameObject* lookedToward_ = nullptr;              // the target the view last answered to
  void letGoOfTheVehicle();                             // off again: the posture lets go of the rig's points
  // Moves and turns the rider toward a point at the boarding rates; true once it is there.
  bool approach(const cc::GameObject& point);
  void restartAnimation();
  void keepRidingPose(bool car);  // seated: the animator stays in the riding state
  bool animationEnded() const;
  float animationTime() const;
  void keepHeadingOnly();
  void turnDoor(float yawDegrees);
  cc::ChaseCamera* chaseCamera() const;
  // The vehicle's camera views, from the first, as the rider sits down: once, so that the
  // player's choice of view holds while seated.
  void takeSeatView(const cc::CameraSetting& view);
  cc::CameraSetting seatView_;  // the vehicle's own views, before the player's distance
  bool hasSeatView_ = false;
  void followFromSeat();  // every seated frame: the chase camera on the vehicle, the orbit camera off
  cc::OrbitCamera* orbitCamera() const;
};
