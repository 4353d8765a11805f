#pragma once
// The command line: a product interface, kept stable (see README.md).
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  std::optional<std::string> dataDir;     // --data-dir: preferences, balances, progress, log
  std::optional<std::string> contentDir;  // --content-dir: levels, catalogues, configuration
  bool headless = false;
  int frames = -1;                   // quit after this many frames; -1 runs on
  std::optional<std::string> scene;  // start here instead of the first scene
  bool verbose = false;
  int fps = 60;  // fixed frame rate of headless runs
  std::optional<unsigned long long> seed;
  // Reserved: given meaning by the features that use them.
  bool autoplay = false, all = false, fullscreen = false, noVsync = false;
  std::optional<std::string> mode, report, screenshot, size;
  std::optional<int> level;
  std::optional<std::string> controls;     // --controls keyboard|touch|gamepad
  std::optional<std::string> inputScript;  // --input-script FILE
  std::optional<std::string> state;        // --state FILE
  std::string pace = "expert";             // --pace expert|human (with --autoplay)
  std::optional<std::string> leaveBy;      // --leave-by home|next (with --autoplay --all; next if not given)
  std::optional<int> vehicle;              // --vehicle: the vehicle number to ride, stored as the garage's choice
  std::vector<std::string> progressShow;   // "progress show --mode M"
  bool progressCommand = false;
};

struct WindowSize {
  int width = 0, height = 0;
};
inline constexpr WindowSize kMinWindow{160, 120}, kMaxWindow{16384, 16384};

// "1280x720" within kMinWindow to kMaxWindow; nothing, with the reason in error, otherwise.
std::optional<WindowSize> parseWindowSize(const std::string& text, std::string& error);

// Parses argv. Returns the exit code to stop with (0 after --help or --version, 2 on a bad
// command line), or nothing to go on.
std::optional<int> parse(int argc, char** argv, Options& out);

}  // namespace app
