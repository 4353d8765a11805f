// Frames per second of the game's own screens drawn in a real window: the town while the
// level is played by itself, the garage's vehicle stage and the character shop, each at
// 1280x720 and 1920x1080. Software GL is fill-bound, so the counters also say how many draw
// calls a frame makes and how many pixels the 3D view was drawn at.
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/screens/screens_bench --benchmark_repetitions=3
//
// Each size sees the same frames: the screen is entered the same way (a fixed seed and a fixed
// frame time), then a fixed number of frames is timed, so the town is at the same moment of play
// at both sizes. The 3D view is held at the window's full resolution (the adaptive scale would
// otherwise trade pixels for time and the figures would not compare); BENCH_ADAPTIVE=1 lets it
// adapt, and the counter `scale` says where it ended. Counters are averages over the timed frames.
// `overdraw` is the fragments the 3D pass shaded (those that passed the depth test, sky included)
// per pixel of the view: 1 is every pixel once. The machine is shared: cpu_ms_per_frame (every
// thread of the process, software GL included) and game_cpu_ms_per_frame (the game's own thread)
// move less with other work than FPS does.
// BM_ClearSwap is the ceiling: a bare SDL2 window with the game's context that only clears and
// swaps, the most frames this machine's GL can show at that size. It runs first, and the town
// reports its FPS over the ceiling at its size from the same run (ceiling_FPS, of_ceiling), so the
// ratio does not move with the load between two runs; filter both in (ClearSwap|TownInPlay).
// The press and way-through benchmarks time single frames instead: the freeze when a button
// opens a screen. Being single frames, they move with the machine's load; compare runs made
// one after the other.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/GlDialect.h"
#include "app/Window.h"
#include "app/WindowSystem.h"
#include "levelplay/AutoplaySession.h"
#include "levelplay/SelfPlay.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Button.h"
#include "scenes/GameServices.h"

namespace {

// CPU time of the whole process, every thread (software GL draws on several): on a machine
// shared with other work this says more about the cost of a frame than the wall clock.
double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return s(u.ru_utime) + s(u.ru_stime);
}

// CPU time of the calling thread only: the game's own work and the GL calls' setup.
double threadCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return s(u.ru_utime) + s(u.ru_stime);
}

bool adaptiveWanted() {
  const char* v = std::getenv("BENCH_ADAPTIVE");
  return v && std::string_view(v) == "1";
}

struct Game {
  std::filesystem::path data = std::filesystem::temp_directory_path() /
                               ("cc-screens-bench-" + std::to_string(getpid()));
  scenes::GameServices services{std::filesystem::path(CC_SOURCE_DIR) / "data"};
  std::unique_ptr<app::Window> window;
  std::unique_ptr<cc::Engine> engine;
  app::WindowSystem* drawing = nullptr;

  Game(int width, int height, std::string& error) {
    std::filesystem::remove_all(data);
    services.openIn(data, false);
    cc::Random::seed(7);
    app::WindowSettings ws;
    ws.width = width;
    ws.height = height;
    ws.vsync = false;
    window = app::Window::open(ws, error);
    if (!window) return;
    engine = scenes::makeGameEngine();
    drawing = engine->addSystem<app::WindowSystem>(*engine, *window);
    drawing->setAdaptiveResolution(adaptiveWanted());
    drawing->setCountFragments(true);
  }
  ~Game() {
    if (engine) engine->scenes().load("Splash");  // the scene's objects go before the window and its GL context
    std::filesystem::remove_all(data);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      window->pollEvents(nullptr);
      engine->frame(1.0f / 60.0f);
    }
  }
  // A fresh data folder opens the menu under the privacy dialog and the welcome tutorial, each
  // over a full-screen shade; a player closes both before anything else.
  void closeFirstRunDialogs() {
    press("Agree");
    press("Go");
    frames(2);
  }
  bool press(const char* name) {
    for (cc::Button* b : engine->findObjectsOfType<cc::Button>())
      if (b->gameObject().name() == name) return b->press();
    return false;
  }
};

// The game in a window of the benchmark's size; null (and the benchmark skipped) without one.
std::unique_ptr<Game> openGame(benchmark::State& state) {
  std::string error;
  auto game = std::make_unique<Game>(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), error);
  if (game->window) return game;
  state.SkipWithError(error.c_str());
  return nullptr;
}

// A window with nothing in it: the context the game asks for (app::Window's), cleared and
// swapped. Null when there is no display.
class BareWindow {
 public:
  BareWindow(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, app::gl::kContextMinor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("ceiling", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL);
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    if (context_) SDL_GL_SetSwapInterval(0);
  }
  ~BareWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  BareWindow(const BareWindow&) = delete;
  BareWindow& operator=(const BareWindow&) = delete;
  explicit operator bool() const { return context_ != nullptr; }
  void frame(int i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    // A colour that changes, so that no layer can skip a frame as unchanged.
    glClearColor(0.2f, 0.3f, static_cast<float>(i % 60) / 60.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window_);
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

// The ceilings BM_ClearSwap measured in this run, by window size, for the town to be read against.
std::map<std::pair<int, int>, double>& ceilings() {
  static std::map<std::pair<int, int>, double> fps;
  return fps;
}

// Times frames of a screen set up by `enter`; `keepGoing` may start the screen again when it ends.
// Returns the wall-clock seconds of the timed frames (0 when skipped).
double measure(benchmark::State& state, const std::function<bool(Game&)>& enter,
               const std::function<void(Game&)>& keepGoing = {}) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  std::unique_ptr<Game> opened = openGame(state);
  if (!opened) return 0.0;
  Game& game = *opened;
  if (!enter(game)) {
    state.SkipWithError("the screen did not open");
    return 0.0;
  }
  const double cpuBefore = processCpuSeconds(), ownBefore = threadCpuSeconds();
  const auto wallBefore = std::chrono::steady_clock::now();
  double draws = 0, triangles = 0, pixels = 0, fragments = 0;
  for (auto _ : state) {
    game.frames(1);
    const app::RenderStats& st = game.drawing->renderStats();
    draws += st.drawCalls;
    triangles += st.triangles;
    pixels += st.pixels3d > 0 ? st.pixels3d : width * height;
    fragments += static_cast<double>(std::max(st.fragments, 0LL));
    if (keepGoing) keepGoing(game);
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
  const double cpu = processCpuSeconds() - cpuBefore, own = threadCpuSeconds() - ownBefore;
  const double n = std::max(1.0, static_cast<double>(state.iterations()));
  state.counters["FPS"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cpu_ms_per_frame"] = cpu * 1000.0 / n;
  state.counters["game_cpu_ms_per_frame"] = own * 1000.0 / n;
  state.counters["draw_calls"] = draws / n;
  state.counters["triangles"] = triangles / n;
  state.counters["pixels_3d"] = pixels / n;
  if (pixels > 0 && fragments > 0) state.counters["overdraw"] = fragments / pixels;
  state.counters["scale"] = game.drawing->resolutionScale();
  return wall;
}

void BM_ClearSwap(benchmark::State& state) {
  BareWindow bare(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!bare) {
    state.SkipWithError("no OpenGL 3.3 window");
    return;
  }
  int i = 0;
  for (int k = 0; k < 30; ++k) bare.frame(i++);
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) bare.frame(i++);
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  state.counters["FPS"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  if (s > 0) ceilings()[{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))}] = state.iterations() / s;
}

void BM_TownInPlay(benchmark::State& state) {
  std::unique_ptr<AutoplaySession> session;
  auto start = [&](Game& g) {
    session = std::make_unique<AutoplaySession>(*g.engine, AutoplayOptions{"PizzaDelivery", 1, -1, 60.0f});
    session->begin();
  };
  const double townSeconds = measure(
      state,
      [&](Game& g) {
        start(g);
        // Into the level, past the loading screen and the walk out of the shop, onto the road.
        for (int i = 0; i < 600 && session->afterFrame(); ++i) g.frames(1);
        return true;
      },
      [&](Game& g) {
        if (!session->afterFrame()) start(g);
      });
  const auto ceiling = ceilings().find({static_cast<int>(state.range(0)), static_cast<int>(state.range(1))});
  if (ceiling != ceilings().end() && townSeconds > 0) {
    state.counters["ceiling_FPS"] = ceiling->second;
    state.counters["of_ceiling"] = static_cast<double>(state.iterations()) / townSeconds / ceiling->second;
  }
}

// The garage on a first visit: its welcome dialog stands over the stage, on a shade over the
// whole window.
void BM_Garage(benchmark::State& state) {
  measure(state, [](Game& g) {
    g.engine->scenes().load("MainMenu");
    g.frames(30);
    g.closeFirstRunDialogs();
    if (!g.press("Play")) return false;
    g.frames(90);
    return true;
  });
}

// The garage as it is seen from then on: the welcome dialog closed.
void BM_GarageAfterWelcome(benchmark::State& state) {
  measure(state, [](Game& g) {
    g.engine->scenes().load("MainMenu");
    g.frames(30);
    g.closeFirstRunDialogs();
    if (!g.press("Play")) return false;
    g.frames(90);
    if (!g.press("GotIt")) return false;
    g.frames(30);
    return true;
  });
}

void BM_Shop(benchmark::State& state) {
  measure(state, [](Game& g) {
    g.engine->scenes().load("Customization");
    g.frames(90);
    return true;
  });
}

// How long the game freezes when a menu button opens a screen: the menu is reached as a player
// reaches it (through the loading screen), the button is pressed, and the frames that follow
// are timed one by one. `longest_ms` is the freeze; `typical_ms` the median of those frames.
// The menu reached as a player reaches it (through the loading screen), its first-run dialogs
// closed; false (and the benchmark skipped) when it does not open.
bool reachMenu(benchmark::State& state, Game& game) {
  game.engine->scenes().load("Splash");
  for (int i = 0; i < 1200 && game.engine->scenes().activeName() != "MainMenu"; ++i) game.frames(1);
  if (game.engine->scenes().activeName() != "MainMenu") {
    state.SkipWithError("the menu did not open within 1200 frames");
    return false;
  }
  game.frames(60);
  game.closeFirstRunDialogs();
  return true;
}

// The milliseconds each of the next n frames takes.
std::vector<double> frameTimes(Game& game, int n) {
  std::vector<double> ms;
  for (int i = 0; i < n; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    game.frames(1);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  return ms;
}

double longest(const std::vector<double>& ms) { return ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()); }

void measurePress(benchmark::State& state, const char* button) {
  std::unique_ptr<Game> opened = openGame(state);
  if (!opened || !reachMenu(state, *opened)) return;
  Game& game = *opened;
  std::vector<double> ms;
  for (auto _ : state) {
    if (!game.press(button)) {
      state.SkipWithError("no such button");
      return;
    }
    const std::vector<double> after = frameTimes(game, 30);
    ms.insert(ms.end(), after.begin(), after.end());
  }
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  state.counters["longest_ms"] = sorted.back();
  state.counters["typical_ms"] = sorted[sorted.size() / 2];
}

void BM_PressPlay(benchmark::State& state) { measurePress(state, "Play"); }
void BM_PressCustomization(benchmark::State& state) { measurePress(state, "Customization"); }

// A player's way through the screens and back, with the longest frame after each step (ms):
// menu to shop and back, the garage, the garage's mode button to level select, a level to
// play (through its loading screen) and play back to the menu. A step that does not arrive
// where it should skips the benchmark.
void BM_WayThroughScreens(benchmark::State& state) {
  std::unique_ptr<Game> opened = openGame(state);
  if (!opened || !reachMenu(state, *opened)) return;
  Game& game = *opened;
  game.frames(120);
  struct Step {
    const char* counter;
    std::function<void()> act;
    const char* arrives;  // the scene active after it
    int frames;           // timed after the action
  };
  std::unique_ptr<AutoplaySession> session;
  const Step steps[] = {
      {"menu_to_shop", [&] { game.press("Customization"); }, "Customization", 60},
      {"shop_to_menu", [&] { game.press("Home"); }, "MainMenu", 120},
      {"menu_to_garage", [&] { game.press("Play"); }, "MainMenu", 90},
      {"garage_to_rider", [&] { game.press("Select"); }, "MainMenu", 90},
      // The mode is stored and level select opens a second later.
      {"rider_to_levelselect", [&] { game.press("PizzaDelivery"); }, "LevelSelection", 120},
      {"levelselect_to_play",
       [&] {
         session = std::make_unique<AutoplaySession>(*game.engine, AutoplayOptions{"PizzaDelivery", 1, -1, 60.0f});
         session->begin();
       },
       "MainScene", 600},
      {"play_to_menu", [&] { game.engine->scenes().load("MainMenu"); }, "MainMenu", 30},
  };
  for (const Step& step : steps) {
    step.act();
    state.counters[step.counter] = longest(frameTimes(game, step.frames));
    if (game.engine->scenes().activeName() != step.arrives) {
      state.SkipWithError((std::string(step.counter) + " did not arrive in " + step.arrives).c_str());
      return;
    }
  }
  for (auto _ : state) game.frames(1);
}

// A fixed number of frames, not a minimum time: every size and every run sees the same frames.
// The suite's smoke run (CC_BENCH_SMOKE set) only proves that each screen still draws.
static int framesToRun(int frames) { return std::getenv("CC_BENCH_SMOKE") ? 3 : frames; }
#define SCREEN_SIZES(frames) \
  ->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->Iterations(framesToRun(frames))->UseRealTime()
BENCHMARK(BM_ClearSwap) SCREEN_SIZES(600);
BENCHMARK(BM_TownInPlay) SCREEN_SIZES(600);
BENCHMARK(BM_Garage) SCREEN_SIZES(300);
BENCHMARK(BM_GarageAfterWelcome) SCREEN_SIZES(300);
BENCHMARK(BM_Shop) SCREEN_SIZES(300);
BENCHMARK(BM_PressPlay)->Args({1280, 720})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_PressCustomization)->Args({1280, 720})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_WayThroughScreens)->Args({1280, 720})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
