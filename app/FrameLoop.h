#pragma once
// The run of the game as a coroutine that hands control back once a frame.
//
// A page in a browser must return to the browser between frames, and what was on the C++
// stack does not survive that. So the run keeps its state in coroutine frames, which live on
// the heap: on the desktop a plain loop resumes it frame after frame, in the browser the page's
// animation-frame callback does. Nothing else about the frame loop differs.
//
//   app::FrameTask windowed(...) { for (;;) { ...one frame...; co_await app::nextFrame(); } }
//   app::FrameTask run(Options o) { ...; co_return co_await windowed(...); }
//   int main() { return app::FrameLoop::run(run(options)); }
#include <exception>
#include <utility>

#include "platform/core/Coroutine.h"

namespace app {

// A run (or part of one) that ends with an exit code. Awaiting one runs it to its end, across
// as many frames as it takes, and gives its exit code (or rethrows what escaped it).
class FrameTask {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // Handles are resumed directly rather than handed on from await_suspend: that needs tail
  // calls, which the WebAssembly toolchain does not have.
  struct FinalAwait {
    bool await_ready() noexcept { return false; }
    void await_suspend(Handle h) noexcept;  // goes on with the awaiting task
    void await_resume() noexcept {}
  };
  struct promise_type {
    int exitCode = 0;
    std::exception_ptr error;
    std::coroutine_handle<> awaiting;  // the task that waits for this one, if any
    bool startingInline = false;       // true while the awaiting task runs it up to its first wait
    FrameTask get_return_object() { return FrameTask(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwait final_suspend() noexcept { return {}; }
    void return_value(int code) { exitCode = code; }
    void unhandled_exception() { error = std::current_exception(); }
  };

  explicit FrameTask(Handle h) : handle_(h) {}
  FrameTask(FrameTask&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  FrameTask& operator=(FrameTask&&) = delete;
  FrameTask(const FrameTask&) = delete;
  ~FrameTask() {
    if (handle_) handle_.destroy();
  }

  bool done() const { return !handle_ || handle_.done(); }
  int result() const;  // the exit code once done; rethrows what escaped the task

  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> awaiting);  // starts it; false when it ended at once
  int await_resume() const { return result(); }

 private:
  friend class FrameLoop;
  Handle handle_;
};

// co_await app::nextFrame(): the frame is over; the run goes on at the next one.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) noexcept;
  void await_resume() const noexcept {}
};
inline NextFrame nextFrame() { return {}; }

class FrameLoop {
 public:
  // Runs the task to its end. On the desktop this returns its exit code. In a browser page it
  // returns the code at once if the task ends within its first frame; otherwise the task goes on
  // from the page's animation frames and this does not return (the page's onGameEnd(code) is
  // called when it ends).
  static int run(FrameTask task);
};

}  // namespace app
