#pragma once
// The main menu ("MainMenu"): the menu and its panels, the profile, the privacy panel, the
// daily prizes and the house-ad placements.
#include "platform/core/Engine.h"

namespace scenes {

// Builds "MainMenu" with the addresses of frontend::StoreLinks::current() and the level counts
// of LevelSelectData::current().
void layoutMainMenu(cc::Engine& engine);

}  // namespace scenes
