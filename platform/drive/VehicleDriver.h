#pragma once
// Who drives a vehicle. Only a Player-driven vehicle takes the player's input (from
// DrivingControls); EmptyOff brakes to rest and stays there; EmptyOn stands with the engine on;
// AI is driven by road traffic or the autopilot through the same inputs.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace cc {

class AudioSource;

enum class VehicleStatus { EmptyOff = 0, EmptyOn = 1, AI = 2, Player = 3 };

class VehicleDriver : public Component {
 public:
  VehicleStatus vehicleStatus = VehicleStatus::EmptyOff;
  Ref<AudioSource> hornSound;  // optional

  // Inputs for AI drivers (traffic, autopilot); ignored unless vehicleStatus is AI.
  float aiThrottle = 0;  // -1 full reverse .. 1 full forward
  float aiSteer = 0;     // -1 left .. 1 right
  bool aiBrake = false;

  VehicleDriver() { expose("horn", &VehicleDriver::horn); }
  void horn();  // plays the horn sound, if any
};

}  // namespace cc
