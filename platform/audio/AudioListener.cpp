/*
 * Holds one process-wide volume, kept finite and within 0..1 by its setter.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace cc {
namespace {
float g_volume = 1.0f;
}

float AudioListener::volume() { return g_volume; }

void AudioListener::setVolume(float v) { g_volume = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace cc
