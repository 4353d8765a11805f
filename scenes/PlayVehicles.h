#pragma once
// The play scene's vehicles, one for each entry of vehicles.json: what the town builds and what
// a test drives. A vehicle's origin is its ground point, +Z its front, +X its get-in side.
#include "levelplay/LevelRecords.h"
#include "platform/core/Engine.h"
#include "platform/drive/VehiclePhysics.h"
#include "showroom/VehicleFile.h"

namespace mainscene {

// Vehicle `number` of the file, standing at the origin and shown: body, driver, route-trigger
// checker, seat rig with its get-in zone and stowing point, the showroom's model in its stored
// paint, and the physics tuned from its rig and driving figures.
Vehicles buildPlayVehicle(cc::Engine& engine, const VehicleEntry& entry, int number);

// The physics settings a vehicle's rig and driving figures give.
void tuneVehicle(cc::WheeledVehicle& physics, const VehicleEntry& entry);

}  // namespace mainscene
