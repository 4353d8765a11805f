// Memory of the game in play, measured from outside as the system sees it: each case starts a
// fresh process, samples its /proc files while it runs and reports the peak resident set and,
// at the sample where the resident set was largest, what it was made of.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/memory/memory_bench --benchmark_repetitions=3
//
// Cases:
//   PlayWindowed  the game, level 1 played by itself in a 1280x720 window (the player's case)
//   PlayHeadless  the same level with no window and no GL: the game's own memory
//   GlFloor       a window with the same GL context that only clears and swaps (gl_floor): what
//                 any program pays for this driver, the part the game cannot cut
// MEMORY_BENCH_FRAMES sets the frames each run lasts (1500 by default); MEMORY_BENCH_GAME runs
// another build of the game (an older one, to compare in the same session).
//
// Counters, in MB: peak (the kernel's high-water mark of the resident set), and at the largest
// sample: rss; anon and file (resident anonymous and file-backed pages); heap (the brk heap),
// anon_maps (other anonymous mappings: large allocations, thread stacks, driver buffers); llvm
// and driver (the GL driver's libraries: code, and their private relocated data in *_private);
// libs (every other file mapping, the game's binary included); private (pages only this process
// holds: what a second copy of the game would add).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct Sample {
  double rss = 0, anon = 0, file = 0, shmem = 0, hwm = 0;  // from status
  double heap = 0, anonMaps = 0, llvm = 0, llvmPrivate = 0, driver = 0, driverPrivate = 0, libs = 0, priv = 0;
};

double kb(const std::string& line) {
  std::istringstream in(line.substr(line.find(':') + 1));
  double v = 0;
  in >> v;
  return v / 1024.0;  // MB
}

bool readStatus(pid_t pid, Sample& s) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmRSS:", 0) == 0)
      s.rss = kb(line);
    else if (line.rfind("VmHWM:", 0) == 0)
      s.hwm = kb(line);
    else if (line.rfind("RssAnon:", 0) == 0)
      s.anon = kb(line);
    else if (line.rfind("RssFile:", 0) == 0)
      s.file = kb(line);
    else if (line.rfind("RssShmem:", 0) == 0)
      s.shmem = kb(line);
  }
  return s.rss > 0;
}

// Resident pages by mapping: which library, the heap, other anonymous memory.
void readMaps(pid_t pid, Sample& s) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
  std::string line, path;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    const bool header = std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < line.find(' ');
    if (header) {
      // address perms offset dev inode [path]
      std::istringstream h(line);
      std::string field;
      for (int i = 0; i < 5; ++i) h >> field;
      path.clear();
      std::getline(h >> std::ws, path);
      continue;
    }
    const bool rss = line.rfind("Rss:", 0) == 0;
    const bool priv = line.rfind("Private_Clean:", 0) == 0 || line.rfind("Private_Dirty:", 0) == 0;
    if (!rss && !priv) continue;
    const double v = kb(line);
    if (priv) s.priv += v;
    const bool llvm = path.find("libLLVM") != std::string::npos;
    const bool driver = path.find("_dri.so") != std::string::npos || path.find("libgallium") != std::string::npos ||
                        path.find("libglapi") != std::string::npos;
    if (llvm)
      (rss ? s.llvm : s.llvmPrivate) += v;
    else if (driver)
      (rss ? s.driver : s.driverPrivate) += v;
    else if (!rss)
      continue;
    else if (path == "[heap]")
      s.heap += v;
    else if (path.empty() || path[0] != '/')
      s.anonMaps += v;
    else
      s.libs += v;
  }
}

struct Run {
  bool ok = false;
  std::string error;
  double peak = 0;  // MB
  double hwm = 0;   // the last high-water mark read
  Sample atPeak;
};

// Starts `argv` (no shell), samples it until it ends.
Run sampleProcess(const std::vector<std::string>& args) {
  Run run;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) {
    run.error = "cannot start " + args[0];
    return run;
  }
  int status = 0;
  rusage usage{};
  for (int n = 0;; ++n) {
    const pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    Sample s;
    if (readStatus(pid, s)) {
      run.hwm = std::max(run.hwm, s.hwm);
      // The full map is dearer to read; every fifth sample, and always when the set grew.
      if (s.rss > run.atPeak.rss || n % 5 == 0) readMaps(pid, s);
      if (s.rss > run.atPeak.rss && s.llvm + s.heap + s.libs > 0) run.atPeak = s;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The game's self-play ends with 4 when the frames ran out before the level did: that is the
  // bench's own limit, not a failure.
  const bool ended = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 4);
  if (!ended) {
    run.error = args[0] + " failed (status " + std::to_string(status) + ")";
    return run;
  }
  run.peak = std::max(static_cast<double>(usage.ru_maxrss) / 1024.0, run.hwm);
  run.ok = true;
  return run;
}

int framesWanted() {
  const char* v = std::getenv("MEMORY_BENCH_FRAMES");
  return v ? std::max(1, std::atoi(v)) : 1500;
}

void measure(benchmark::State& state, const std::vector<std::string>& args) {
  Run run;
  for (auto _ : state) run = sampleProcess(args);
  const auto dataDir = std::find(args.begin(), args.end(), "--data-dir");
  if (dataDir != args.end() && dataDir + 1 != args.end()) std::filesystem::remove_all(*(dataDir + 1));
  if (!run.ok) {
    state.SkipWithError(run.error.c_str());
    return;
  }
  const Sample& s = run.atPeak;
  state.counters["peak"] = run.peak;
  state.counters["rss"] = s.rss;
  state.counters["anon"] = s.anon;
  state.counters["file"] = s.file;
  state.counters["shmem"] = s.shmem;
  state.counters["heap"] = s.heap;
  state.counters["anon_maps"] = s.anonMaps;
  state.counters["llvm"] = s.llvm;
  state.counters["llvm_private"] = s.llvmPrivate;
  state.counters["driver"] = s.driver;
  state.counters["driver_private"] = s.driverPrivate;
  state.counters["libs"] = s.libs;
  state.counters["private"] = s.priv;
}

std::vector<std::string> game(bool windowed) {
  static int runs = 0;
  const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                     ("cc-memory-bench-" + std::to_string(getpid()) + "-" + std::to_string(++runs));
  std::filesystem::remove_all(data);
  const char* other = std::getenv("MEMORY_BENCH_GAME");
  std::vector<std::string> args{other && *other ? other : CC_GAME_BINARY,
                                "--data-dir",
                                data.string(),
                                "--scene",
                                "MainScene",
                                "--mode",
                                "PizzaDelivery",
                                "--level",
                                "1",
                                "--autoplay",
                                "--frames",
                                std::to_string(framesWanted())};
  if (windowed)
    args.insert(args.end(), {"--size", "1280x720", "--no-vsync"});
  else
    args.push_back("--headless");
  return args;
}

void BM_PlayWindowed(benchmark::State& state) { measure(state, game(true)); }
void BM_PlayHeadless(benchmark::State& state) { measure(state, game(false)); }
void BM_GlFloor(benchmark::State& state) {
  measure(state, {CC_FLOOR_BINARY, std::to_string(framesWanted()), "1280x720"});
}

BENCHMARK(BM_PlayWindowed)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlayHeadless)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlFloor)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
