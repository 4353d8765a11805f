#pragma once
// The physics of a car (Bullet's raycast vehicle, four wheels) and of a bike (two wheels, kept
// upright). They read their driver's VehicleDriver each physics step: the player's inputs from
// DrivingControls when the status is Player, the AI inputs when AI, full brake when EmptyOff.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace cc {

class AudioSource;

struct VehicleTuning {
  float mass = 1200.0f;
  float maxEngineForce = 4200.0f;  // newtons at the driven wheels
  float maxBrakeForce = 120.0f;
  float maxSteerDegrees = 32.0f;
  float topSpeedKmh = 60.0f;
  float wheelRadius = 0.36f;
  float wheelBase = 2.5f;   // front to rear axle
  float trackWidth = 1.6f;  // left to right wheel
};

class CarPhysics : public Component {
 public:
  VehicleTuning tuning;
  Ref<AudioSource> doorOpenSound;   // the first door sound of the boarding sequence
  Ref<AudioSource> doorCloseSound;  // the second
  float speedKmh() const;           // current forward speed
};

class BikePhysics : public Component {
 public:
  VehicleTuning tuning{.mass = 220.0f, .maxEngineForce = 1500.0f, .maxBrakeForce = 40.0f, .maxSteerDegrees = 30.0f,
                       .topSpeedKmh = 60.0f, .wheelRadius = 0.32f, .wheelBase = 1.4f, .trackWidth = 0.0f};
  float lean = 0;  // drawn lean angle, degrees (the body itself stays upright)
  float speedKmh() const;
};

}  // namespace cc
