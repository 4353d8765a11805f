#pragma once
// The choice of mode and level as the level-select screen leaves it for the play scene, for the
// code that opens a level without that screen (the command line, self-play).
#include <string_view>

namespace state {

// Stores the mode and the 1-based level as one batch of saves: the mode, "CurrentLevel" and
// "Complete".
void storeLevelChoice(std::string_view mode, int level);

}  // namespace state
