// The boarding sequences of the rider controller: seated at once in a car, the bike's mount
// sequence and the car's door sequence. Each runs one step per frame; a step that waits for the
// rider's animation ends when its normalized time reaches 1.
#include <cmath>

#include "levelplay/DriveVehicle.h"
#include "levelplay/GameManager.h"
#include "levelplay/RiderPosture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/drive/Cameras.h"
#include "platform/drive/SeatRigs.h"
#include "platform/drive/VehicleDriver.h"
#include "platform/drive/VehiclePhysics.h"
#include "state/Settings.h"

namespace {

constexpr float kMoveSpeed = 3.0f;    // units per second toward a boarding point
constexpr float kTurnSpeed = 250.0f;  // degrees per second toward its rotation
constexpr float kDoorSpeed = 180.0f;  // degrees per second of the car door
constexpr float kDoorOpenYaw = 45.0f;

// Goes at most maxStep along the straight line and returns exactly `to` once it is within reach,
// so it does not overshoot. At 60 frames a second approach() passes 3 / 60 = 0.05 m. The zero
// length test keeps the division below from dividing by zero.
glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
  const glm::vec3 d = to - from;
  const float len = glm::length(d);
  if (len <= maxStep || len == 0.0f) return to;
  return from + d / len * maxStep;
}

float angleDegrees(const glm::quat& a, const glm::quat& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped. The cap at 1
  // matters because rounding can push the product slightly above it, where acos gives NaN. A dot
  // product of 0.7071 gives 2 * 45 = 90 degrees.
  const float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
  return glm::degrees(2.0f * std::acos(dot));
}

glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  const float angle = angleDegrees(from, to);
  if (angle <= maxDegrees || angle == 0.0f) return to;
  // The share of the whole angle allowed in this step: with 90 degrees to go and 250 / 60 = 4.17
  // degrees a frame, slerp gets about 0.046.
  return glm::slerp(from, to, maxDegrees / angle);
}

void play(const cc::Ref<cc::AudioSource>& sound) {
  if (sound) sound->play();
}

}  // namespace

// Looked up on each call, and nullptr when there is no hub, no main camera or no such component on
// it, so callers test the result.
cc::ChaseCamera* DriveVehicle::chaseCamera() const {
  GameManager* gm = GameManager::Ins.get();
  return gm && gm->Maincamera ? gm->Maincamera->getComponent<cc::ChaseCamera>() : nullptr;
}

cc::OrbitCamera* DriveVehicle::orbitCamera() const {
  GameManager* gm = GameManager::Ins.get();
  return gm && gm->Maincamera ? gm->Maincamera->getComponent<cc::OrbitCamera>() : nullptr;
}

// Moves and turns at the same time in world space, and the slower of the two decides when it is
// done: 1.5 m and 90 degrees take 0.5 s and 0.36 s, so it reports true after about 0.5 s. It must
// be called every frame until then.
bool DriveVehicle::approach(const cc::GameObject& point) {
  cc::Transform& me = transform();
  const cc::Transform& to = point.transform();
  const float dt = cc::Time::deltaTime();
  me.setPosition(moveTowards(me.position(), to.position(), kMoveSpeed * dt));
  me.setRotation(rotateTowards(me.rotation(), to.rotation(), kTurnSpeed * dt));
  // Tolerances rather than equality, as the pose is read back through the parent. The angle needs
  // the looser one: a dot product one float step below 1 already reads as about 0.04 degrees.
  return glm::length(me.position() - to.position()) <= 1e-4f && angleDegrees(me.rotation(), to.rotation()) <= 0.05f;
}

// Replays the current state from time 0, so that the next step of a sequence waits for a full run
// rather than seeing the finished time of the step before.
void DriveVehicle::restartAnimation() {
  if (m_Animator) m_Animator->play(m_Animator->currentStateName(0), 0, 0.0f);
}

void DriveVehicle::keepRidingPose(bool car) {
  // Switched on again with the vehicle (a ramp course seats the rider before the vehicle is
  // shown), the animator starts over standing; in the seat he rides, at the pose's end.
  cc::Animator* anim = m_Animator.get();
  const char* state = car ? "Drive Car" : "Drive Bike";
  if (!anim || anim->isName(state)) return;
  // The same values that the sequences set when the rider reaches the seat: 4 for a car, 2 for a
  // bike.
  anim->setFloat(car ? "CarStatus" : "BikeStatus", car ? 4.0f : 2.0f);
  anim->setBool(car ? "DriveCar" : "DriveBike", true);
  // Normalized time 1 is what animationEnded() waits for, so restoring the pose does not hold back
  // a request to get off.
  anim->play(state, 0, 1.0f);
}

bool DriveVehicle::animationEnded() const { return animationTime() >= 1.0f; }

// Without an animator the time reads as 1, so steps that wait for an animation pass at once
// instead of waiting forever.
float DriveVehicle::animationTime() const { return m_Animator ? m_Animator->normalizedTime(0) : 1.0f; }

// Stands the rider upright after a leaning or tilted vehicle: pitch and roll are dropped and the
// yaw stays, so (10, 90, 5) becomes (0, 90, 0).
void DriveVehicle::keepHeadingOnly() {
  glm::vec3 euler = transform().eulerAngles();
  transform().setEulerAngles({0.0f, euler.y, 0.0f});
}

// One frame's share of the swing, 3 degrees at 60 frames a second, so callers repeat it while the
// door should move. The yaw is local, which keeps the door right whichever way the vehicle faces.
void DriveVehicle::turnDoor(float yawDegrees) {
  if (!door) return;
  cc::Transform& t = door->transform();
  t.setLocalRotation(
      rotateTowards(t.localRotation(), cc::eulerToQuat({0.0f, yawDegrees, 0.0f}), kDoorSpeed * cc::Time::deltaTime()));
}

// Sets only the points to hold; switching the posture on is left to the callers. A rig without
// useLookAt leaves the earlier look target in place.
void DriveVehicle::riderPostureFrom(const cc::SeatRigPoints& rig) {
  RiderPosture* ik = gameObject().getComponent<RiderPosture>();
  if (!ik) return;
  ik->setHands(rig.rightHand, rig.leftHand);
  ik->setFeet(rig.rightFoot, rig.leftFoot);
  if (rig.useLookAt) ik->setLookAt(rig.lookAtTarget);
}

void DriveVehicle::letGoOfTheVehicle() {
  // Seated, the hands and feet were held to the bars and pedals; standing again they are free.
  if (RiderPosture* ik = gameObject().getComponent<RiderPosture>()) ik->setEnabled(false);
}

void DriveVehicle::takeSeatView(const cc::CameraSetting& view) {
  seatView_ = view;
  hasSeatView_ = true;
  // Reset before applyCameraDistance(), which reads the current view to choose the distance,
  // height and angle.
  if (cc::ChaseCamera* chase = chaseCamera()) chase->currentView = 0;
  applyCameraDistance();
}

void DriveVehicle::applyCameraDistance() {
  cc::ChaseCamera* chase = chaseCamera();
  if (!chase || !hasSeatView_) return;
  // Height goes with distance, so a view further out still looks down past the rider at the
  // same angle; the chase camera's own wall test pulls any of them in where the room is short.
  const float scale = settings::cameraDistance();
  // Starts again from the unscaled views on every call, so the scale does not pile up: 4 m at 1.5
  // gives 6 m each time, not 9 m on the second call.
  chase->views = seatView_.views;
  for (cc::ChaseView& v : chase->views) {
    v.distance *= scale;
    v.height *= scale;
  }
  const int n = static_cast<int>(chase->views.size());
  if (chase->currentView >= n) chase->currentView = 0;
  // View 0 takes the distance, height and angle of the setting itself, which still need scaling
  // below. The later views take their own entry, already scaled in the loop above.
  if (n > 0 && chase->currentView > 0) {
    const cc::ChaseView& v = chase->views[static_cast<std::size_t>(chase->currentView)];
    chase->distance = v.distance;
    chase->height = v.height;
    chase->angle = v.angle;
  } else {
    chase->distance = seatView_.distance * scale;
    chase->height = seatView_.height * scale;
    chase->angle = seatView_.angle;
  }
}

void DriveVehicle::followFromSeat() {
  // The orbit camera goes off first, so that the two cameras on the same object do not both steer
  // the view.
  if (cc::OrbitCamera* orbit = orbitCamera()) orbit->setEnabled(false);
  if (cc::ChaseCamera* chase = chaseCamera()) {
    if (handleTrigger) chase->target = &handleTrigger->transform().root().gameObject();
    chase->setEnabled(true);
  }
}

void DriveVehicle::Direct_Sit() {
  cc::CarSeatRig* rig = carComponents.get();
  if (!rig || !sitPoint) return;
  if (rig->points.getInPoint) rig->points.getInPoint->setActive(false);
  if (auto* ik = gameObject().getComponent<RiderPosture>()) ik->setEnabled(true);
  if (m_Animator) m_Animator->setFloat("CarStatus", 5);
  // Sitting down takes the car's first view, as the door and the mount sequences do; the views
  // are set again every frame, the current one only once, so "View" keeps what it chose.
  if (playerCarStatus != PlayerCarStatus::Sit) takeSeatView(rig->points.cameraSetting);
  if (cc::ChaseCamera* chase = chaseCamera()) chase->views = rig->points.cameraSetting.views;
  if (m_AIVehicle) m_AIVehicle->vehicleStatus = cc::VehicleStatus::Player;
  transform().setParent(&sitPoint->transform(), true);
  // The result is not used: the rider already counts as seated from the first frame, while he
  // glides the rest of the way to the seat over the next ones.
  approach(*sitPoint);
  ComponentsStatus(false);
  followFromSeat();
  if (m_Animator) {
    m_Animator->setFloat("CarStatus", 4);
    m_Animator->setBool("DriveCar", true);
    m_Animator->play("Drive Car", 0, 0.0f);
  }
  playerCarStatus = PlayerCarStatus::Sit;
  if (GameManager* gm = GameManager::Ins.get()) gm->Driver = rig->points.seatPoint;
  riderPostureFrom(rig->points);
}

bool DriveVehicle::sitDownAtOnce() {
  GameManager* gm = GameManager::Ins.get();
  if (!gm || gm->Vehicle_index < 0 || gm->Vehicle_index >= static_cast<int>(gm->Vehicle.size())) return false;
  cc::GameObject* vehicle = gm->Vehicle[static_cast<std::size_t>(gm->Vehicle_index)].Vehicle.get();
  if (!vehicle) return false;
  const cc::SeatRigPoints* points = nullptr;
  if (auto* car = vehicle->getComponent<cc::CarSeatRig>()) {
    carComponents = car;
    m_VehicleControl = vehicle->getComponent<cc::CarPhysics>();
    door = car->door;
    points = &car->points;
    gettingOnCar = true;
    // Set to Sit straight away, so that Direct_Sit() does not take the seat view a second time and
    // GetinCar() carries on from its seated step.
    playerCarStatus = PlayerCarStatus::Sit;
  } else if (auto* bike = vehicle->getComponent<cc::BikeSeatRig>()) {
    bikeComponents = bike;
    m_BikeControl = vehicle->getComponent<cc::BikePhysics>();
    points = &bike->points;
    gettingOnBike = true;
    playerBikeStatus = PlayerBikeStatus::Sit;
  }
  // Both points are dereferenced below. The flags and statuses raised above are taken back first,
  // so a false return leaves the rider on foot and free to board by the usual way.
  if (!points || !points->seatPoint || !points->getInPoint) {
    gettingOnCar = gettingOnBike = false;
    playerCarStatus = PlayerCarStatus::Idle;
    playerBikeStatus = PlayerBikeStatus::Idle;
    return false;
  }
  m_AIVehicle = vehicle->getComponent<cc::VehicleDriver>();
  handleTrigger = points->getInPoint;
  sitPoint = points->seatPoint;
  points->getInPoint->setActive(false);
  if (gettingOnBike) bikeComponents->points.driving = false;
  ComponentsStatus(false);
  transform().setParent(&sitPoint->transform(), true);
  // Put on the seat in one go, where the sequences glide there with approach().
  transform().setPositionAndRotation(sitPoint->transform().position(), sitPoint->transform().rotation());
  if (cc::Animator* anim = m_Animator.get()) {
    // Where the mount or the door sequence ends: the riding state from its start.
    const bool car = gettingOnCar;
    anim->setFloat(car ? "CarStatus" : "BikeStatus", car ? 4.0f : 2.0f);
    anim->setBool(car ? "DriveCar" : "DriveBike", true);
    anim->play(car ? "Drive Car" : "Drive Bike", 0, 0.0f);
  }
  takeSeatView(points->cameraSetting);
  // A get-in key already held at this moment has to be let go before it can ask to get off.
  getInKeyLetGo_ = false;
  followFromSeat();
  if (m_AIVehicle) m_AIVehicle->vehicleStatus = cc::VehicleStatus::Player;
  riderPostureFrom(*points);
  if (auto* ik = gameObject().getComponent<RiderPosture>()) ik->setEnabled(true);
  gm->Driver = points->seatPoint;
  // With reported_ still at OnFoot, the next onUpdate() reports Seated directly, with no
  // BoardingBegan before it.
  return true;
}

// Goes round Idle, GettingOn, Sit, GettingOff and back to Idle, one case per frame. Each change of
// step restarts the animation, so the time that the next step reads on the following frame belongs
// to its own run.
void DriveVehicle::GetinBike() {
  cc::BikeSeatRig* rig = bikeComponents.get();
  if (!rig || !sitPoint || !handleTrigger) return;
  cc::Animator* anim = m_Animator.get();
  switch (playerBikeStatus) {
    case PlayerBikeStatus::Idle:
      // Parented to the seat before he is on it, so a vehicle that rolls during the approach takes
      // him along. The on-foot parts go off next, or they would work against approach().
      transform().setParent(&sitPoint->transform(), true);
      ComponentsStatus(false);
      if (approach(*handleTrigger)) {
        restartAnimation();
        if (anim) {
          anim->setFloat("BikeStatus", 1);
          anim->setBool("DriveBike", true);
          anim->play("Drive Bike");
        }
        playerBikeStatus = PlayerBikeStatus::GettingOn;
      }
      break;
    case PlayerBikeStatus::GettingOn:
      if (rig->points.getInPoint) rig->points.getInPoint->setActive(false);
      rig->points.driving = false;
      // He stays at the get-in point for the first 40% of the mount and then moves to the seat.
      // The end of the animation closes the step, whether or not he has arrived.
      if (animationTime() >= 0.4f) approach(*sitPoint);
      if (animationEnded()) {
        if (anim) anim->setFloat("BikeStatus", 2);
        restartAnimation();
        takeSeatView(rig->points.cameraSetting);
        playerBikeStatus = PlayerBikeStatus::Sit;
        getInKeyLetGo_ = false;
      }
      break;
    case PlayerBikeStatus::Sit: {
      keepRidingPose(false);
      followFromSeat();
      if (m_AIVehicle) m_AIVehicle->vehicleStatus = cc::VehicleStatus::Player;
      // Tested in this order, a release of the key is noticed only once the riding animation has
      // ended; letting go earlier and pressing again does not count as a request.
      if (animationEnded() && getOffAsked()) {
        if (anim) anim->setFloat("BikeStatus", 3);
        restartAnimation();
        // Has to follow the line that sets Player, which runs on every seated frame. The
        // getting-off step does not write the status again, so EmptyOn stands.
        if (m_AIVehicle) m_AIVehicle->vehicleStatus = cc::VehicleStatus::EmptyOn;
        playerBikeStatus = PlayerBikeStatus::GettingOff;
      }
      riderPostureFrom(rig->points);
      if (auto* ik = gameObject().getComponent<RiderPosture>()) ik->setEnabled(true);
      if (GameManager* gm = GameManager::Ins.get()) gm->Driver = rig->points.seatPoint;
      break;
    }
    case PlayerBikeStatus::GettingOff:
      if (cc::OrbitCamera* orbit = orbitCamera()) orbit->setEnabled(true);
      if (cc::ChaseCamera* chase = chaseCamera()) chase->setEnabled(false);
      if (animationTime() >= 0.4f) {
        approach(*handleTrigger);
        if (anim) anim->setBool("DriveBike", false);
      }
      // The dismount is cut at 80% of the animation, leaving the stretch from 40% to 80% for the
      // way back to the get-in point.
      if (animationTime() > 0.8f) {
        // With the flag down, onUpdate() stops calling this sequence and boarding() gives OnFoot.
        // The rider leaves the seat's hierarchy before his body becomes dynamic again, and is set
        // upright last.
        gettingOnBike = false;
        transform().setParent(nullptr, true);
        ComponentsStatus(true);
        letGoOfTheVehicle();
        keepHeadingOnly();
        playerBikeStatus = PlayerBikeStatus::Idle;
      }
      break;
  }
}

void DriveVehicle::GetinCar() {
  cc::CarSeatRig* rig = carComponents.get();
  if (!rig || !sitPoint || !handleTrigger) return;
  cc::Animator* anim = m_Animator.get();
  cc::CarPhysics* car = m_VehicleControl.get();
  const float t = animationTime();
  switch (playerCarStatus) {
    case PlayerCarStatus::Idle:
      transform().setParent(&sitPoint->transform(), true);
      ComponentsStatus(false);
      if (approach(*handleTrigger)) {
        restartAnimation();
        if (anim) {
          anim->setFloat("CarStatus", 1);
          anim->setBool("DriveCar", true);
          anim->play("Drive Car");
        }
        if (car) play(car->doorOpenSound);
        playerCarStatus = PlayerCarStatus::OpenDoor;
      }
      break;
    case PlayerCarStatus::OpenDoor:
      if (t > 0.6f) turnDoor(kDoorOpenYaw);
      if (animationEnded()) {
        if (anim) anim->setFloat("CarStatus", 2);
        restartAnimation();
        playerCarStatus = PlayerCarStatus::inCar;
      }
      break;
    case PlayerCarStatus::inCar:
      rig->points.driving = false;
      if (t <= 0.3f) {
        // His parent is the seat, so the identity rotation (w = 1) lines him up with it. He turns
        // on the spot for the first 30% of the animation and only then slides in.
        transform().setLocalRotation(
            rotateTowards(transform().localRotation(), glm::quat(1, 0, 0, 0), kTurnSpeed * cc::Time::deltaTime()));
      } else {
        approach(*sitPoint);
      }
      if (animationEnded()) {
        if (anim) anim->setFloat("CarStatus", 3);
        restartAnimation();
        playerCarStatus = PlayerCarStatus::RollDoor;
      }
      break;
    case PlayerCarStatus::RollDoor:
      if (t > 0.5f) turnDoor(0.0f);
      if (animationEnded()) {
        if (anim) anim->setFloat("CarStatus", 4);
        restartAnimation();
        if (car) play(car->doorCloseSound);
        takeSeatView(rig->points.cameraSetting);
        playerCarStatus = PlayerCarStatus::Sit;
        getInKeyLetGo_ = false;
      }
      break;
    case PlayerCarStatus::Sit:
      keepRidingPose(true);
      followFromSeat();
      if (m_AIVehicle) m_AIVehicle->vehicleStatus = cc::VehicleStatus::Player;
      if (animationEnded() && getOffAsked()) {
        if (anim) anim->setFloat("CarStatus", 5);
        restartAnimation();
        if (m_AIVehicle) m_AIVehicle->vehicleStatus = cc::VehicleStatus::EmptyOn;
        if (car) play(car->doorOpenSound);
        playerCarStatus = PlayerCarStatus::OutCar;
      }
      break;
    case PlayerCarStatus::OutCar:
      // The door has just this window to open. The full swing needs 0.25 s, so it completes only
      // if the animation lasts at least 0.25 / 0.2 = 1.25 s.
      if (t >= 0.1f && t <= 0.3f) turnDoor(kDoorOpenYaw);
      if (t > 0.3f) approach(*handleTrigger);
      if (animationEnded()) {
        if (anim) anim->setFloat("CarStatus", 6);
        restartAnimation();
        playerCarStatus = PlayerCarStatus::CloseDoor;
      }
      break;
    case PlayerCarStatus::CloseDoor:
      if (cc::OrbitCamera* orbit = orbitCamera()) orbit->setEnabled(true);
      if (cc::ChaseCamera* chase = chaseCamera()) chase->setEnabled(false);
      if (t > 0.2f) {
        turnDoor(0.0f);
        if (anim) anim->setBool("DriveCar", false);
      }
      // Ends the sequence halfway through the animation. The door stops turning here as well,
      // because no further step is run, so its closing has to fit between 20% and 50%.
      if (t > 0.5f) {
        gettingOnCar = false;
        transform().setParent(nullptr, true);
        ComponentsStatus(true);
        letGoOfTheVehicle();
        if (car) play(car->doorCloseSound);
        keepHeadingOnly();
        playerCarStatus = PlayerCarStatus::Idle;
      }
      break;
  }
}
