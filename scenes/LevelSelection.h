#pragma once
// The level-select screen ("LevelSelection"): a sideways list of the chosen mode's level
// icons, a way home and a progress reset.
#include "platform/core/Engine.h"

namespace scenes {

// Builds "LevelSelection" with the level counts and offset of LevelSelectData::current().
void layoutLevelSelection(cc::Engine& engine);

}  // namespace scenes
