#pragma once
// The sound card through SDL2_mixer: each voice plays on a mixer channel. Clips are converted
// once to 16-bit stereo at the device's rate and kept while any voice or clip holds them.
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace app {

class MixerBackend : public cc::AudioBackend {
 public:
  // Opens the audio device; nullptr (and a log line) when there is none, so the game runs silent.
  static std::unique_ptr<MixerBackend> open();
  ~MixerBackend() override;

  cc::VoiceId play(const std::shared_ptr<const cc::AudioClip>& clip, float volume, bool loop) override;
  void setVolume(cc::VoiceId voice, float volume) override;
  void setPaused(cc::VoiceId voice, bool paused) override;
  void stop(cc::VoiceId voice) override;
  void update(float unscaledDt) override;

 private:
  MixerBackend() = default;
  struct Converted {
    std::weak_ptr<const cc::AudioClip> clip;
    std::vector<short> pcm;  // interleaved stereo
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* chunkFor(const std::shared_ptr<const cc::AudioClip>& clip);
  int channelOf(cc::VoiceId voice) const;  // -1 when the voice no longer owns a channel

  int rate_ = 44100;
  std::map<const cc::AudioClip*, std::unique_ptr<Converted>> chunks_;
  std::vector<cc::VoiceId> channelVoice_;  // which voice each channel plays
  cc::VoiceId next_ = 1;
};

}  // namespace app
