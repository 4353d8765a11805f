#pragma once
// Game time as components see it. The engine advances it once per frame; game time is frame
// time scaled by the time scale, so at time scale 0 frame time is 0 and nothing that counts
// game time moves, while the frame count still goes on.
#include <cstdint>

namespace cc {

class Time {
 public:
  static constexpr float fixedDeltaTime = 0.02f;  // one physics step, in game seconds

  static float deltaTime();          // scaled frame time; the step length inside physics steps
  static float unscaledDeltaTime();  // real frame time
  static float timeScale();
  static void setTimeScale(float s);  // 0 pauses game time; negative values are taken as 0
  static double time();               // game seconds since the engine started
  static double unscaledTime();       // real seconds since the engine started
  static std::uint64_t frameCount();  // frames begun since the engine started
  // Physics steps begun since the engine started: step n stands for game time n × 0.02 s at
  // any frame rate, so what is decided on step numbers is decided alike on every device.
  static std::uint64_t fixedStepCount();
  static bool inFixedStep();  // true while physics-step callbacks run

 private:
  friend class Engine;
  struct State {
    float delta = 0, unscaledDelta = 0, scale = 1;
    double time = 0, unscaledTime = 0;
    std::uint64_t frames = 0, fixedSteps = 0;
    bool fixed = false;
  };
  static State& state();
};

}  // namespace cc
