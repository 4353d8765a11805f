#pragma once
// What actually makes sound: the audio system hands it voices to start, change and stop. The
// engine picks one when it starts: SilentBackend for headless runs and tests, a mixer backend
// for windowed play. A backend never decides when a voice ends; the sources keep that time
// themselves and stop their voices, so every backend agrees on what is playing.
#include <cstdint>
#include <memory>

namespace cc {

class AudioClip;

using VoiceId = std::uint64_t;  // 0 is never a voice

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts clip from its beginning at volume (0..1, already the effective volume: source ×
  // listener, 0 when muted). The clip stays alive while the voice holds it.
  virtual VoiceId play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;
  virtual void setPaused(VoiceId voice, bool paused) = 0;
  virtual void stop(VoiceId voice) = 0;       // also fine for a voice that has ended or is unknown
  virtual void update(float unscaledDt) = 0;  // once per frame, after the voices changed
};

}  // namespace cc
