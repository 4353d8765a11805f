#pragma once
// The physics of a car (Bullet's raycast vehicle, four wheels) and of a bike (two wheels, kept
// upright). They read their driver's VehicleDriver each physics step: the player's inputs from
// DrivingControls when the status is Player, the AI inputs when AI, full brake when EmptyOff.
//
// Both run entirely in physics steps (inputs are sampled, steering eased and forces applied per
// step), so the same inputs drive the same path whatever the frame rate. The vehicle's object
// needs a Rigidbody (the chassis) with its colliders; the body's centre of mass is set low here
// and the wheels hang from it. Without a PhysicsWorld in the engine the vehicle does nothing.
//
// Feel: a top speed near topSpeedKmh, an arcade grip, a low centre of mass, the roll held within
// a few degrees on the ground (no flipping on kerbs) and righted gently in the air. A bike is held
// exactly upright; its lean is only a value for drawing.
#include <glm/glm.hpp>
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/drive/VehicleDriver.h"
#include "platform/physics/Rigidbody.h"

class btRigidBody;

namespace cc {

class PhysicsWorld;

namespace drive_detail {
class VehicleRig;
}

struct VehicleTuning {
  float mass = 1200.0f;
  float maxEngineForce = 4200.0f;  // newtons at the driven wheels, all together
  float maxBrakeForce = 60.0f;     // per wheel: the largest rolling impulse it takes in one step, N·s
  float maxSteerDegrees = 32.0f;
  float topSpeedKmh = 60.0f;
  float wheelRadius = 0.36f;
  float wheelBase = 2.5f;   // front to rear axle
  float trackWidth = 1.6f;  // left to right wheel
};

// What a vehicle is asked to do in one physics step, whoever drives it.
struct DriveCommand {
  float forward = 0;    // 0..1
  float back = 0;       // 0..1: brake while rolling forward, reverse once (nearly) stopped
  float steer = 0;      // -1 left .. 1 right
  bool brake = false;   // hold every wheel
  bool onOff = false;   // steered by a key or button: full steering is a turn a driver can take
  bool parked = false;  // nobody aboard: it stands on its stand, in gear, where it was left
};

// The part cars and bikes share: the raycast vehicle on the object's Rigidbody.
class WheeledVehicle : public Component {
 public:
  VehicleTuning tuning;
  float reverseSpeedKmh = 20.0f;
  float rideHeight = 0.55f;          // wheel mounts above the object's origin (its ground point)
  float suspensionTravel = 0.3f;     // rest length of the springs
  float centerOfMassHeight = 0.35f;  // above the object's origin
  float grip = 3.0f;                 // tyre friction slip: lower slides sooner
  float steerRateDegrees = 160.0f;   // how fast the front wheel turns, per second
  // The lock halves from standstill to this speed and stays half above it. A fixed speed, not
  // the top speed, so a faster vehicle steers through a corner as a slower one does.
  float steerFadeKmh = 60.0f;
  // A key or a steering button is full or nothing: held at speed, it turns no tighter than this
  // sideways pull (m/s2), so a held key takes a bend rather than throwing the vehicle round.
  float onOffTurnPull = 13.0f;
  // On the ground the body turns at the rate its front wheel asks for and its sideways slide
  // dies away, at these shares per physics step: the turn a player steers is the turn taken,
  // and letting go of the steering ends it, instead of the body sliding and swinging on.
  float yawGrip = 0.35f, sideGrip = 0.25f;
  // The tightest sideways pull (m/s2) the wheels hold, whatever steers: a stick at full lock
  // at speed turns along this, not round on the spot.
  float maxTurnPull = 16.0f;

  WheeledVehicle(const WheeledVehicle& other);  // settings only
  ~WheeledVehicle() override;

  float speedKmh() const;                        // forward speed, negative when reversing
  float steerDegrees() const { return steer_; }  // current front-wheel angle, + right
  float steerLock(float speed) const;            // the largest front-wheel angle at speed (m/s, either way)
  float onOffSteerLock(float speed) const;       // the same, steered by a key or button
  bool grounded() const;                         // some wheel touches the ground
  int wheelCount() const { return wheels_; }
  glm::vec3 wheelMount(int i) const;  // where wheel i hangs, in the object's axes
  const DriveCommand& lastCommand() const { return command_; }

  void onEnable() override;
  void onDisable() override;
  void onFixedUpdate() override;

 protected:
  WheeledVehicle(const VehicleTuning& t, int wheels);
  // The roll rate (radians per second about the forward axis) this kind of vehicle sets for
  // the coming step, from its roll away from upright (radians, + rolled to the right), its
  // current roll rate and whether it is on the ground.
  virtual float rollRate(float rollError, float currentRate, bool onGround) const = 0;
  virtual void afterStep(float /*dt*/) {}

 private:
  DriveCommand readDriver();
  void release();
  void holdToTheTurn(btRigidBody& chassis, const glm::vec3& fwd, const glm::vec3& up) const;
  void standStill(btRigidBody& chassis, const glm::vec3& fwd, const glm::vec3& up);

  int wheels_;
  float steer_ = 0;
  float speed_ = 0;          // m/s, last step
  float scrub_ = 0;          // m/s2 the turn takes off the speed this step
  bool standing_ = false;    // parked and at rest: held where it came to rest
  glm::vec3 standAt_{0.0f};  // where (the body's centre) and which way it came to rest
  glm::vec3 standFwd_{0.0f};
  DriveCommand command_;
  std::unique_ptr<drive_detail::VehicleRig> rig_;
  Ref<Rigidbody> body_;
  Ref<VehicleDriver> driver_;
  PhysicsWorld* physics_ = nullptr;  // a system: lives as long as the engine
};

class CarPhysics : public WheeledVehicle {
 public:
  Ref<AudioSource> doorOpenSound;   // the first door sound of the boarding sequence
  Ref<AudioSource> doorCloseSound;  // the second

  CarPhysics() : WheeledVehicle(VehicleTuning{}, 4) {}

 protected:
  float rollRate(float rollError, float currentRate, bool onGround) const override;
};

class BikePhysics : public WheeledVehicle {
 public:
  float lean = 0;  // drawn lean angle, degrees, + to the right (the body itself stays upright)
  float maxLeanDegrees = 35.0f;

  BikePhysics()
      : WheeledVehicle(VehicleTuning{.mass = 220.0f,
                                     .maxEngineForce = 1500.0f,
                                     .maxBrakeForce = 22.44f,
                                     .maxSteerDegrees = 30.0f,
                                     .topSpeedKmh = 60.0f,
                                     .wheelRadius = 0.32f,
                                     .wheelBase = 1.4f,
                                     .trackWidth = 0.0f},
                       2) {
    rideHeight = 0.5f;
    centerOfMassHeight = 0.3f;
  }

 protected:
  float rollRate(float rollError, float currentRate, bool onGround) const override;
  void afterStep(float dt) override;
};

}  // namespace cc
