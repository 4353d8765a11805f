#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace cc {
namespace {

struct LogState {
  std::ofstream file;
  bool verbose = false;
  Log::Capture* capture = nullptr;
};

LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

void Log::line(std::string_view text) {
  LogState& s = state();
  if (s.file.is_open()) {
    s.file << text << '\n';
    s.file.flush();  // a crash must not swallow the last lines
  }
  if (s.verbose) std::cerr << text << '\n';
  if (s.capture) s.capture->lines_.emplace_back(text);
}

void Log::warn(std::string_view text) {
  bool wasVerbose = state().verbose;
  line(text);
  if (!wasVerbose) std::cerr << text << '\n';
}

void Log::setFile(const std::filesystem::path& path) {
  LogState& s = state();
  if (s.file.is_open()) s.file.close();
  s.file.open(path, std::ios::app);
  if (!s.file) std::cerr << "cannot write the log file " << path.string() << '\n';
}

void Log::closeFile() { state().file.close(); }

void Log::setVerbose(bool on) { state().verbose = on; }

Log::Capture::Capture() : previous_(state().capture) { state().capture = this; }

Log::Capture::~Capture() { state().capture = previous_; }

bool Log::Capture::contains(std::string_view text) const {
  return std::find(lines_.begin(), lines_.end(), text) != lines_.end();
}

}  // namespace cc
