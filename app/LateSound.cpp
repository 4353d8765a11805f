/*
 * Hands out voice ids of its own and maps each to a stored voice, so an id given before the device
 * exists still works after it. Until then play, setVolume and setPaused only record state; update
 * counts its calls and runs the opener once, and openDevice starts what was recorded. With a
 * device present, an entry holds a nonzero device id, because refused voices are dropped.
 */
#include "app/LateSound.h"

namespace app {

cc::VoiceId LateSound::play(const std::shared_ptr<const cc::AudioClip>& clip, float volume, bool loop) {
  if (tried_ && !device_) return 0;  // no sound card: silent
  Voice v{clip, volume, loop, false, 0};
  if (device_) {
    v.onDevice = device_->play(clip, volume, loop);
    if (v.onDevice == 0) return 0;
    v.clip.reset();
  }
  const cc::VoiceId id = next_++;
  voices_.emplace(id, std::move(v));
  return id;
}

void LateSound::setVolume(cc::VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = volume;
  if (device_) device_->setVolume(it->second.onDevice, volume);
}

void LateSound::setPaused(cc::VoiceId voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.paused = paused;
  if (device_) device_->setPaused(it->second.onDevice, paused);
}

void LateSound::stop(cc::VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  if (device_) device_->stop(it->second.onDevice);
  voices_.erase(it);
}

void LateSound::update(float unscaledDt) {
  // With openAt_ 1 the first call compares 0 and waits, the second compares 1 and opens. tried_
  // keeps a failed opening from being repeated.
  if (!tried_ && updates_++ >= openAt_) openDevice();
  if (device_) device_->update(unscaledDt);
}

void LateSound::openDevice() {
  tried_ = true;
  device_ = open_ ? open_() : nullptr;
  if (!device_) {
    voices_.clear();
    return;
  }
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    v.onDevice = device_->play(v.clip, v.volume, v.loop);
    v.clip.reset();
    if (v.onDevice == 0) {
      it = voices_.erase(it);
      continue;
    }
    if (v.paused) device_->setPaused(v.onDevice, true);
    ++it;
  }
}

}  // namespace app
