#pragma once
// The showroom's pictures, painted in code: a side view of every vehicle for the direct-pick
// thumbnails, and the lock and browse-arrow symbols.
#include <memory>

#include "platform/render/Sprite.h"
#include "showroom/VehicleFile.h"

// The vehicle from the side in its factory colour, facing right; named after the vehicle.
std::shared_ptr<cc::Sprite> vehicleThumbnail(const VehicleEntry& vehicle);

struct ShowroomIcons {
  std::shared_ptr<cc::Sprite> lock, previous, next;
};
const ShowroomIcons& showroomIcons();  // painted once per run
