// The diagnostic log file: trace lines only when asked for, and a size that stays bounded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "tests/platform/store/ScratchDir.h"

namespace {

// Binary mode leaves line endings untranslated, so sizes and text compare byte for byte. A file
// that cannot be opened reads as an empty string.
std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The log's file and verbose flag are static state shared by the tests, so the destructor undoes
// both even when an assertion ends a test early. Declare it after the ScratchDir: it is then
// destroyed first and the file is closed before that object goes.
struct LogFile {
  explicit LogFile(const std::filesystem::path& file, std::uintmax_t maxBytes = cc::Log::kMaxFileBytes) {
    cc::Log::setFile(file, maxBytes);
  }
  ~LogFile() {
    cc::Log::closeFile();
    cc::Log::setVerbose(false);
  }
};

TEST(LogFile, TraceLinesReachTheFileOnlyWhenVerbose) {
  ScratchDir dir;
  const auto file = dir / "log.txt";
  LogFile log(file);
  cc::Log::Capture capture;
  cc::Log::line("a problem");
  cc::Log::debug("Triggered!!!");
  EXPECT_EQ(readAll(file), "a problem\n");
  EXPECT_TRUE(capture.contains("Triggered!!!"));  // tests still see every line
  cc::Log::setVerbose(true);
  // What the verbose line sends to stderr is captured and dropped; only the file matters here.
  testing::internal::CaptureStderr();
  cc::Log::debug("Pizaa gaya");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(readAll(file), "a problem\nPizaa gaya\n");
}

TEST(LogFile, ALongGameKeepsTwoBoundedFiles) {
  ScratchDir dir;
  const auto file = dir / "log.txt";
  {
    // The temporary stream closes at the end of the statement, so all 5001 bytes are on disk
    // before setFile looks at the size and finds it over 4096.
    std::ofstream(file) << std::string(5000, 'x') << '\n';  // an earlier game left it full
  }
  const std::uintmax_t limit = 4096;
  LogFile log(file, limit);
  EXPECT_EQ(std::filesystem::file_size(file), 0u) << "a full log is set aside when the game starts";
  EXPECT_EQ(std::filesystem::file_size(dir / "log.txt.1"), 5001u);
  // With its newline a line takes 100 bytes, so 40 lines fit under 4096 and the 41st would not.
  // The loop writes 100000 bytes and so forces many changes of file.
  const std::string line(99, 'y');
  for (int n = 0; n < 1000; ++n) {
    cc::Log::line(line);
    ASSERT_LE(std::filesystem::file_size(file), limit);
  }
  EXPECT_LE(std::filesystem::file_size(dir / "log.txt.1"), limit);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 2);
  const std::string last = readAll(file);
  EXPECT_EQ(last.substr(last.size() - 100), line + "\n");
}

}  // namespace
