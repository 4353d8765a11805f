#pragma once
// Every scene of the game, registered with its build position.
#include "platform/core/Engine.h"

namespace scenes {

// Registers "Splash" (0), "MainMenu" (1), "LevelSelection" (2), "Loading" (3),
// "MainScene" (4) and "Customization" (5).
void registerAll(cc::Engine& engine);

}  // namespace scenes
