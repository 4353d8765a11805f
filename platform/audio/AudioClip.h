#pragma once
// A sound held in memory: mono float samples in -1..1 at one sample rate. Clips are made in
// code (Synth.h) and shared read-only between the sources that play them.
#include <memory>
#include <string>
#include <vector>

namespace cc {

class AudioClip {
 public:
  static constexpr int kDefaultRate = 22050;

  // Samples outside -1..1 are clipped; a rate other than 22050 or 44100 is taken as 22050.
  AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultRate);
  static std::shared_ptr<const AudioClip> make(std::string name, std::vector<float> samples,
                                               int sampleRate = kDefaultRate);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return rate_; }
  float length() const { return rate_ > 0 ? static_cast<float>(samples_.size()) / static_cast<float>(rate_) : 0.0f; }
  float peak() const;  // largest absolute sample
  float rms() const;   // root mean square over the whole clip

 private:
  std::string name_;
  std::vector<float> samples_;
  int rate_;
};

}  // namespace cc
