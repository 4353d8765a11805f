// Drawing cost of a town-sized scene on the machine's OpenGL (Mesa llvmpipe here).
//   xvfb-run -a -s "-screen 0 1280x720x24" build-release/bench/render/render_bench
// Set RENDER_BENCH_SHOT=file.png to also save a frame of it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/Renderer.h"
#include "app/Window.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace {

using cc::Material;

std::shared_ptr<Material> colored(cc::Color c) {
  auto m = Material::create("Standard");
  m->setColor(c);
  return m;
}

// A 6 x 6 block grid of houses along roads, a few cars and lamps: about 250 renderers.
void buildTown(cc::Engine& e) {
  // Roads and houses all share this one mesh; each object gets its size from its own scale and its
  // colour from a shared material.
  auto box = std::make_shared<cc::Mesh>(cc::primitive::box());
  auto ground = e.create("ground");
  ground->addComponent<cc::MeshRenderer>(std::make_shared<cc::Mesh>(cc::primitive::plane(400, 400, 4)),
                                         colored({0.45f, 0.7f, 0.35f, 1}));
  auto roadMat = colored({0.25f, 0.25f, 0.28f, 1});
  auto houseMats = std::vector{colored({0.9f, 0.6f, 0.4f, 1}), colored({0.8f, 0.8f, 0.7f, 1}),
                               colored({0.6f, 0.7f, 0.9f, 1})};
  for (int i = -3; i <= 3; ++i) {
    for (bool alongX : {true, false}) {
      auto road = e.create("road");
      road->addComponent<cc::MeshRenderer>(box, roadMat);
      road->transform().setPosition(alongX ? glm::vec3(0, 0.01f, i * 40.0f) : glm::vec3(i * 40.0f, 0.01f, 0));
      road->transform().setLocalScale(alongX ? glm::vec3(240, 0.02f, 8) : glm::vec3(8, 0.02f, 240));
    }
  }
  int n = 0;
  for (int x = -3; x < 3; ++x)
    for (int z = -3; z < 3; ++z)
      for (int k = 0; k < 6; ++k) {
        auto h = e.create("house");
        // Six houses to a block keep n in step with k modulo 3, so each column of a block has a
        // single colour.
        h->addComponent<cc::MeshRenderer>(box, houseMats[static_cast<size_t>(n++ % 3)]);
        const float height = 6.0f + static_cast<float>((x * 7 + z * 3 + k * 5) % 9);
        // Integer division splits k into two rows of three: k = 4 stands 20 along x and 26 along z
        // from its block's corner, clear of the roads.
        h->transform().setPosition(
            {x * 40.0f + 12.0f + (k % 3) * 8.0f, height / 2, z * 40.0f + 12.0f + (k / 3) * 14.0f});
        h->transform().setLocalScale({6, height, 10});
      }
  auto cam = e.create("camera");
  cam->setTag("MainCamera");
  cam->addComponent<cc::Camera>();
  cam->transform().setPosition({-20, 18, -70});
  cam->transform().lookAt({10, 0, 10});
  auto sun = e.create("sun");
  sun->addComponent<cc::Light>(cc::Light::Type::Directional, cc::colors::white, 0.9f);
  sun->transform().setEulerAngles({50, 30, 0});
}

void BM_RenderTown(benchmark::State& state) {
  std::string error;
  app::WindowSettings ws;
  // Waiting for the display's refresh would cap the measured rate.
  ws.vsync = false;
  auto window = app::Window::open(ws, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Declared after the window, so the engine and the renderer are destroyed while it still exists.
  cc::Engine e;
  buildTown(e);
  app::Renderer renderer;
  // The engine runs once, before timing; the loop then redraws an unchanging scene, so simulation
  // cost stays out of the figures.
  e.frame(1.0f / 60);
  for (auto _ : state) {
    window->pollEvents(nullptr);
    renderer.render(window->drawableWidth(), window->drawableHeight());
    window->beginUiFrame();
    window->endUiFrame();
    window->present();
  }
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["triangles"] = renderer.stats().triangles;
  state.counters["FPS"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  if (const char* shot = std::getenv("RENDER_BENCH_SHOT")) {
    // Presenting may leave the back buffer undefined, so the frame is drawn again before it is
    // saved.
    renderer.render(window->drawableWidth(), window->drawableHeight());
    window->saveScreenshot(shot);
  }
}
// Wall time also counts the drawing that software GL does on other threads, and the FPS counter
// divides by it.
BENCHMARK(BM_RenderTown)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
