#pragma once
// The sound card opened once the first frame is on screen, not before it: opening the device
// can take a tenth of a second or more (a sound server that answers slowly, a device that is
// missing), and a player waits for the window, not for the sound. Until it opens, the voices
// that start are remembered with their volume and pause, and those still playing start on the
// device then; afterwards every call goes straight to it under the same voice ids. When the
// device cannot be opened the game stays silent.
#include <functional>
#include <map>
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace app {

class LateSound : public cc::AudioBackend {
 public:
  using Opener = std::function<std::unique_ptr<cc::AudioBackend>()>;
  // `open` runs at the update of frame `openAtFrame` (1: the second frame, after the first
  // was drawn and shown).
  explicit LateSound(Opener open, int openAtFrame = 1) : open_(std::move(open)), openAt_(openAtFrame) {}

  cc::VoiceId play(const std::shared_ptr<const cc::AudioClip>& clip, float volume, bool loop) override;
  void setVolume(cc::VoiceId voice, float volume) override;
  void setPaused(cc::VoiceId voice, bool paused) override;
  void stop(cc::VoiceId voice) override;
  void update(float unscaledDt) override;

  bool opened() const { return device_ != nullptr; }

 private:
  struct Voice {
    std::shared_ptr<const cc::AudioClip> clip;  // held only until the device takes the voice
    float volume = 1.0f;
    bool loop = false, paused = false;
    cc::VoiceId onDevice = 0;
  };
  void openDevice();

  Opener open_;
  int openAt_;
  int updates_ = 0;
  bool tried_ = false;
  std::unique_ptr<cc::AudioBackend> device_;
  std::map<cc::VoiceId, Voice> voices_;
  cc::VoiceId next_ = 1;
};

}  // namespace app
