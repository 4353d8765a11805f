/*
 * Cleans samples once on construction, so peak and rms can rely on finite values within -1..1.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace cc {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), rate_(sampleRate == 44100 ? 44100 : kDefaultRate) {
  // Infinities become silence, not full volume; NaN needs the test because clamp would pass it
  // through.
  for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

std::shared_ptr<const AudioClip> AudioClip::make(std::string name, std::vector<float> samples, int sampleRate) {
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

float AudioClip::peak() const {
  float p = 0.0f;
  for (float s : samples_) p = std::max(p, std::abs(s));
  return p;
}

float AudioClip::rms() const {
  if (samples_.empty()) return 0.0f;
  // Summed in double so small squares are not lost in long clips.
  double sum = 0.0;
  for (float s : samples_) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

}  // namespace cc
