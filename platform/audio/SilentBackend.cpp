/*
 * Imitates a sound device by bookkeeping alone. play() creates a record under a new id, the
 * setters change it by that id, and update() moves its position on. Stopping erases the record,
 * but started_ keeps the clip's name, so startCount() also covers voices that are gone.
 */
#include "platform/audio/SilentBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace cc {

VoiceId SilentBackend::play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!clip) return 0;
  // Ids count up from 1 and are not reused after stop(), so an old id cannot reach a newer voice,
  // and 0 stays free to mean none.
  const VoiceId id = next_++;
  voices_[id] = Voice{id, clip, volume, loop, false, 0.0, true};
  started_.push_back(clip->name());
  return id;
}

void SilentBackend::setVolume(VoiceId id, float volume) {
  // An unknown id, such as 0 or a stopped voice, is ignored.
  if (auto it = voices_.find(id); it != voices_.end()) it->second.volume = volume;
}

void SilentBackend::setPaused(VoiceId id, bool paused) {
  if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = paused;
}

void SilentBackend::stop(VoiceId id) { voices_.erase(id); }

void SilentBackend::update(float unscaledDt) {
  for (auto& [id, v] : voices_) {
    // A voice started during this frame has not played any of it yet.
    if (v.fresh || v.paused) {
      // Cleared for a paused voice too, so after resuming it moves at the next update.
      v.fresh = false;
      continue;
    }
    v.position += unscaledDt;
    const double length = v.clip->length();
    // A loop of zero length takes the other branch, because fmod by zero would give NaN.
    if (v.loop && length > 0.0)
      v.position = std::fmod(v.position, length);
    else
      v.position = std::min(v.position, length);
  }
}

const SilentBackend::Voice* SilentBackend::voice(VoiceId id) const {
  auto it = voices_.find(id);
  // The pointer stays good until that voice is stopped, as map entries do not move.
  return it == voices_.end() ? nullptr : &it->second;
}

bool SilentBackend::audible(std::string_view clipName) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](auto& kv) {
    const Voice& v = kv.second;
    return !v.paused && v.volume > 0.0f && v.clip->name() == clipName;
  });
}

int SilentBackend::startCount(std::string_view clipName) const {
  return static_cast<int>(std::count(started_.begin(), started_.end(), clipName));
}

}  // namespace cc
