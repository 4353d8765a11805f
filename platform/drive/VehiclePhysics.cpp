#include "platform/drive/VehiclePhysics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/drive/DrivingControls.h"
#include "platform/drive/VehicleDriver.h"
#include "platform/drive/VehicleRig.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace cc {

namespace {

// Full engine force up to 80 % of the limit, fading to none at it.
float taper(float speed, float limit) {
  if (limit <= 0) return 0.0f;
  return std::clamp((limit - speed) / (0.2f * limit), 0.0f, 1.0f);
}

constexpr float kCoastBrake = 0.15f;  // of maxBrakeForce, rolling with no pedal pressed
constexpr float kHoldBrake = 0.5f;    // below kHoldSpeed with no pedal: stand still
constexpr float kHoldSpeed = 1.0f;
constexpr float kReverseForce = 0.6f;  // of maxEngineForce
constexpr float kMostScrub = 6.0f;     // m/s2 a turn asked too tight takes off the speed
constexpr float kScrubPerPull = 0.4f;  // of the sideways pull asked beyond the tyres'

// Pitch in the air: the body eases toward the direction of its flight, which itself bends down
// under gravity, so a vehicle lands on its wheels whatever the pedals did at the lip of a ramp.
// Without it a pedal let go just as the wheels leave (a key is only down or up) braked the rear
// wheel there and sent a bike over its nose.
constexpr float kPathFollowRate = 2.0f;  // 1/s: how fast a pitch away from the flight path closes
constexpr float kPitchEase = 0.1f;       // of the difference to that rate, per physics step
constexpr float kFlightSpeed = 2.0f;     // m/s forward, below which there is no flight to follow

void keepToFlightPath(btRigidBody& chassis, const glm::vec3& fwd, const glm::vec3& right) {
  const glm::vec3 vel = fromBullet(chassis.getLinearVelocity());
  glm::vec3 flat = fwd;
  flat.y = 0.0f;
  if (glm::length(flat) < 1e-3f) return;
  flat = glm::normalize(flat);
  const float ahead = glm::dot(vel, flat);
  if (ahead < kFlightSpeed) return;
  const float bodyPitch = std::asin(std::clamp(fwd.y, -1.0f, 1.0f));  // nose up positive
  const float pathPitch = std::atan2(vel.y, ahead);
  // The path's own turn, nose down, and the closing of the body's pitch toward it; a positive
  // turn about the right axis lowers the nose.
  const float pathTurn = 9.81f * ahead / glm::dot(vel, vel);
  const float wanted = pathTurn + kPathFollowRate * (bodyPitch - pathPitch);
  glm::vec3 w = fromBullet(chassis.getAngularVelocity());
  const float current = glm::dot(w, right);
  w += right * ((wanted - current) * kPitchEase);
  chassis.setAngularVelocity(toBullet(w));
}

}  // namespace

WheeledVehicle::WheeledVehicle(const VehicleTuning& t, int wheels) : tuning(t), wheels_(wheels) {}

WheeledVehicle::WheeledVehicle(const WheeledVehicle& other)
    : Component(other),
      tuning(other.tuning),
      reverseSpeedKmh(other.reverseSpeedKmh),
      rideHeight(other.rideHeight),
      suspensionTravel(other.suspensionTravel),
      centerOfMassHeight(other.centerOfMassHeight),
      grip(other.grip),
      steerRateDegrees(other.steerRateDegrees),
      steerFadeKmh(other.steerFadeKmh),
      onOffTurnPull(other.onOffTurnPull),
      yawGrip(other.yawGrip),
      sideGrip(other.sideGrip),
      maxTurnPull(other.maxTurnPull),
      wheels_(other.wheels_) {}

WheeledVehicle::~WheeledVehicle() = default;

float WheeledVehicle::speedKmh() const { return speed_ * 3.6f; }

float WheeledVehicle::steerLock(float speed) const {
  const float fade = std::max(steerFadeKmh / 3.6f, 0.1f);
  return tuning.maxSteerDegrees * (1.0f - 0.5f * std::clamp(std::abs(speed) / fade, 0.0f, 1.0f));
}

float WheeledVehicle::onOffSteerLock(float speed) const {
  const float v2 = speed * speed;
  const float lock = steerLock(speed);
  if (onOffTurnPull <= 0 || v2 < 1e-4f) return lock;
  return std::min(lock, glm::degrees(std::atan(onOffTurnPull * std::max(tuning.wheelBase, 0.1f) / v2)));
}

bool WheeledVehicle::grounded() const { return rig_ && rig_->anyContact(); }

glm::vec3 WheeledVehicle::wheelMount(int i) const {
  const float z = (i < wheels_ / 2 ? 0.5f : -0.5f) * tuning.wheelBase;
  if (wheels_ == 2) return {0.0f, rideHeight, z};
  const float x = (i % 2 == 0 ? -0.5f : 0.5f) * tuning.trackWidth;
  return {x, rideHeight, z};
}

void WheeledVehicle::onEnable() {
  physics_ = engine().system<PhysicsWorld>();
  body_ = gameObject().getComponent<Rigidbody>();
  driver_ = gameObject().getComponent<VehicleDriver>();
  if (Rigidbody* rb = body_.get()) {
    rb->setMass(tuning.mass);
    if (rb->centerOfMass() != glm::vec3(0, centerOfMassHeight, 0)) rb->setCenterOfMass({0, centerOfMassHeight, 0});
  } else {
    Log::warn("vehicle " + gameObject().name() + " has no Rigidbody: it will not move");
  }
}

void WheeledVehicle::onDisable() { release(); }

void WheeledVehicle::release() {
  rig_.reset();
  speed_ = 0;
}

DriveCommand WheeledVehicle::readDriver() {
  VehicleDriver* d = driver_.get();
  if (!d) return DriveCommand{.brake = true};
  switch (d->vehicleStatus) {
    case VehicleStatus::Player: {
      DrivingControls* c = d->controls ? d->controls.get() : DrivingControls::instance();
      if (!c) return {};
      if (c->holdVehicle) return DriveCommand{.steer = c->steerInput(), .brake = true, .onOff = c->steerIsOnOff()};
      return {c->forwardInput(), c->backInput(), c->steerInput(), false, c->steerIsOnOff()};
    }
    case VehicleStatus::AI:
      return {std::clamp(d->aiThrottle, 0.0f, 1.0f), std::clamp(-d->aiThrottle, 0.0f, 1.0f),
              std::clamp(d->aiSteer, -1.0f, 1.0f), d->aiBrake};
    case VehicleStatus::EmptyOn: return {};
    case VehicleStatus::EmptyOff: return DriveCommand{.brake = true, .parked = true};
  }
  return DriveCommand{.brake = true};
}

void WheeledVehicle::onFixedUpdate() {
  Rigidbody* rb = body_.get();
  if (!physics_) physics_ = engine().system<PhysicsWorld>();
  PhysicsWorld* physics = physics_;
  if (!rb || !physics || !rb->isActiveAndEnabled() || rb->isKinematic()) return release();
  btRigidBody* chassis = rb->bulletBody();
  btDiscreteDynamicsWorld* world = physics->dynamicsWorld();
  if (!chassis || !world) return release();

  if (!rig_ || !rig_->isFor(*world, *chassis)) {
    drive_detail::RigSpec setup;
    setup.wheelRadius = tuning.wheelRadius;
    setup.restLength = suspensionTravel;
    setup.stiffness = wheels_ == 2 ? 55.0f : 40.0f;
    setup.frictionSlip = grip;
    setup.rollInfluence = wheels_ == 2 ? 0.0f : 0.05f;
    const glm::vec3 com(0, centerOfMassHeight, 0);
    for (int i = 0; i < wheels_; ++i) setup.wheels.push_back({wheelMount(i) - com, i < wheels_ / 2});
    rig_ = std::make_unique<drive_detail::VehicleRig>(*physics, gameObject(), *chassis, setup);
    chassis->setSleepingThresholds(0.05f, 0.05f);
  }

  const float dt = Time::fixedDeltaTime;
  command_ = readDriver();
  const btMatrix3x3& basis = chassis->getWorldTransform().getBasis();
  const glm::vec3 fwd = fromBullet(basis.getColumn(2));
  const glm::vec3 up = fromBullet(basis.getColumn(1));
  const float v = glm::dot(fromBullet(chassis->getLinearVelocity()), fwd);
  speed_ = v;

  // Steering eases toward the input, and gives less lock at speed.
  const float top = tuning.topSpeedKmh / 3.6f;
  const float wanted = command_.steer * (command_.onOff ? onOffSteerLock(v) : steerLock(v));
  // Back toward straight three times as fast as away from it: a let-go key or stick ends the turn.
  const bool returning = std::abs(wanted) < std::abs(steer_) || wanted * steer_ < 0;
  const float rate = steerRateDegrees * dt * (returning ? 3.0f : 1.0f);
  steer_ += std::clamp(wanted - steer_, -rate, rate);

  float engineForce = 0, brake = 0;
  const DriveCommand& c = command_;
  if (c.brake) {
    brake = tuning.maxBrakeForce;
  } else if (c.forward > 0 && c.back == 0) {
    if (v < -kHoldSpeed * 0.5f)
      brake = tuning.maxBrakeForce * c.forward;
    else
      engineForce = tuning.maxEngineForce * c.forward * taper(v, top);
  } else if (c.back > 0) {
    // The brake pedal wins over a throttle still held: it brakes while rolling on and then backs
    // away (from a wall driven into, a finger still on the throttle), never holds the vehicle.
    if (v > kHoldSpeed * 0.5f)
      brake = tuning.maxBrakeForce * c.back;
    else
      engineForce = -tuning.maxEngineForce * kReverseForce * c.back * taper(-v, reverseSpeedKmh / 3.6f);
  } else {
    brake = tuning.maxBrakeForce * (std::abs(v) < kHoldSpeed ? kHoldBrake : kCoastBrake);
  }

  // Steering held for a tighter turn than the tyres take at this speed (a full key, a stick at
  // its lock) scrubs speed, and the engine gives way, until the turn fits: a corner taken with
  // the steering held is one a street has room for, not a sweep across the pavement.
  scrub_ = 0;
  if (v > kHoldSpeed) {
    const float asked = std::abs(c.steer) * steerLock(v);
    const float askedPull = v * v * std::tan(glm::radians(asked)) / std::max(tuning.wheelBase, 0.1f);
    const float excess = std::max(0.0f, askedPull - (c.onOff ? onOffTurnPull : maxTurnPull));
    if (excess > 0) {
      if (engineForce > 0) engineForce *= 1.0f - excess / askedPull;
      scrub_ = std::min(kMostScrub, excess * kScrubPerPull);
    }
  }

  btRaycastVehicle& vehicle = rig_->vehicle();
  const int n = rig_->wheelCount();
  for (int i = 0; i < n; ++i) {
    vehicle.applyEngineForce(engineForce / static_cast<float>(n), i);
    vehicle.setBrake(brake, i);
    vehicle.setSteeringValue(rig_->front(i) ? glm::radians(steer_) : 0.0f, i);
  }

  // Roll: how far the body must turn about its forward axis to stand upright.
  const bool frozen = rb->constraints() != RigidbodyConstraints::None;
  const glm::vec3 worldUp(0, 1, 0);
  glm::vec3 uprightGoal = worldUp - glm::dot(worldUp, fwd) * fwd;
  if (!frozen && glm::length(uprightGoal) > 0.2f) {
    uprightGoal = glm::normalize(uprightGoal);
    const float rollError = std::atan2(glm::dot(glm::cross(up, uprightGoal), fwd), glm::dot(up, uprightGoal));
    glm::vec3 w = fromBullet(chassis->getAngularVelocity());
    const float current = glm::dot(w, fwd);
    const float next = rollRate(rollError, current, rig_->anyContact());
    if (next != current) chassis->setAngularVelocity(toBullet(w + fwd * (next - current)));
  }

  if (!frozen && !rig_->anyContact()) keepToFlightPath(*chassis, fwd, fromBullet(basis.getColumn(0)));
  if (!frozen && rig_->anyContact()) holdToTheTurn(*chassis, fwd, up);
  // Brakes alone let a parked bike pivot on its wheels when the rider walks into its back on the
  // way to the stowing point; parked, it is on its stand and stays as it was left.
  if (!frozen && c.parked && rig_->anyContact() && std::abs(v) < kHoldSpeed)
    standStill(*chassis, fwd, up);
  else
    standing_ = false;

  if (c.forward > 0 || c.back > 0 || c.steer != 0) chassis->activate();
  afterStep(dt);
}

void WheeledVehicle::holdToTheTurn(btRigidBody& chassis, const glm::vec3& fwd, const glm::vec3& up) const {
  if (up.y < 0.7f) return;  // on its side against something: no wheels to turn on
  glm::vec3 vel = fromBullet(chassis.getLinearVelocity());
  const float v = glm::dot(vel, fwd);
  // The yaw rate of a wheel that rolls where it points, held within the pull the tyres take.
  float yaw = v * std::tan(glm::radians(steer_)) / std::max(tuning.wheelBase, 0.1f);
  if (std::abs(v) > 0.5f) yaw = std::clamp(yaw, -maxTurnPull / std::abs(v), maxTurnPull / std::abs(v));
  glm::vec3 w = fromBullet(chassis.getAngularVelocity());
  const float current = glm::dot(w, up);
  w += up * ((yaw - current) * yawGrip);
  chassis.setAngularVelocity(toBullet(w));
  // The slide is turned into the way the vehicle points, not braked away: a turn keeps its speed.
  const glm::vec3 side = glm::normalize(glm::cross(up, fwd));
  const float across = glm::dot(vel, side), along = glm::dot(vel, fwd);
  const float kept = across * (1.0f - sideGrip);
  float ahead = std::copysign(std::sqrt(std::max(0.0f, along * along + across * across - kept * kept)), along);
  if (ahead > 0) ahead = std::max(0.0f, ahead - scrub_ * Time::fixedDeltaTime);
  vel += side * (kept - across) + fwd * (ahead - along);
  chassis.setLinearVelocity(toBullet(vel));
}

void WheeledVehicle::standStill(btRigidBody& chassis, const glm::vec3& fwd, const glm::vec3& up) {
  const glm::vec3 at = fromBullet(chassis.getCenterOfMassPosition());
  glm::vec3 flat(fwd.x, 0.0f, fwd.z);
  if (glm::length(flat) < 1e-3f) return;
  flat = glm::normalize(flat);
  if (!standing_) {
    standing_ = true;
    standAt_ = at;
    standFwd_ = flat;
  }
  // Back to where it came to rest within the step, as a stand and the brakes would
  // hold it: no turn about the vertical, no slide over the ground; the springs keep their bounce.
  const float dt = Time::fixedDeltaTime;
  const float yawOff = std::atan2(glm::dot(glm::cross(standFwd_, flat), glm::vec3(0, 1, 0)), glm::dot(standFwd_, flat));
  glm::vec3 w = fromBullet(chassis.getAngularVelocity());
  w -= up * glm::dot(w, up);
  w -= glm::vec3(0, 1, 0) * (yawOff / dt);
  chassis.setAngularVelocity(toBullet(w));
  const glm::vec3 vel = fromBullet(chassis.getLinearVelocity());
  const glm::vec3 back = (standAt_ - at) / dt;
  chassis.setLinearVelocity(toBullet(glm::vec3(back.x, vel.y, back.z)));
}

float CarPhysics::rollRate(float rollError, float currentRate, bool onGround) const {
  // On the ground the springs and a low centre of mass do most of it; past a few degrees the
  // roll is pulled back firmly so a kerb or a hard turn cannot tip the car. In the air it rights
  // itself slowly, to land on its wheels after a ramp.
  constexpr float kFree = 0.06f;  // radians
  if (onGround) {
    const float excess = std::copysign(std::max(0.0f, std::abs(rollError) - kFree), rollError);
    if (excess == 0.0f) return currentRate;
    return currentRate * 0.8f + excess * 10.0f;
  }
  return currentRate * 0.97f + rollError * 1.5f * Time::fixedDeltaTime * 10.0f;
}

float BikePhysics::rollRate(float rollError, float /*currentRate*/, bool /*onGround*/) const {
  // Held upright: close a third of any roll each step, never keep a roll rate of its own.
  return rollError / (3.0f * Time::fixedDeltaTime);
}

void BikePhysics::afterStep(float dt) {
  // The lean a rider would take for this turn at this speed: lateral acceleration over gravity.
  const float v = speedKmh() / 3.6f;
  const float curvature = std::tan(glm::radians(steerDegrees())) / std::max(tuning.wheelBase, 0.1f);
  const float wanted = std::clamp(glm::degrees(std::atan(v * v * curvature / 9.81f)), -maxLeanDegrees, maxLeanDegrees);
  lean += (wanted - lean) * (1.0f - std::exp(-8.0f * dt));
}

}  // namespace cc
