#pragma once
// The diagnostic log: free-text lines without levels. Lines go to log.txt in the data folder
// once a file is set, to stderr when verbose, and to any capture a test holds open. Trace
// lines (debug()) reach the file and stderr only when verbose, so a long game does not fill the
// log with them. The file is rotated: once it would pass its size limit it becomes log.txt.1
// (replacing the older one) and a new log.txt is started, so at most two files are kept.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cc {

class Log {
 public:
  static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

  static void line(std::string_view text);   // append one line
  static void debug(std::string_view text);  // a trace line: file and stderr only when verbose
  // Start appending to this file, rotating it at maxBytes (see above).
  static void setFile(const std::filesystem::path& path, std::uintmax_t maxBytes = kMaxFileBytes);
  static void closeFile();                  // stop writing to the file
  static void setVerbose(bool on);          // echo lines to stderr
  static void warn(std::string_view text);  // a line, also on stderr always

  // Collects every line written while it lives; tests read lines() to check a message.
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;  // some line equals text exactly
    void clear() { lines_.clear(); }

   private:
    friend class Log;
    std::vector<std::string> lines_;
    Capture* previous_;
  };
};

}  // namespace cc
