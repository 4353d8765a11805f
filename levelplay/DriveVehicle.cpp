/*
 * Steers the rider through the errand: each frame it aims the arrow, turns the view to a new
 * target and runs one step of the boarding sequence in progress. Trigger callbacks feed it: the
 * get-in zone picks the vehicle and raises gettingOnCar or gettingOnBike, and these flags choose
 * the sequence that onUpdate() runs until the sequence clears them. The errand learns of progress
 * through reportBoarding(), which compares the state derived from flags and statuses with the one
 * last reported.
 */
#include "levelplay/DriveVehicle.h"

#include "levelplay/ArrowLook.h"
#include "levelplay/Bodies.h"
#include "levelplay/CollisionChecker.h"
#include "levelplay/Doorway.h"
#include "levelplay/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/drive/Cameras.h"
#include "platform/drive/DrivingControls.h"
#include "platform/drive/SeatRigs.h"
#include "platform/drive/VehicleDriver.h"
#include "platform/drive/VehiclePhysics.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

// invoke() finds a method by the string registered here; onStart() relies on this for
// "childofhandle".
DriveVehicle::DriveVehicle() {
  expose("childofhandle", &DriveVehicle::childofhandle);
  expose("ComponentsStatus", &DriveVehicle::ComponentsStatus);
  expose("vehicle_controls", &DriveVehicle::vehicle_controls);
}

void DriveVehicle::onCreate() {
  Ins = this;
  // The rider stands in as his own target until the hub sets one. lookTowardANewTarget() records
  // this first target without turning the view, so the first real target can already swing it.
  target = &gameObject();
}

void DriveVehicle::onStart() {
  if (Pizza) Pizza->setActive(false);
  if (Shop_Pizza) Shop_Pizza->setActive(false);
  // Fetched before the ramp course branch, because sitDownAtOnce() puts this animator into the
  // riding state.
  m_Animator = gameObject().getComponent<cc::Animator>();
  if (!GameManager::isRampsMode()) return;
  // A ramp course starts in the vehicle: seated from the first frame, rather than seen walking
  // up and mounting before the count. The hub still asks the kit to get in half a second on.
  GameManager* gm = GameManager::Ins.get();
  if (gm && gm->Vehicle_index >= 0 && gm->Vehicle_index < static_cast<int>(gm->Vehicle.size())) {
    if (cc::GameObject* zone = gm->Vehicle[static_cast<std::size_t>(gm->Vehicle_index)].HandleTrigger.get()) {
      zone->setActive(true);
      cc::Log::line(zone->name());
    }
  }
  if (Arrow) Arrow->setActive(false);
  if (!sitDownAtOnce()) invoke("childofhandle", 0.5f);  // no seat to take: board as usual
}

void DriveVehicle::onUpdate() {
  if (Arrow && target) ArrowLook::point(*Arrow, Doorway::wayTo(transform().position(), target->transform().position()));
  lookTowardANewTarget();
  if (gettingOnCar) {
    if (Direct_sit_on_car)
      Direct_Sit();
    else
      GetinCar();
  } else if (gettingOnBike) {
    GetinBike();
  }
  // Comes after the boarding step, so a status changed in this frame is reported in this frame.
  reportBoarding();
}

// The statuses count only while their flag is raised. The order of the tests matters: what is
// neither seated nor getting off but has a flag up is still getting on. For example, gettingOnCar
// with RollDoor passes the first two tests and gives GettingOn.
DriveVehicle::Boarding DriveVehicle::boarding() const {
  if ((gettingOnBike && playerBikeStatus == PlayerBikeStatus::Sit) ||
      (gettingOnCar && playerCarStatus == PlayerCarStatus::Sit))
    return Boarding::Seated;
  if ((gettingOnBike && playerBikeStatus == PlayerBikeStatus::GettingOff) ||
      (gettingOnCar && (playerCarStatus == PlayerCarStatus::OutCar || playerCarStatus == PlayerCarStatus::CloseDoor)))
    return Boarding::GettingOff;
  if (gettingOnBike || gettingOnCar) return Boarding::GettingOn;
  return Boarding::OnFoot;
}

void DriveVehicle::reportBoarding() {
  const Boarding now = boarding();
  // The errand gets one event per change, although this runs every frame and again from
  // getInZone().
  if (now == reported_) return;
  reported_ = now;
  GameManager* gm = GameManager::Ins.get();
  if (!gm) return;
  switch (now) {
    case Boarding::OnFoot: gm->advanceErrand(Errand::Event::OnFoot); break;
    case Boarding::GettingOn: gm->advanceErrand(Errand::Event::BoardingBegan); break;
    case Boarding::Seated: gm->advanceErrand(Errand::Event::Seated); break;
    case Boarding::GettingOff: gm->advanceErrand(Errand::Event::GettingOffBegan); break;
  }
}

void DriveVehicle::onTriggerStay(cc::Collider& other) {
  cc::GameObject& zone = other.gameObject();
  GameManager* gm = GameManager::Ins.get();
  if (zone.compareTag("HandleTrigger")) {
    getInZone(zone);
  } else if (zone.compareTag("ToBox")) {
    // This callback repeats on every physics step inside the zone, so the zone is switched off
    // before the hub is called, and the errand step is not run again on the next one.
    zone.setActive(false);
    if (gm) gm->PizzaInVehicle();
    if (Pizza) Pizza->setActive(false);
  } else if (zone.compareTag("ToChair")) {
    zone.setActive(false);
    if (gm) gm->ToChair();
  } else if (zone.compareTag("ToSnack")) {
    zone.setActive(false);
    if (gm) gm->ToSnack();
  }
}

void DriveVehicle::onTriggerExit(cc::Collider& other) {
  if (!other.gameObject().compareTag("HandleTrigger")) return;
  if (cc::DrivingControls* c = cc::DrivingControls::instance())
    if (c->getInButton) c->getInButton->setActive(false);
  if (GameManager* gm = GameManager::Ins.get()) gm->advanceErrand(Errand::Event::LeftGetInZone);
}

void DriveVehicle::setTarget(cc::GameObject* newTarget) { target = newTarget; }

void DriveVehicle::lookTowardANewTarget() {
  // Taking the pizza at the counter, the rider faces the counter and the way out lies behind:
  // the view swings round to look that way, so walking on (W, the stick pushed up) walks out.
  constexpr float kFarEnough = 6.0f;  // metres; nearer targets are a step or two off the view
  cc::GameObject* now = target.get();
  if (now == lookedToward_) return;
  const bool first = lookedToward_ == nullptr;
  // Recorded before the tests below, so a target that is too near, or that is set during boarding,
  // is not answered later when the rider has walked away or got off.
  lookedToward_ = now;
  if (first || !now || now == &gameObject() || gettingOnBike || gettingOnCar) return;
  glm::vec3 to = now->transform().position() - transform().position();
  // Distance over the ground: a target 5 m away and 10 m up still counts as near.
  to.y = 0;
  if (glm::length(to) < kFarEnough) return;
  if (cc::OrbitCamera* orbit = orbitCamera(); orbit && orbit->isActiveAndEnabled())
    orbit->turnToward(Doorway::wayTo(transform().position(), now->transform().position()));
}

void DriveVehicle::vehicle_controls() {}

void DriveVehicle::ComponentsStatus(bool active) {
  const cc::CharacterComponents& parts = characterComponents;
  if (parts.input) parts.input->setEnabled(active);
  if (parts.motor) parts.motor->setEnabled(active);
  if (parts.obstacle) parts.obstacle->setEnabled(active);
  // The body is kinematic while riding, so that physics does not pull the rider away from the seat
  // he is parented to; walking makes it dynamic again.
  if (parts.rigidbody) parts.rigidbody->setKinematic(!active);
  if (parts.collider) parts.collider->setEnabled(active);
}

void DriveVehicle::childofhandle() {
  GameManager* gm = GameManager::Ins.get();
  if (!gm || gm->Vehicle_index < 0 || gm->Vehicle_index >= static_cast<int>(gm->Vehicle.size())) return;
  cc::GameObject* vehicle = gm->Vehicle[static_cast<std::size_t>(gm->Vehicle_index)].Vehicle.get();
  if (!vehicle) return;
  cc::GameObject* point = nullptr;
  if (auto* car = vehicle->getComponent<cc::CarSeatRig>())
    point = car->points.getInPoint.get();
  else if (auto* bike = vehicle->getComponent<cc::BikeSeatRig>())
    point = bike->points.getInPoint.get();
  // Moves the rider without turning him. A vehicle with neither seat rig, or with no get-in point,
  // leaves him where he is.
  if (point) bodies::placePosition(gameObject(), point->transform().position());
}

// Every control works in every control mode: the key held, or the request of the on-screen
// button (or the level's own getIn() on a ramp course). A get-off on the screen is a getOut()
// since the last getIn(), so a rider who got on by the key is not put off by a request that was
// never made.
bool DriveVehicle::getInRequested() {
  return cc::DrivingControls::getInKeyHeld() || cc::DrivingControls::getInRequest();
}

bool DriveVehicle::getOffAsked() {
  const bool held = cc::DrivingControls::getInKeyHeld();
  // Trace of a key held since boarding: held, not yet let go, gives false; released sets the
  // latch; the next press gives true. The on-screen request does not go through the latch.
  if (!held) getInKeyLetGo_ = true;
  return (getInKeyLetGo_ && held) || cc::DrivingControls::getOutRequest();
}

// Runs from onTriggerStay(), so the button and the arrows are set again on every physics step, and
// a request is picked up on whichever step it arrives.
void DriveVehicle::getInZone(cc::GameObject& zone) {
  cc::DrivingControls* controls = cc::DrivingControls::instance();
  auto showButton = [controls](bool on) {
    if (controls && controls->getInButton) controls->getInButton->setActive(on);
  };
  showButton(true);
  GameManager* gm = GameManager::Ins.get();
  if (gm) gm->riderInGetInZone();
  if (Arrow) Arrow->setActive(false);
  if (getInRequested()) {
    // The zone is a part of the vehicle, while the seat rig, driver and physics components are
    // looked up on the root of its hierarchy.
    cc::GameObject& root = zone.transform().root().gameObject();
    if (auto* car = root.getComponent<cc::CarSeatRig>()) {
      carComponents = car;
      m_AIVehicle = root.getComponent<cc::VehicleDriver>();
      m_VehicleControl = root.getComponent<cc::CarPhysics>();
      door = car->door;
      handleTrigger = car->points.getInPoint;
      sitPoint = car->points.seatPoint;
      gettingOnCar = true;
      // One flag is dropped as the other is raised, because onUpdate() tests the car first and a
      // stale car flag would hide the bike's sequence.
      gettingOnBike = false;
      showButton(false);
    } else if (auto* bike = root.getComponent<cc::BikeSeatRig>()) {
      bikeComponents = bike;
      m_AIVehicle = root.getComponent<cc::VehicleDriver>();
      m_BikeControl = root.getComponent<cc::BikePhysics>();
      handleTrigger = bike->points.getInPoint;
      sitPoint = bike->points.seatPoint;
      gettingOnBike = true;
      gettingOnCar = false;
      showButton(false);
    }
    // Reported here rather than left to the next onUpdate(), so the errand hears that boarding
    // began right after riderInGetInZone().
    reportBoarding();
  }
  if (!gm) return;
  if (gm->Vehicle_index < 0 || gm->Vehicle_index >= static_cast<int>(gm->Vehicle.size())) return;
  if (cc::GameObject* vehicle = gm->Vehicle[static_cast<std::size_t>(gm->Vehicle_index)].Vehicle.get()) {
    if (auto* checker = vehicle->getComponent<CollisionChecker>()) {
      // The rider's own arrow went off above; from here the vehicle's arrow takes over, except on
      // a ramp course, where the next line hides it again.
      if (checker->arrow) checker->arrow->setActive(true);
      if (GameManager::isRampsMode() && checker->arrow) checker->arrow->setActive(false);
    }
  }
}
