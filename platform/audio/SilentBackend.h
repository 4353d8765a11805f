#pragma once
// A backend that plays nothing but keeps a faithful record of its voices: which clip, at what
// volume, paused or not, how far along. Headless runs use it; tests read it.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace cc {

class SilentBackend : public AudioBackend {
 public:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    float volume = 0.0f;
    bool loop = false;
    bool paused = false;
    double position = 0.0;  // seconds into the clip; a one-pass voice waits at its end to be stopped
    bool fresh = true;      // started since the last update
  };

  VoiceId play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void setVolume(VoiceId voice, float volume) override;
  void setPaused(VoiceId voice, bool paused) override;
  void stop(VoiceId voice) override;
  void update(float unscaledDt) override;  // moves running voices on

  const std::map<VoiceId, Voice>& voices() const { return voices_; }  // those sounding or paused
  const Voice* voice(VoiceId id) const;
  // A voice of the named clip is running (not paused) at a volume above 0: it would be heard.
  bool audible(std::string_view clipName) const;
  int startCount(std::string_view clipName) const;                      // how often the clip was started
  const std::vector<std::string>& started() const { return started_; }  // clip names, in order

 private:
  std::map<VoiceId, Voice> voices_;
  std::vector<std::string> started_;
  VoiceId next_ = 1;
};

}  // namespace cc
