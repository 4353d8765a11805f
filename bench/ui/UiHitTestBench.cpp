// Deciding which control a press lands on, on a screen of 200 labelled buttons in ten panels
// (410 graphics), the size of the busiest shop screen and then some.
//   BM_HitTest         the hit test proper, against the list of one input step
//   BM_HitTestMiss     a press on empty space: every graphic is tried
//   BM_RaycastFresh    the UI pass that builds the list (layout groups included), then the test
//   BM_TapDelivered    a tap queued and delivered through the input step, click listener included
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiFactory.h"

namespace {

struct Screen {
  cc::Engine engine;
  cc::EventSystem* events = engine.addSystem<cc::EventSystem>();
  std::vector<glm::vec2> points;  // centres of buttons, spread over the list
  int clicks = 0;

  Screen() {
    cc::Canvas::setScreenSize({1920, 1080});
    cc::GameObject* canvas = cc::ui::canvas(engine, "Canvas");
    for (int p = 0; p < 10; ++p) {
      cc::GameObject* panel = &cc::ui::image(
                                   engine, "panel" + std::to_string(p), canvas,
                                   {{0, 0}, {0, 0}, {float(p % 5) * 384, float(p / 5) * 540}, {360, 520}, {0, 0}})
                                   ->gameObject();
      auto* grid = panel->addComponent<cc::LayoutGroup>(cc::LayoutGroup::Axis::Grid, 4.0f);
      grid->cellSize = {90, 100};
      grid->columns = 4;
      for (int b = 0; b < 20; ++b) {
        cc::Button* button = cc::ui::button(engine, std::to_string(p * 20 + b), panel, cc::ui::Place{}, "Buy");
        button->onClick.addListener([this] { ++clicks; });
      }
    }
    engine.frame(1.0f / 60);
    std::vector<cc::UiElement> list;
    cc::UiTree::collect(cc::Canvas::screenSize(), list);
    for (std::size_t i = 0; i < list.size(); i += 7) points.push_back(list[i].rect.center());
  }
};

void BM_HitTest(benchmark::State& state) {
  Screen s;
  std::vector<cc::UiElement> list;
  cc::UiTree::collect(cc::Canvas::screenSize(), list);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cc::UiTree::hitTest(list, s.points[i]));
    if (++i == s.points.size()) i = 0;
  }
  state.counters["graphics"] = static_cast<double>(list.size());
}
BENCHMARK(BM_HitTest);

void BM_HitTestMiss(benchmark::State& state) {
  Screen s;
  std::vector<cc::UiElement> list;
  cc::UiTree::collect(cc::Canvas::screenSize(), list);
  // Between the first two panels: nothing there, every graphic is tried.
  const glm::vec2 gap{372, 300};
  if (cc::UiTree::hitTest(list, gap) != -1) state.SkipWithError("the gap is not empty");
  for (auto _ : state) benchmark::DoNotOptimize(cc::UiTree::hitTest(list, gap));
}
BENCHMARK(BM_HitTestMiss);

void BM_RaycastFresh(benchmark::State& state) {
  Screen s;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.events->raycast(s.points[i]));
    if (++i == s.points.size()) i = 0;
  }
}
BENCHMARK(BM_RaycastFresh)->Unit(benchmark::kMicrosecond);

void BM_TapDelivered(benchmark::State& state) {
  Screen s;
  std::size_t i = 0;
  for (auto _ : state) {
    s.events->tap(s.points[i]);
    s.events->processInput();
    if (++i == s.points.size()) i = 0;
  }
  state.counters["clicks"] = static_cast<double>(s.clicks);
}
BENCHMARK(BM_TapDelivered)->Unit(benchmark::kMicrosecond);

}  // namespace
