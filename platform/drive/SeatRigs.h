#pragma once
// The boarding points of a vehicle, laid out with it: where the rider gets in, where it sits,
// where its hands and feet go while riding, and the chase camera's setting for this vehicle.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/drive/Cameras.h"

namespace cc {

struct SeatRigPoints {
  Ref<GameObject> getInPoint;  // the get-in zone object (tagged "HandleTrigger")
  Ref<GameObject> seatPoint;
  Ref<GameObject> rightHand, leftHand, rightFoot, leftFoot;
  Ref<GameObject> lookAtTarget;
  bool useLookAt = false;
  CameraSetting cameraSetting;
  bool driving = true;  // the vehicle's own logic may run; cleared while mounting
};

class CarSeatRig : public Component {
 public:
  SeatRigPoints points;
  Ref<GameObject> door;  // turns about its vertical axis during the door sequence
};

class BikeSeatRig : public Component {
 public:
  SeatRigPoints points;
};

}  // namespace cc
