#pragma once
// Runs the sound of the game: once per frame (the engine's animation step) every playing
// source moves on by the real frame time, one-pass sounds that reached their end stop, and the
// backend gets each voice's current volume (source volume × listener volume). Add it to the
// engine before the scene's objects are made: sources look it up once, when created.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/EngineSystem.h"

namespace cc {

class AudioSource;
class SilentBackend;

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);  // none: a SilentBackend
  ~AudioSystem() override;

  AudioBackend& backend() { return *backend_; }
  SilentBackend* silent() { return silent_; }                  // the backend if it is the silent one
  void animate(float dt) override;                             // advance(Time::unscaledDeltaTime())
  void advance(float unscaledDt);                              // sources on by that much, then the backend's update
  std::size_t sourceCount() const { return sources_.size(); }  // enabled sources

 private:
  friend class AudioSource;
  void add(AudioSource& s);
  void remove(AudioSource& s);

  std::unique_ptr<AudioBackend> backend_;
  SilentBackend* silent_ = nullptr;
  std::vector<AudioSource*> sources_;
};

}  // namespace cc
