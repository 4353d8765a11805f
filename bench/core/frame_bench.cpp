// One frame of a scene with 1,000 objects, each with one per-frame component; and the scene
// change that takes such a scene down (a town of nested objects) and lays out the next.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace {

// Two benchmarks time Engine::frame at a fixed 1/60 s step: one over plain per-object updates, the
// other over 200 waiting coroutines.
struct Spinner : cc::Component {
  float angle = 0;
  void onUpdate() override { angle += 90.0f * cc::Time::deltaTime(); }
};

void BM_FrameWith1000Objects(benchmark::State& state) {
  cc::Engine e;
  for (int i = 0; i < 1000; ++i) e.create("o" + std::to_string(i))->addComponent<Spinner>();
  // An untimed frame keeps first-frame work out of the result.
  e.frame(1.0f / 60);
  for (auto _ : state) e.frame(1.0f / 60);
}
BENCHMARK(BM_FrameWith1000Objects)->Unit(benchmark::kMicrosecond);

void BM_DelayedCallsAndRoutines(benchmark::State& state) {
  struct Waiter : cc::Component {
    cc::Routine loop() {
      // Loops forever; 0.1 s is about six frames, so most timed frames find the routines still
      // waiting.
      for (;;) co_await cc::WaitForSeconds(0.1f);
    }
  };
  cc::Engine e;
  for (int i = 0; i < 200; ++i) {
    auto* w = e.create("w")->addComponent<Waiter>();
    w->startRoutine(w->loop());
  }
  for (auto _ : state) e.frame(1.0f / 60);
}
BENCHMARK(BM_DelayedCallsAndRoutines)->Unit(benchmark::kMicrosecond);

// A scene of 100 roots with 20 children each, each object with a component, loaded over
// itself: the time is the teardown of the old scene plus the layout of the new one.
void BM_SceneChangeWith2000Objects(benchmark::State& state) {
  cc::Engine e;
  e.scenes().add("Town", [](cc::Engine& en) {
    for (int r = 0; r < 100; ++r) {
      cc::GameObject* root = en.create("block");
      root->addComponent<Spinner>();
      for (int c = 0; c < 20; ++c) en.create("part", root)->addComponent<Spinner>();
    }
  });
  e.scenes().load("Town");
  e.frame(1.0f / 60);
  for (auto _ : state) {
    e.scenes().load("Town");
    e.frame(1.0f / 60);
  }
}
BENCHMARK(BM_SceneChangeWith2000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
