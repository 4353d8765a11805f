// Cost of the saved-state calls the screens make: cached reads, and durable writes with each
// durability setting. The database lives in a scratch folder under $CC_BENCH_DIR (default /tmp),
// so run it on the kind of disk you care about.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/Prefs.h"
#include "platform/store/SaveStore.h"
#include "platform/store/Wallet.h"

namespace {

class ScratchStore {
 public:
  explicit ScratchStore(cc::Durability durability) {
    const char* base = std::getenv("CC_BENCH_DIR");
    std::string pattern = (std::filesystem::path(base && *base ? base : "/tmp") / "cc-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    store_ = cc::SaveStore::open(dir_, {.startingBalances = {{"coins", 500}}, .durability = durability});
    scope_ = std::make_unique<cc::SaveStore::Scope>(*store_);
    // A store about as full as a player's after some weeks of play.
    cc::SaveStore::Batch batch(*store_);
    for (int i = 0; i < 2000; ++i) cc::Prefs::setInt("ItemId" + std::to_string(i % 10) + " " + std::to_string(i), i);
    cc::Prefs::setString("UserName", "User48213377");
    cc::Prefs::setFloat("music", 0.35f);
  }
  ~ScratchStore() {
    scope_.reset();
    store_.reset();
    std::filesystem::remove_all(dir_);
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<cc::SaveStore> store_;
  std::unique_ptr<cc::SaveStore::Scope> scope_;
};

void BM_PrefsGetIntCached(benchmark::State& state) {
  ScratchStore store(cc::Durability::ProcessCrash);
  for (auto _ : state) benchmark::DoNotOptimize(cc::Prefs::getInt("ItemId3 1233"));
}
BENCHMARK(BM_PrefsGetIntCached);

void BM_PrefsGetFloatCached(benchmark::State& state) {
  ScratchStore store(cc::Durability::ProcessCrash);
  for (auto _ : state) benchmark::DoNotOptimize(cc::Prefs::getFloat("music"));
}
BENCHMARK(BM_PrefsGetFloatCached);

void BM_PrefsGetStringCached(benchmark::State& state) {
  ScratchStore store(cc::Durability::ProcessCrash);
  for (auto _ : state) benchmark::DoNotOptimize(cc::Prefs::getString("UserName"));
}
BENCHMARK(BM_PrefsGetStringCached);

void BM_PrefsGetMissing(benchmark::State& state) {
  ScratchStore store(cc::Durability::ProcessCrash);
  for (auto _ : state) benchmark::DoNotOptimize(cc::Prefs::getInt("Policy", 1));
}
BENCHMARK(BM_PrefsGetMissing);

// Each iteration is one committed transaction; arg 0 = ProcessCrash, 1 = PowerLoss.
void BM_PrefsSetInt(benchmark::State& state) {
  ScratchStore store(state.range(0) ? cc::Durability::PowerLoss : cc::Durability::ProcessCrash);
  std::int32_t value = 0;
  for (auto _ : state) cc::Prefs::setInt("CurrentLevel", ++value);
}
BENCHMARK(BM_PrefsSetInt)->ArgName("powerLossSafe")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PrefsSetString(benchmark::State& state) {
  ScratchStore store(state.range(0) ? cc::Durability::PowerLoss : cc::Durability::ProcessCrash);
  std::string name = "User48213377";
  for (auto _ : state) {
    name.back() = name.back() == '7' ? '8' : '7';  // an unchanged value would write nothing
    cc::Prefs::setString("UserName", name);
  }
}
BENCHMARK(BM_PrefsSetString)->ArgName("powerLossSafe")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_WalletIncrease(benchmark::State& state) {
  ScratchStore store(cc::Durability::ProcessCrash);
  for (auto _ : state) cc::Wallet::increaseFunds("coins", 1);
}
BENCHMARK(BM_WalletIncrease)->Unit(benchmark::kMicrosecond);

// A checkout: balance and ten keys in one transaction (time per whole batch).
void BM_CheckoutBatch(benchmark::State& state) {
  ScratchStore store(cc::Durability::ProcessCrash);
  for (auto _ : state) {
    cc::Prefs::Batch batch;
    cc::Wallet::increaseFunds("coins", -1);
    for (int k = 0; k < 10; ++k) cc::Prefs::setInt("ItemId0 " + std::to_string(k), k);
  }
}
BENCHMARK(BM_CheckoutBatch)->Unit(benchmark::kMicrosecond);

}  // namespace
