#pragma once
// Timed routines: C++20 coroutines that wait in game time.
//
//   cc::Routine GameManager::LevelFail() {
//     co_await cc::WaitForSeconds(2.0f);   // game time: stands still while paused
//     Fail_Panel->setActive(true);
//   }
//   startRoutine(LevelFail());
//
// A routine runs at once up to its first wait. Waits resume in step 6 of a later frame
// (seconds, next frame, a condition) or at the end of the current frame. A routine belongs to
// the component that started it and stops, wherever it waits, when that component's object is
// deactivated or destroyed.
#include <cstdint>
#include <functional>
#include <utility>
#include "platform/core/Coroutine.h"

namespace cc {

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until };

struct RoutinePromise;

class Routine {
 public:
  using promise_type = RoutinePromise;
  using Handle = std::coroutine_handle<RoutinePromise>;

  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle release() { return std::exchange(handle_, {}); }  // the scheduler takes ownership

 private:
  Handle handle_;
};

struct RoutinePromise {
  WaitKind wait = WaitKind::None;
  double until = 0.0;               // game time at which a Seconds wait is over
  std::uint64_t sinceFrame = 0;     // frame in which the wait began
  std::function<bool()> condition;  // for Until

  Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();
};

namespace detail {
double gameTimeNow();
std::uint64_t frameNow();
}  // namespace detail

// Waits this many seconds of game time (scaled; nothing passes at time scale 0).
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::Seconds;
    h.promise().until = detail::gameTimeNow() + static_cast<double>(seconds);
    h.promise().sinceFrame = detail::frameNow();
  }
  void await_resume() const noexcept {}
};

// Waits for the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::NextFrame;
    h.promise().sinceFrame = detail::frameNow();
  }
  void await_resume() const noexcept {}
};

// Waits for the end of this frame (after drawing, before deferred destruction).
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::EndOfFrame;
    h.promise().sinceFrame = detail::frameNow();
  }
  void await_resume() const noexcept {}
};

// Waits until the condition holds, checked once a frame from the next frame on.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::Until;
    h.promise().condition = condition;
    h.promise().sinceFrame = detail::frameNow();
  }
  void await_resume() const noexcept {}
};

}  // namespace cc
