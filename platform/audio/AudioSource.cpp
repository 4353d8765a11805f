/*
 * Plays one main clip plus overlapping one-shots, and keeps each sound's clock here instead of
 * asking the backend when it ends. start() hands a voice to the backend, advance() moves its clock
 * and refreshes its volume, and end() stops it when its time runs out or the source is stopped.
 * One paused flag covers the main voice and the one-shots alike. Without an audio system the
 * backend calls are skipped.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace cc {

AudioSource::AudioSource() {
  expose("Play", &AudioSource::play);
  expose("Stop", &AudioSource::stop);
  expose("Pause", &AudioSource::pause);
  expose("UnPause", &AudioSource::unPause);
}

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_),
      mute_(other.mute_) {}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
  // Setting the same clip again leaves it playing; a different one ends the main voice but not the
  // one-shots.
  if (clip == clip_) return;
  end(main_);
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float v) { volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

float AudioSource::effectiveVolume() const {
  if (mute_) return 0.0f;
  return volume_ * AudioListener::volume() * (music_ ? 1.0f : AudioListener::effectsVolume());
}

void AudioSource::onCreate() { system_ = engine().system<AudioSystem>(); }

void AudioSource::onEnable() {
  if (system_) {
    system_->add(*this);
    registered_ = true;
  }
  if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() {
  stop();
  if (registered_) system_->remove(*this);
  registered_ = false;
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) {
    Log::line("Can not play a disabled audio source on '" + gameObject().name() + "'");
    return;
  }
  if (!clip_) {
    Log::line("The audio source on '" + gameObject().name() + "' has no clip to play");
    return;
  }
  end(main_);
  paused_ = false;
  main_.clip = clip_;
  main_.loop = loop_;
  start(main_);
  for (Voice& s : shots_)  // play() resumes paused one-shots too
    if (system_) system_->backend().setPaused(s.voice, false);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!isActiveAndEnabled() || !clip) return;
  Voice v;
  v.clip = std::move(clip);
  // A scale above 1 is kept and the product capped in start(): effective volume 0.5 with scale 3
  // gives 1.5, sent as 1.
  v.scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 1.0f;
  start(v);
  // A one-shot begun during a pause waits with the others for unPause() or play().
  if (paused_ && system_) system_->backend().setPaused(v.voice, true);
  shots_.push_back(std::move(v));
}

void AudioSource::stop() {
  end(main_);
  for (Voice& s : shots_) end(s);
  shots_.clear();
  paused_ = false;
}

void AudioSource::pause() {
  // With nothing playing the flag stays clear, so a later one-shot is not held back.
  if (paused_ || (!main_.playing && shots_.empty())) return;
  paused_ = true;
  if (!system_) return;
  if (main_.voice) system_->backend().setPaused(main_.voice, true);
  for (Voice& s : shots_) system_->backend().setPaused(s.voice, true);
}

void AudioSource::unPause() {
  if (!paused_) return;
  paused_ = false;
  if (!system_) return;
  if (main_.voice) system_->backend().setPaused(main_.voice, false);
  for (Voice& s : shots_) system_->backend().setPaused(s.voice, false);
}

void AudioSource::start(Voice& v) {
  v.playing = true;
  v.time = 0.0;
  v.startFrame = Time::frameCount();
  v.sent = std::min(1.0f, effectiveVolume() * v.scale);
  v.voice = system_ ? system_->backend().play(v.clip, v.sent, v.loop) : 0;
}

void AudioSource::end(Voice& v) {
  if (v.voice && system_) system_->backend().stop(v.voice);
  v.voice = 0;
  v.playing = false;
  v.time = 0.0;
}

void AudioSource::sendVolume(Voice& v) {
  const float now = std::min(1.0f, effectiveVolume() * v.scale);
  // Compared with the last value sent, so listener and mute changes reach a running voice without
  // a backend call on every advance.
  if (now != v.sent && v.voice && system_) system_->backend().setVolume(v.voice, now);
  v.sent = now;
}

bool AudioSource::advance(Voice& v, double dt) {
  if (!v.playing) return false;
  // The frame that started a voice adds no time, since its dt had passed before the sound began.
  if (!paused_ && v.startFrame != Time::frameCount()) {
    v.time += dt;
    const double length = v.clip->length();
    if (v.time >= length - 1e-9) {
      if (!v.loop || length <= 0.0) {
        end(v);
        return false;
      }
      // Carries the overshoot into the next round: a 2 s loop reaching 2.3 continues at 0.3.
      v.time = std::fmod(v.time, length);
    }
  }
  sendVolume(v);
  return true;
}

void AudioSource::advance(double dt) {
  advance(main_, dt);
  std::erase_if(shots_, [&](Voice& s) { return !advance(s, dt); });
  // A pause ends with its last voice, for example after setClip() ended the main one.
  if (!main_.playing && shots_.empty()) paused_ = false;
}

}  // namespace cc
