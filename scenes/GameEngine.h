#pragma once
// The systems every game scene expects of its engine, written once for the executable, the
// tests and the benchmarks that run real scenes.
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"

namespace scenes {

// Adds physics, the UI's event system, animation, audio (on sound, or silent when null) and
// what scenes carry to the next one, in the order their frame steps run. A system that must see the frame's input before the UI
// does (the executable's input pump) is added before this; scenes are registered after it
// (registerAll, or a test's own layout).
void addGameSystems(cc::Engine& engine, std::unique_ptr<cc::AudioBackend> sound = nullptr);

}  // namespace scenes
