/*
 * Plays clips on a fixed set of SDL_mixer channels and translates voice ids into channel numbers.
 * play converts a clip through chunkFor, starts it on a free channel and notes the new id in
 * channelVoice_; the other calls find the channel by searching that table. update has to run
 * regularly, since it releases the channels of finished sounds and the conversions of clips that
 * are gone.
 */
#include "app/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace app {
namespace {
constexpr int kChannels = 32;
// Out-of-range volumes are clamped first; 0.5 becomes 64 of SDL_mixer's 128.
int toMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    cc::Log::line(std::string("no sound: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    cc::Log::line(std::string("no sound: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerBackend> b(new MixerBackend());
  int frequency = 44100, channels = 2;
  Uint16 format = 0;
  // The device may run at another rate than the one asked for, and chunkFor resamples to the rate
  // reported here.
  Mix_QuerySpec(&frequency, &format, &channels);
  b->rate_ = frequency;
  Mix_AllocateChannels(kChannels);
  b->channelVoice_.assign(kChannels, 0);
  return b;
}

MixerBackend::~MixerBackend() {
  // Playback stops first, because the channels read sample memory owned by chunks_.
  Mix_HaltChannel(-1);
  for (auto& [_, c] : chunks_) Mix_FreeChunk(c->chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerBackend::chunkFor(const std::shared_ptr<const cc::AudioClip>& clip) {
  auto& slot = chunks_[clip.get()];
  // The map is keyed by address, which a new clip can reuse after an old one is freed. Comparing
  // owners both ways tells whether the entry belongs to this very clip.
  if (slot && !slot->clip.owner_before(clip) && !clip.owner_before(slot->clip)) return slot->chunk;
  if (slot) Mix_FreeChunk(slot->chunk);
  slot = std::make_unique<Converted>();
  slot->clip = clip;
  const auto& in = clip->samples();
  // A 22050 Hz clip on a 44100 Hz device has step 0.5: 1000 samples become 2000 frames, and frame
  // 3 lies at 1.5, halfway between samples 1 and 2.
  const double step = static_cast<double>(clip->sampleRate()) / rate_;
  const size_t frames = static_cast<size_t>(static_cast<double>(in.size()) / step);
  slot->pcm.resize(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    const double at = static_cast<double>(i) * step;  // linear resampling to the device rate
    const size_t k = static_cast<size_t>(at);
    const float a = in[std::min(k, in.size() - 1)], b = in[std::min(k + 1, in.size() - 1)];
    const float s = a + (b - a) * static_cast<float>(at - static_cast<double>(k));
    const auto v = static_cast<short>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    slot->pcm[2 * i] = slot->pcm[2 * i + 1] = v;
  }
  // SDL_mixer does not copy this buffer, so pcm must stay unchanged and alive until the chunk is
  // freed.
  slot->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot->pcm.data()),
                                  static_cast<Uint32>(slot->pcm.size() * sizeof(short)));
  return slot->chunk;
}

cc::VoiceId MixerBackend::play(const std::shared_ptr<const cc::AudioClip>& clip, float volume, bool loop) {
  if (!clip || clip->samples().empty()) return 0;
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return 0;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return 0;  // every channel busy: this sound is dropped
  Mix_Volume(channel, toMixVolume(volume));
  const cc::VoiceId id = next_++;
  // This replaces the id of a sound that ended on this channel since the last update, so the old
  // id cannot control the new sound.
  channelVoice_[static_cast<size_t>(channel)] = id;
  return id;
}

int MixerBackend::channelOf(cc::VoiceId voice) const {
  // 0 marks a free channel in the table, so a search for it would wrongly find one.
  if (voice == 0) return -1;
  for (size_t c = 0; c < channelVoice_.size(); ++c)
    if (channelVoice_[c] == voice) return static_cast<int>(c);
  return -1;
}

void MixerBackend::setVolume(cc::VoiceId voice, float volume) {
  if (int c = channelOf(voice); c >= 0) Mix_Volume(c, toMixVolume(volume));
}

void MixerBackend::setPaused(cc::VoiceId voice, bool paused) {
  if (int c = channelOf(voice); c >= 0) paused ? Mix_Pause(c) : Mix_Resume(c);
}

void MixerBackend::stop(cc::VoiceId voice) {
  if (int c = channelOf(voice); c >= 0) {
    Mix_HaltChannel(c);
    channelVoice_[static_cast<size_t>(c)] = 0;
  }
}

void MixerBackend::update(float) {
  // Channels that finished on their own no longer belong to their voice.
  for (size_t c = 0; c < channelVoice_.size(); ++c)
    if (channelVoice_[c] && !Mix_Playing(static_cast<int>(c))) channelVoice_[c] = 0;
  // Clips nobody holds any more are freed.
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (it->second->clip.expired()) {
      Mix_FreeChunk(it->second->chunk);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace app
