// Replays the fuzzing corpus: every file must load or fail cleanly (run under ./run-tests --asan
// to catch memory errors); files named valid-* must load and broken-* must not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "progress/NrbfReader.h"
#include "progress/NrbfWriter.h"

namespace fs = std::filesystem;

TEST(ProgressCorpus, EveryFileLoadsOrFailsCleanly) {
  const fs::path corpus = fs::path(CC_SOURCE_DIR) / "tests/progress/fuzz/corpus/progress";
  size_t valid = 0, broken = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string name = entry.path().filename().string();
    nrbf::ReadResult result = nrbf::readLevelData(bytes);
    EXPECT_NE(result.data.has_value(), !result.error.empty()) << name;
    if (name.starts_with("valid-")) {
      ++valid;
      ASSERT_TRUE(result.data) << name << ": " << result.error;
      // What we read, we can write and read again unchanged.
      std::optional<std::vector<uint8_t>> again = nrbf::writeLevelData(*result.data);
      ASSERT_TRUE(again) << name;
      nrbf::ReadResult back = nrbf::readLevelData(*again);
      ASSERT_TRUE(back.data) << name;
      EXPECT_EQ(*back.data, *result.data) << name;
    } else if (name.starts_with("broken-")) {
      ++broken;
      EXPECT_FALSE(result.data) << name;
    }
  }
  EXPECT_GT(valid, 0u);
  EXPECT_GT(broken, 0u);
}
