// What showing the way costs: planning it over the town's roads (done when the customer changes
// or the player leaves the way) and painting it again on the town map (done at each corner).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/drive/Minimap.h"
#include "platform/drive/RoadGraph.h"
#include "platform/drive/WayAhead.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace cc;

RoadGraph town() { return RoadGraph::grid(5, 5, 48.0f, {-96, 0, -96}, 10.0f); }

void BM_PlanTheWayAcrossTown(benchmark::State& state) {
  const RoadGraph g = town();
  for (auto _ : state) benchmark::DoNotOptimize(g.route({-90, 0, -96}, {90, 0, 96}));
}
BENCHMARK(BM_PlanTheWayAcrossTown)->Unit(benchmark::kMicrosecond);

void BM_FollowTheWay(benchmark::State& state) {
  const std::vector<glm::vec3> way = town().route({-90, 0, -96}, {90, 0, 96});
  float x = -90;
  for (auto _ : state) {
    x = x > 90 ? -90 : x + 0.2f;
    benchmark::DoNotOptimize(wayAhead(way, {x, 0, -95}, 18.0f));
  }
}
BENCHMARK(BM_FollowTheWay)->Unit(benchmark::kMicrosecond);

// The map's pixels as the game sizes them: the corner map (192) and the town map (512).
void BM_PaintTheWayOnTheMap(benchmark::State& state) {
  Engine e;
  Minimap* map = nullptr;
  e.layout([&] {
    GameObject* go = e.create("map");
    go->addComponent<RectTransform>();
    go->addComponent<Image>();
    map = go->addComponent<Minimap>();
    map->roads = std::make_shared<RoadGraph>(town());
    map->pixels = static_cast<int>(state.range(0));
    map->wholeTown = state.range(0) > 192;
  });
  const RoadGraph g = town();
  const std::vector<glm::vec3> a = g.route({-90, 0, -96}, {90, 0, 96}), b = g.route({90, 0, -96}, {-90, 0, 96});
  bool flip = false;
  for (auto _ : state) {
    map->setRoute((flip = !flip) ? a : b);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintTheWayOnTheMap)->Arg(192)->Arg(512)->Unit(benchmark::kMicrosecond);

}  // namespace
