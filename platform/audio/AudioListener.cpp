/*
 * Holds two process-wide volume levels, both starting at full, for sources to multiply in.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace cc {
namespace {
float g_volume = 1.0f;
float g_effects = 1.0f;

// Tested first because clamp lets not-a-number through; infinity therefore gives 0, not 1.
float held(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

float AudioListener::volume() { return g_volume; }

void AudioListener::setVolume(float v) { g_volume = held(v); }

float AudioListener::effectsVolume() { return g_effects; }

void AudioListener::setEffectsVolume(float v) { g_effects = held(v); }

}  // namespace cc
