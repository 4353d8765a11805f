// Cost of reading and writing a mode's progress: the codec alone, and a whole durable save.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "progress/NrbfReader.h"
#include "progress/NrbfWriter.h"
#include "progress/ProgressFile.h"

namespace {

LevelData progress(size_t levels) {
  LevelData data;
  data.setStars(std::make_shared<std::vector<int32_t>>(levels, 2));
  data.setLevels(std::make_shared<std::vector<bool>>(levels, true));
  return data;
}

void BM_Write(benchmark::State& state) {
  LevelData data = progress(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(nrbf::writeLevelData(data));
}
BENCHMARK(BM_Write)->Arg(30)->Arg(1000);

void BM_Read(benchmark::State& state) {
  std::vector<uint8_t> bytes = *nrbf::writeLevelData(progress(static_cast<size_t>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(nrbf::readLevelData(bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Read)->Arg(30)->Arg(1000);

// Includes both fsyncs, so it measures the disk as much as the code.
void BM_SaveDurably(benchmark::State& state) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("cc-progress-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  LevelData data = progress(30);
  for (auto _ : state) benchmark::DoNotOptimize(ProgressFile::save(folder, "simple", data));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveDurably)->Unit(benchmark::kMicrosecond);

}  // namespace
