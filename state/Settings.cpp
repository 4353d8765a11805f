/*
 * Reads and writes the player's settings straight through Prefs, keeping no copy, so a getter
 * reflects what is stored now. Numeric ranges are enforced on both reading and writing. Effects
 * volume and quality are also passed on when set, to the audio listener and to a single watcher.
 */
#include "state/Settings.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/store/Prefs.h"
#include "state/Keys.h"

namespace settings {
namespace {

// clamp would let NaN through, so a value that is not finite becomes the default instead.
float ranged(std::string_view key, float def, float lo, float hi) {
  const float v = cc::Prefs::getFloat(key, def);
  return std::isfinite(v) ? std::clamp(v, lo, hi) : def;
}

// A value that is not finite is dropped and the stored one stays.
void store(std::string_view key, float v, float lo, float hi) {
  if (std::isfinite(v)) cc::Prefs::setFloat(key, std::clamp(v, lo, hi));
}

std::function<void(Quality)>& qualityWatcher() {
  static std::function<void(Quality)> watcher;
  return watcher;
}

}  // namespace

float musicVolume() { return ranged(keys::music, 0.0f, 0.0f, 1.0f); }
float effectsVolume() { return ranged(keys::effects, 1.0f, 0.0f, 1.0f); }
float steering() { return ranged(keys::steering, 1.0f, kSteeringMin, kSteeringMax); }
float cameraDistance() { return ranged(keys::cameraDistance, 1.0f, kCameraMin, kCameraMax); }
bool leftHanded() { return cc::Prefs::getInt(keys::leftHanded) != 0; }
bool moreTime() { return cc::Prefs::getInt(keys::moreTime) != 0; }

// Any number but 1 or 2 reads as Auto.
Quality quality() {
  const int q = cc::Prefs::getInt(keys::quality);
  return q == 1 ? Quality::Low : q == 2 ? Quality::High : Quality::Auto;
}

void setEffectsVolume(float v) {
  store(keys::effects, v, 0.0f, 1.0f);
  applyEffectsVolume();
}
void setSteering(float v) { store(keys::steering, v, kSteeringMin, kSteeringMax); }
void setCameraDistance(float v) { store(keys::cameraDistance, v, kCameraMin, kCameraMax); }
void setLeftHanded(bool on) { cc::Prefs::setInt(keys::leftHanded, on ? 1 : 0); }
// Stores first, because the watcher is given the value read back.
void setQuality(Quality q) {
  cc::Prefs::setInt(keys::quality, static_cast<int>(q));
  if (qualityWatcher()) qualityWatcher()(quality());
}

// Replaces the earlier watcher and calls the new one at once with the current quality; an empty
// function ends the watching.
void watchQuality(std::function<void(Quality)> watcher) {
  qualityWatcher() = std::move(watcher);
  if (qualityWatcher()) qualityWatcher()(quality());
}
void setMoreTime(bool on) { cc::Prefs::setInt(keys::moreTime, on ? 1 : 0); }

Quality nextQuality(Quality q) {
  return q == Quality::Auto ? Quality::Low : q == Quality::Low ? Quality::High : Quality::Auto;
}

std::string qualityName(Quality q) { return q == Quality::Low ? "Low" : q == Quality::High ? "High" : "Auto"; }

void applyEffectsVolume() { cc::AudioListener::setEffectsVolume(effectsVolume()); }

}  // namespace settings
