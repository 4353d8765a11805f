/*
 * Everything here works on one shared state: the file, its counted size, the verbose switch and
 * the innermost capture. Log::line passes a text to the file first, then to stderr and the capture
 * where these are on, and debug and warn build on it. Until setFile opens a file, the file step is
 * skipped.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace cc {
namespace {

struct LogState {
  std::ofstream file;
  std::filesystem::path path;
  std::uintmax_t size = 0, maxBytes = Log::kMaxFileBytes;
  bool verbose = false;
  Log::Capture* capture = nullptr;
};

void openFile(LogState& s) {
  s.file.open(s.path, std::ios::app);
  if (!s.file) std::cerr << "cannot write the log file " << s.path.string() << '\n';
  std::error_code ec;
  // Appending continues an earlier run's file, so counting starts from the bytes already there.
  s.size = std::filesystem::file_size(s.path, ec);
  if (ec) s.size = 0;
}

// The current file becomes <name>.1, replacing the older one, and a new one starts.
void rotate(LogState& s) {
  s.file.close();
  std::filesystem::path old = s.path;
  old += ".1";
  std::error_code ec;
  std::filesystem::rename(s.path, old, ec);
  if (ec) std::filesystem::remove(s.path, ec);  // a log that cannot be moved is not kept growing
  openFile(s);
}

void toFile(LogState& s, std::string_view text) {
  if (!s.file.is_open()) return;
  // The 1 is the newline: at size 95 with a limit of 100, 4 bytes fit exactly and 5 rotate first.
  // An empty file accepts a text longer than the limit.
  if (s.size > 0 && s.size + text.size() + 1 > s.maxBytes) rotate(s);
  s.file << text << '\n';
  s.file.flush();  // a crash must not swallow the last lines
  s.size += text.size() + 1;
}

LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

void Log::line(std::string_view text) {
  LogState& s = state();
  toFile(s, text);
  if (s.verbose) std::cerr << text << '\n';
  if (s.capture) s.capture->lines_.emplace_back(text);
}

void Log::debug(std::string_view text) {
  LogState& s = state();
  if (s.verbose) {
    line(text);
  } else if (s.capture) {
    // Bypasses line() so that the trace stays out of the file.
    s.capture->lines_.emplace_back(text);
  }
}

void Log::warn(std::string_view text) {
  bool wasVerbose = state().verbose;
  line(text);
  // When verbose, line() has already echoed the text.
  if (!wasVerbose) std::cerr << text << '\n';
}

void Log::setFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  LogState& s = state();
  if (s.file.is_open()) s.file.close();
  s.path = path;
  s.maxBytes = maxBytes;
  openFile(s);
  if (s.size >= s.maxBytes) rotate(s);
}

void Log::closeFile() { state().file.close(); }

void Log::setVerbose(bool on) { state().verbose = on; }

Log::Capture::Capture() : previous_(state().capture) { state().capture = this; }

// Captures nest, so they must end in reverse order of creation.
Log::Capture::~Capture() { state().capture = previous_; }

bool Log::Capture::contains(std::string_view text) const {
  return std::find(lines_.begin(), lines_.end(), text) != lines_.end();
}

}  // namespace cc
