#pragma once
// The pictures of a vehicle's custom finish, painted in code: the base texture (the pattern's
// own colours) and the paint mask (white where the paint colour shows, black where the base
// texture does). Box faces map the whole picture, so a vertical stripe of the mask runs along
// the roof and bonnet and a horizontal band along the sides.
#include <memory>
#include <string>

#include "platform/render/Texture.h"
#include "showroom/VehicleFile.h"

struct FinishTextures {
  std::shared_ptr<cc::Texture> base;
  std::shared_ptr<cc::Texture> mask;
};

// Both pictures of the finish, named after the vehicle ("<name> finish", "<name> mask").
FinishTextures paintFinish(const VehicleFinish& finish, const std::string& vehicleName);
