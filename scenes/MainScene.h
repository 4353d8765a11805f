#pragma once
// The play scene "MainScene": the town with its shop, the vehicles, the riders, every level's
// content (delivery levels and ramp courses, from levels.json) and the play screen, wired to
// the hub GameManager.
#include "platform/core/Engine.h"

struct LevelFile;

// Lays the play scene out from the installed level file (LevelFile::current()).
void layoutMainScene(cc::Engine& engine);
// Lays it out from the given level file.
void layoutMainSceneFrom(cc::Engine& engine, const LevelFile& file);
