/*
 * Holds the one set of clock values that the static getters read, with deltaTime() switching to
 * the fixed step while physics callbacks run.
 */
#include "platform/core/Time.h"

#include "platform/core/Routine.h"

namespace cc {

// Built on first use, so the clock can be read even during static initialisation of other code.
Time::State& Time::state() {
  static State s;
  return s;
}

float Time::deltaTime() { return state().fixed ? fixedDeltaTime : state().delta; }
float Time::unscaledDeltaTime() { return state().unscaledDelta; }
float Time::timeScale() { return state().scale; }
// Anything not above 0 becomes 0, so game time never runs backwards.
void Time::setTimeScale(float s) { state().scale = s > 0 ? s : 0; }
double Time::time() { return state().time; }
double Time::unscaledTime() { return state().unscaledTime; }
std::uint64_t Time::frameCount() { return state().frames; }
bool Time::inFixedStep() { return state().fixed; }
std::uint64_t Time::fixedStepCount() { return state().fixedSteps; }

namespace detail {
double gameTimeNow() { return Time::time(); }
std::uint64_t frameNow() { return Time::frameCount(); }
}  // namespace detail

}  // namespace cc
