// The game started on mutated copies of its shipped content files: whatever a mutant holds,
// the game either plays or refuses the file with a message naming it. No mutant may crash it,
// hang it, or make it take more than 1 GB.
//
// The default suite runs a short seeded pass; the "soak" label runs a long one. A failing
// mutant is left in the scratch folder named in the failure, to be replayed with
// crust-courier --content-dir <that folder> and the arguments shown.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/whole/soak/Child.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr unsigned long long kMaxBytes = 1ull << 30;
constexpr int kMaxSeconds = 60;

const char* const kFiles[] = {
    "levels.json",      "levels.json",        "levels.json",         "vehicles.json",           "wardrobe.json",
    "levelselect.json", "config.json",        "layout-menu.json",    "layout-garage.json",      "layout-shop.json",
    "layout-play.json", "layout-splash.json", "layout-loading.json", "layout-levelselect.json", "prizes.json"};

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every member and entry of the document, as pointers.
void collect(const json& v, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
  out.push_back(at);
  if (v.is_object()) {
    for (auto it = v.begin(); it != v.end(); ++it) collect(it.value(), at / it.key(), out);
  } else if (v.is_array()) {
    for (std::size_t i = 0; i < v.size(); ++i) collect(v[i], at / i, out);
  }
}

class Mutator {
 public:
  explicit Mutator(unsigned seed) : random_(seed) {}

  std::string mutate(const std::string& text) {
    if (pick(10) == 0) return mutateBytes(text);
    json doc = json::parse(text);
    if (pick(8) == 0) return hostile(doc);
    const int count = pick(3) == 0 ? 2 : 1;
    for (int n = 0; n < count; ++n) mutateOnce(doc);
    return doc.dump(1);
  }

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

 private:
  json extreme() {
    static const double values[] = {0,      -1,     1,       0.5,          -0.5,          1e308,
                                    -1e308, 9.2e18, -9.2e18, 2147483648.0, -2147483649.0, 1e-300,
                                    10001,  -10001, 1e6,     3.4e38,       4294967296.0};
    switch (pick(4)) {
      case 0: return static_cast<long long>(std::uniform_int_distribution<long long>(-1000000, 1000000)(random_));
      case 1: return std::numeric_limits<long long>::max();
      default: return values[pick(static_cast<int>(std::size(values)))];
    }
  }

  void mutateOnce(json& doc) {
    std::vector<json::json_pointer> all;
    collect(doc, json::json_pointer(), all);
    std::vector<json::json_pointer> numbers;
    for (const auto& p : all)
      if (doc[p].is_number()) numbers.push_back(p);
    // A file mutated once already may hold no number left (emptied at the top): then only the
    // kinds that take any value apply.
    const int kind = numbers.empty() ? 4 + pick(4) : pick(8);
    const auto& from = kind < 4 ? numbers : all;
    const json::json_pointer at = from[static_cast<std::size_t>(pick(static_cast<int>(from.size())))];
    json& v = doc[at];
    switch (kind) {
      case 0:
      case 1:  // a plausible number off by a little or a lot: most such files still play
        v = v.get<double>() * std::uniform_real_distribution<double>(-3.0, 3.0)(random_) +
            (pick(2) == 0 ? 0.0 : std::uniform_real_distribution<double>(-50.0, 50.0)(random_));
        if (pick(2) == 0) v = std::llround(v.get<double>());
        break;
      case 2:
      case 3:  // the extremes
        v = extreme();
        break;
      case 4:  // another type
        switch (pick(5)) {
          case 0: v = "x"; break;
          case 1: v = nullptr; break;
          case 2: v = json::array(); break;
          case 3: v = json::object(); break;
          default: v = true; break;
        }
        break;
      case 5:  // gone
        if (!at.empty())
          doc[at.parent_pointer()].erase(doc[at.parent_pointer()].is_object()
                                             ? doc[at.parent_pointer()].find(at.back())
                                             : doc[at.parent_pointer()].begin() +
                                                   static_cast<long>(std::stoul(at.back())));
        break;
      case 6:  // many more entries
        if (v.is_array() && !v.empty()) {
          const json first = v[0];
          const int copies = pick(2) == 0 ? 3 : 200;
          for (int i = 0; i < copies; ++i) v.push_back(first);
        }
        break;
      default:  // emptied
        if (v.is_array() || v.is_object()) v.clear();
        break;
    }
  }

  // One member made into what no data file holds: nesting far too deep, a list of far too many
  // entries, a text far too long.
  std::string hostile(json& doc) {
    std::vector<json::json_pointer> all;
    collect(doc, json::json_pointer(), all);
    const json::json_pointer at = all[static_cast<std::size_t>(pick(static_cast<int>(all.size())))];
    doc[at] = "@hostile@";
    std::string value;
    switch (pick(3)) {
      case 0: value = std::string(100000, '[') + std::string(100000, ']'); break;
      case 1:
        value = "[0";
        for (int i = 0; i < 300000; ++i) value += ",0";
        value += "]";
        break;
      default: value = "\"" + std::string(200000, 'x') + "\""; break;
    }
    std::string text = doc.dump(1);
    text.replace(text.find("\"@hostile@\""), 11, value);
    return text;
  }

  std::string mutateBytes(std::string text) {
    if (text.empty()) return text;
    if (pick(2) == 0) return text.substr(0, static_cast<std::size_t>(pick(static_cast<int>(text.size()))));
    text[static_cast<std::size_t>(pick(static_cast<int>(text.size())))] ^= static_cast<char>(1 << pick(8));
    return text;
  }

  std::mt19937 random_;
};

// The run that uses the mutated file the most.
std::vector<std::string> runFor(const std::string& file, Mutator& m) {
  if (file == "levels.json" || file == "vehicles.json") {
    const bool ramps = m.pick(3) == 0;
    const int level = 1 + m.pick(ramps ? 5 : 15);
    return {"--headless", "--autoplay",          "--mode",   ramps ? "Ramps" : "PizzaDelivery",
            "--level",    std::to_string(level), "--frames", "240"};
  }
  if (file == "wardrobe.json" || file == "layout-shop.json")
    return {"--headless", "--scene", "Customization", "--frames", "30"};
  if (file == "layout-splash.json") return {"--headless", "--scene", "Splash", "--frames", "30"};
  if (file == "layout-loading.json") return {"--headless", "--scene", "Loading", "--frames", "30"};
  if (file == "levelselect.json" || file == "layout-levelselect.json")
    return {"--headless", "--scene", "LevelSelection", "--frames", "30"};
  if (file == "layout-play.json") return {"--headless", "--scene", "MainScene", "--frames", "30"};
  return {"--headless", "--scene", "MainMenu", "--frames", "30"};
}

int mutantsToRun(int byDefault) {
  const char* env = std::getenv("CC_CONTENT_MUTANTS");
  return env ? std::atoi(env) : byDefault;
}

void fuzz(unsigned seed, int mutants) {
  const fs::path shippedDir = CC_SOURCE_DATA_DIR;
  const fs::path root = fs::temp_directory_path() / ("cc-content-fuzz-" + std::to_string(getpid()));
  fs::remove_all(root);
  Mutator m(seed);
  int playedCount = 0, refusedCount = 0;
  for (int n = 0; n < mutants; ++n) {
    const fs::path content = root / ("mutant-" + std::to_string(n));
    const fs::path data = root / ("data-" + std::to_string(n));
    fs::create_directories(content);
    for (const auto& entry : fs::directory_iterator(shippedDir))
      if (entry.path().extension() == ".json") fs::copy_file(entry.path(), content / entry.path().filename());
    const std::string file = kFiles[m.pick(static_cast<int>(std::size(kFiles)))];
    {
      std::ofstream out(content / file, std::ios::binary | std::ios::trunc);
      out << m.mutate(readText(shippedDir / file));
    }
    std::vector<std::string> args = runFor(file, m);
    args.insert(args.end(), {"--content-dir", content.string(), "--data-dir", data.string(), "--seed", "1"});
    std::string shown;
    for (const std::string& a : args) shown += " " + a;
    SCOPED_TRACE("mutant " + std::to_string(n) + " of seed " + std::to_string(seed) + " (" + file + "):" + shown);

#ifdef CC_SANITIZED
    soak_test::Child child(args, true, 0, kMaxSeconds);  // the sanitizers reserve far more address space
#else
    soak_test::Child child(args, true, kMaxBytes, kMaxSeconds);
#endif
    std::vector<std::string> lines;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kMaxSeconds);
    bool ended = false;
    while (std::chrono::steady_clock::now() < until)
      if (!child.readAvailable(lines, 200)) {
        ended = true;
        break;
      }
    if (!ended) child.kill();
    const int code = child.wait();
    ASSERT_TRUE(ended) << "hangs: still running after " << kMaxSeconds << " s";
    EXPECT_LE(child.maxResidentKb(), static_cast<long>(kMaxBytes / 1024)) << "took more than 1 GB";
    bool named = false;
    for (const std::string& l : lines) {
      named = named || l.find(file + ": ") != std::string::npos;
      // Shows what a sanitized build found (it also ends the run with an error code).
      if (l.find("runtime error: ") != std::string::npos || l.find("Sanitizer") != std::string::npos)
        ADD_FAILURE() << l;
    }
    const bool played = code == 0 || code == 3 || code == 4;
    const bool refused = code == 1 && named;
    ASSERT_TRUE(played || refused) << "exit code " << code << "; last line: " << (lines.empty() ? "" : lines.back());
    ++(played ? playedCount : refusedCount);
    fs::remove_all(content);
    fs::remove_all(data);
  }
  fs::remove_all(root);
  std::printf("content fuzz: %d mutants played, %d refused by name\n", playedCount, refusedCount);
}

#ifndef CC_CONTENT_FUZZ_SOAK
TEST(ContentFuzz, ShortSeededRunNeverCrashesHangsOrOverflows) { fuzz(20261224, mutantsToRun(24)); }
#else
TEST(ContentFuzzSoak, LongRunNeverCrashesHangsOrOverflows) {
  const unsigned seed = static_cast<unsigned>(std::random_device{}());
  std::printf("content fuzz seed %u\n", seed);
  fuzz(seed, mutantsToRun(400));
}
#endif

}  // namespace
