#pragma once
// Keeps trying to write the progress files whose last save failed (a read-only folder, a full
// disk): every few seconds of the game's frames, paused or not, whatever screen is up, and once
// more when the engine shuts down, so a session's levels reach the disk as soon as it takes them.
#include "platform/core/EngineSystem.h"

class UnsavedProgress : public cc::EngineSystem {
 public:
  static constexpr double kRetryEvery = 3.0;  // seconds

  ~UnsavedProgress() override;
  void animate(float dt) override;

 private:
  double nextTry_ = 0;  // in the engine's real time
};
