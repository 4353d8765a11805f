// The game played by itself, headless, as the executable runs it: the play scene's cost per
// frame (town, road traffic, the vehicle, the self-player) and all delivery levels through the
// level-select screen, as simulated seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "levelplay/AutoplayAll.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "scenes/GameServices.h"

namespace {

struct Game {
  std::filesystem::path data = std::filesystem::temp_directory_path() / ("cc-bench-" + std::to_string(getpid()));
  scenes::GameServices services{std::filesystem::path(CC_SOURCE_DIR) / "data"};
  std::unique_ptr<cc::Engine> engine;

  Game() {
    std::filesystem::remove_all(data);
    services.openIn(data);
    cc::Random::seed(7);
    engine = scenes::makeGameEngine();
    engine->system<cc::AnimationSystem>()->setPosesShown(false);  // as the headless executable runs
  }
  ~Game() { std::filesystem::remove_all(data); }
};

// One frame of the play scene at 60 FPS while the level is played; the level starts again
// when it is over. Reports the median and the 90th percentile of the frames' own times.
void BM_PlaySceneFrame(benchmark::State& state) {
  Game game;
  const AutoplayOptions options{"PizzaDelivery", static_cast<int>(state.range(0)), -1, 60.0f};
  auto session = std::make_unique<AutoplaySession>(*game.engine, options);
  session->begin();
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    game.engine->frame(1.0f / 60.0f);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    if (!session->afterFrame()) {
      state.PauseTiming();
      session = std::make_unique<AutoplaySession>(*game.engine, options);
      session->begin();
      state.ResumeTiming();
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
}
BENCHMARK(BM_PlaySceneFrame)->Arg(1)->Arg(5)->Iterations(6000)->Unit(benchmark::kMicrosecond);

// Every delivery level through the level-select screen; "speed" is simulated time over wall time.
void BM_AllDeliveryLevels(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    const AutoplayAllResult r = AutoplayAll::runHeadless(*game.engine, AutoplayAllOptions{{"PizzaDelivery"}});
    state.counters["levels_won"] = r.won();
    state.counters["levels"] = r.levelsExpected;
    state.counters["sim_s"] = r.simSeconds;
    state.counters["speed"] = r.wallSeconds > 0 ? r.simSeconds / r.wallSeconds : 0.0;
  }
}
BENCHMARK(BM_AllDeliveryLevels)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
