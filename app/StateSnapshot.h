#pragma once
// The state of a run as a player would describe it, written as JSON when the run ends
// (--state FILE): the scene, the frame, the pause, the level and its result, the rider, the
// customers, the clock, the balances, whether the camera sees the rider, and every text and
// button on the screen. Keys that do not apply to the scene are null.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace cc {
class Engine;
}

namespace app {

nlohmann::json stateSnapshot(cc::Engine& engine);
// Writes the snapshot to a file, replacing it whole; false, with the reason in error, if not.
bool writeStateSnapshot(cc::Engine& engine, const std::filesystem::path& file, std::string& error);

}  // namespace app
