/*
 * Keeps the list of enabled sources and moves them and the backend on by the same time step.
 * Sources go first, so their stops and volume changes reach the backend before its own update.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentBackend.h"
#include "platform/core/Time.h"

namespace cc {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<SilentBackend>();
  silent_ = dynamic_cast<SilentBackend*>(backend_.get());
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::add(AudioSource& s) {
  // A source listed twice would have its clock moved on twice per frame.
  if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
}

void AudioSystem::remove(AudioSource& s) { std::erase(sources_, &s); }

void AudioSystem::animate(float) { advance(Time::unscaledDeltaTime()); }

void AudioSystem::advance(float unscaledDt) {
  // A negative or NaN step fails the comparison and counts as 0, so clocks never run backwards.
  const double dt = unscaledDt > 0.0f ? unscaledDt : 0.0;
  for (AudioSource* s : sources_) s->advance(dt);
  backend_->update(unscaledDt > 0.0f ? unscaledDt : 0.0f);
}

}  // namespace cc
