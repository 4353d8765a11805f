#pragma once
// The menu loading screen ("Splash", the first scene): greetings while a bar fills, then the
// main menu.
#include "platform/core/Engine.h"

namespace scenes {

// Builds "Splash" with the greetings of LevelSelectData::current().
void layoutSplash(cc::Engine& engine);

}  // namespace scenes
