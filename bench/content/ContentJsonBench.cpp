// The guarded parse of data files: a shipped file, and the largest lists a file may hold or
// just past them (an array of objects must cost in proportion to its length).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/app/ContentJson.h"

namespace {

std::string objects(int n) {
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += i ? ",{}" : "{}";
  return s + "]";
}

void BM_ShippedLayout(benchmark::State& state) {
  const std::string text = cc::readDataFile(std::string(CC_SOURCE_DATA_DIR) + "/layout-menu.json");
  for (auto _ : state) benchmark::DoNotOptimize(cc::parseDataJson(text, "layout-menu.json"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ShippedLayout);

void BM_ObjectsWithinTheCap(benchmark::State& state) {
  const std::string text = objects(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(cc::parseDataJson(text, "objects.json"));
}
BENCHMARK(BM_ObjectsWithinTheCap)->Arg(10000)->Arg(99999)->Unit(benchmark::kMillisecond);

void BM_ObjectsPastTheCap(benchmark::State& state) {
  const std::string text = objects(200000);
  for (auto _ : state) {
    try {
      cc::parseDataJson(text, "objects.json");
    } catch (const cc::ContentError&) {
    }
  }
}
BENCHMARK(BM_ObjectsPastTheCap)->Unit(benchmark::kMillisecond);

}  // namespace
