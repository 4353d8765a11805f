#include "app/FrameLoop.h"

#include <cstdio>
#include <iostream>
#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace app {
namespace {

std::coroutine_handle<> resumeNext;  // where the run waits for the next frame

// Resumes the run for one frame; true while it goes on.
bool step(FrameTask& task) {
  if (task.done()) return false;
  std::coroutine_handle<> h = std::exchange(resumeNext, {});
  h.resume();
  return !task.done();
}

#ifdef __EMSCRIPTEN__
std::unique_ptr<FrameTask> pageTask;  // the page's run; kept for the page's lifetime

int finish(FrameTask& task) {
  int code = 1;
  try {
    code = task.result();
  } catch (const std::exception& e) {
    std::cerr << "crust-courier: " << e.what() << '\n';
  }
  std::cout.flush();
  std::cerr.flush();
  return code;
}

void pageFrame() {
  if (step(*pageTask)) return;
  emscripten_cancel_main_loop();
  const int code = finish(*pageTask);
  EM_ASM(
      {
        if (Module['onGameEnd']) Module['onGameEnd']($0);
      },
      code);
}
#endif

}  // namespace

void FrameTask::FinalAwait::await_suspend(Handle h) noexcept {
  // A task that ends while its awaiting task is starting it hands back through await_suspend;
  // one that ends in a later frame resumes the awaiting task itself.
  if (h.promise().awaiting && !h.promise().startingInline) h.promise().awaiting.resume();
}

bool FrameTask::await_suspend(std::coroutine_handle<> awaiting) {
  promise_type& p = handle_.promise();
  p.awaiting = awaiting;
  p.startingInline = true;
  handle_.resume();
  p.startingInline = false;
  return !handle_.done();
}

int FrameTask::result() const {
  if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  return handle_.promise().exitCode;
}

void NextFrame::await_suspend(std::coroutine_handle<> h) noexcept { resumeNext = h; }

int FrameLoop::run(FrameTask task) {
  resumeNext = task.handle_;
#ifdef __EMSCRIPTEN__
  if (!step(task)) return finish(task);
  pageTask = std::make_unique<FrameTask>(std::move(task));
  // fps 0: the browser's animation frames pace the loop (vsync); this call does not return.
  emscripten_set_main_loop(pageFrame, 0, 1);
  return 0;
#else
  while (step(task)) {
  }
  return task.result();
#endif
}

}  // namespace app
