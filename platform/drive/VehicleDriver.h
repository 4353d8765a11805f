#pragma once
// Who drives a vehicle. Only a Player-driven vehicle takes the player's input (from
// DrivingControls); EmptyOff brakes to rest and stays there; EmptyOn stands with the engine on
// (no input: it rolls to a stop and holds); AI takes aiThrottle/aiSteer/aiBrake, set by whatever
// drives it. The autopilot drives a Player vehicle through DrivingControls, as a player would.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/drive/DrivingControls.h"

namespace cc {

enum class VehicleStatus { EmptyOff = 0, EmptyOn = 1, AI = 2, Player = 3 };

class VehicleDriver : public Component {
 public:
  VehicleStatus vehicleStatus = VehicleStatus::EmptyOff;
  Ref<AudioSource> hornSound;     // optional
  Ref<DrivingControls> controls;  // the player's controls; empty: the scene's DrivingControls

  // Inputs for AI drivers; ignored unless vehicleStatus is AI.
  float aiThrottle = 0;  // -1 full reverse .. 1 full forward
  float aiSteer = 0;     // -1 left .. 1 right
  bool aiBrake = false;

  VehicleDriver() { expose("horn", &VehicleDriver::horn); }
  void horn();  // plays the horn sound, if any (over itself if it is already sounding)
};

}  // namespace cc
