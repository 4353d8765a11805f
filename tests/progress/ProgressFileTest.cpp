/*
 * Exercises the saving and loading of progress records against a real scratch folder, with log
 * lines captured so that a refusal can be checked by its reason. A save goes through
 * simple.dat.tmp and a rename onto simple.dat, so the failure tests look at both paths: the old
 * file must survive and the temporary one must be gone. Loading through load or read leaves the
 * folder as it was, while take may move an unreadable file aside. The fixture gives the tests
 * their folder, and the small helpers read and write raw bytes without going through the code
 * under test.
 */
#include "progress/ProgressFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "progress/NrbfWriter.h"
#include "tests/progress/Record.h"
#include "tests/progress/StreamBuilder.h"

namespace fs = std::filesystem;

namespace {

using progress_test::record;

// A file that cannot be opened gives an empty vector, just as an empty file does, so tests that
// care about the difference also ask fs::exists.
std::vector<uint8_t> readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Matches part of a line, so tests can pin the reason without fixing the whole wording. Lines pile
// up until log_.clear(), which is why loops clear before each attempt.
bool logged(const cc::Log::Capture& log, std::string_view part) {
  for (const std::string& line : log.lines())
    if (line.find(part) != std::string::npos) return true;
  return false;
}

class ProgressFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes running side by side out of each
    // other's folders.
    root_ = fs::temp_directory_path() / ("cc-progress-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown can leave a folder behind, and process ids are reused.
    fs::remove_all(root_);
    folder_ = root_ / "data";
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path file() const { return folder_ / "simple.dat"; }
  fs::path temp() const { return folder_ / "simple.dat.tmp"; }

  fs::path root_;
  fs::path folder_;
  cc::Log::Capture log_;
};

TEST_F(ProgressFileTest, SaveThenLoadGivesTheSameRecord) {
  const LevelData first = record({0, 0, 0}, {true, false, false});
  const LevelData later = record({3, 2, 0, 0}, {true, true, true, false});
  ASSERT_TRUE(ProgressFile::save(folder_, "simple", first));
  ASSERT_TRUE(ProgressFile::save(folder_, "simple", later));  // replaces the earlier file

  // Comparing raw bytes shows that the second save left nothing of the first one in the file.
  EXPECT_EQ(readAll(file()), *nrbf::writeLevelData(later));
  EXPECT_FALSE(fs::exists(temp()));
  std::optional<LevelData> back = ProgressFile::load(folder_, "simple");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, later);
  EXPECT_FALSE(fs::exists(folder_ / "parking.dat"));  // each mode has its own file
}

TEST_F(ProgressFileTest, NoFileIsNoRecordAndALogLine) {
  EXPECT_FALSE(ProgressFile::load(folder_, "simple"));
  EXPECT_TRUE(logged(log_, "no progress file at " + file().string()));
}

TEST_F(ProgressFileTest, UnusableFilesAreNoRecordAndSayWhy) {
  std::vector<uint8_t> good = *nrbf::writeLevelData(record({1}, {true}));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  // The truncated case drops just the closing MessageEnd byte, so a stream with all its values
  // present is still refused. The Garage stream ends right after its class record, yet the reason
  // expected is the class name and not the missing values. The oversized one must be turned down
  // for its size, not for its content.
  const Case cases[] = {
      {"empty", {}, "truncated"},
      {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 1), "truncated"},
      {"another class",
       StreamBuilder().header().library().typedClass(1, "Garage", StreamBuilder::levelDataMembers()).bytes,
       "unexpected class 'Garage'"},
      {"oversized", std::vector<uint8_t>(nrbf::kMaxStreamBytes + 10, 0), "larger than any progress file"},
  };
  for (const Case& c : cases) {
    writeAll(file(), c.bytes);
    log_.clear();
    EXPECT_FALSE(ProgressFile::load(folder_, "simple")) << c.what;
    EXPECT_TRUE(logged(log_, "progress file " + file().string() + " not used: ")) << c.what;
    EXPECT_TRUE(logged(log_, c.reason)) << c.what;
  }

  // The regular file has to go first, because a folder cannot be created under a name already
  // taken.
  fs::remove(file());
  fs::create_directory(file());
  EXPECT_FALSE(ProgressFile::load(folder_, "simple"));
}

TEST_F(ProgressFileTest, AFailedWriteKeepsThePreviousFile) {
  const LevelData saved = record({2, 1}, {true, true});
  ASSERT_TRUE(ProgressFile::save(folder_, "simple", saved));
  const std::vector<uint8_t> before = readAll(file());

  // The disk fills up halfway through the new file.
  ProgressFile::WriteAll diskFull = [](int fd, std::span<const uint8_t> bytes) {
    // Real bytes must reach the temporary file, or there would be no partial file to clean up. A
    // three-level stream is 218 bytes, so 109 of them are written.
    ProgressFile::writeFully(fd, bytes.first(bytes.size() / 2));
    // Set after the partial write, whose own system calls could overwrite errno.
    errno = ENOSPC;
    return false;
  };
  log_.clear();
  EXPECT_FALSE(ProgressFile::save(folder_, "simple", record({3, 3, 3}, {true, true, true}), diskFull));

  EXPECT_EQ(readAll(file()), before);
  EXPECT_FALSE(fs::exists(temp()));
  EXPECT_TRUE(logged(log_, "not saved: write: "));
  std::optional<LevelData> back = ProgressFile::load(folder_, "simple");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, saved);
}

// Here the temporary file is written in full and only the last step fails, so the clean-up after
// rename is tested apart from the one after write.
TEST_F(ProgressFileTest, AFailedRenameLeavesNoTemporaryFile) {
  fs::create_directories(file() / "occupied");  // rename(2) cannot replace a non-empty folder
  EXPECT_FALSE(ProgressFile::save(folder_, "simple", record({0}, {true})));
  EXPECT_FALSE(fs::exists(temp()));
  EXPECT_TRUE(fs::is_directory(file() / "occupied"));
  EXPECT_TRUE(logged(log_, "not saved: rename: "));
}

TEST_F(ProgressFileTest, ADataFolderThatIsAFileFailsBothWays) {
  fs::path notAFolder = root_ / "plain-file";
  writeAll(notAFolder, {1, 2, 3});
  EXPECT_FALSE(ProgressFile::save(notAFolder, "simple", record({0}, {true})));
  EXPECT_FALSE(ProgressFile::load(notAFolder, "simple"));
  EXPECT_EQ(readAll(notAFolder), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(ProgressFileTest, AStaleTemporaryFileFromACrashIsReplaced) {
  // At 5000 bytes the stale file is far longer than the 213-byte stream for two levels, so writing
  // over it without truncating would leave old bytes at the end.
  writeAll(temp(), std::vector<uint8_t>(5000, 0xAB));
  const LevelData data = record({1, 0}, {true, true});
  ASSERT_TRUE(ProgressFile::save(folder_, "simple", data));
  EXPECT_FALSE(fs::exists(temp()));
  EXPECT_EQ(*ProgressFile::load(folder_, "simple"), data);
}

TEST_F(ProgressFileTest, BaseNamesThatCouldLeaveTheFolderAreRefused) {
  // The explicit length keeps the zero byte inside the last name; without it the view would stop
  // at "sim", an ordinary name. "sim..ple" could not climb out of the folder, but two dots in a
  // row are refused wherever they stand.
  const std::string_view refused[] = {"../simple", "..", "a/b", "/tmp/simple", "sim..ple", {"sim\0ple", 8}};
  for (std::string_view name : refused) {
    log_.clear();
    EXPECT_FALSE(ProgressFile::pathFor(folder_, name)) << name;
    EXPECT_FALSE(ProgressFile::save(folder_, name, record({0}, {true}))) << name;
    EXPECT_FALSE(ProgressFile::load(folder_, name)) << name;
    EXPECT_TRUE(logged(log_, "progress file name refused")) << name;
  }
  // This is where "../simple" would have landed, one level above the data folder.
  EXPECT_FALSE(fs::exists(root_ / "simple.dat"));
  EXPECT_TRUE(fs::is_empty(folder_));

  EXPECT_EQ(ProgressFile::pathFor(folder_, "parking"), folder_ / "parking.dat");
  EXPECT_EQ(ProgressFile::pathFor(folder_, ""), folder_ / ".dat");  // a mode without a configured name
}

TEST_F(ProgressFileTest, EverySingleBitFlipEitherReadsOrIsKeptAsideWhole) {
  const std::vector<uint8_t> good = *nrbf::writeLevelData(record({3, 2, 1, 0, 0}, {true, true, true, true, false}));
  int keptAside = 0;
  // Five levels make a stream of 228 bytes, so the loop runs 1824 times.
  for (size_t bit = 0; bit < good.size() * 8; ++bit) {
    std::vector<uint8_t> flipped = good;
    // Bit 13, for example, is in byte 1 under the mask 0x20.
    flipped[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
    // Emptying the folder keeps a file set aside in an earlier round from affecting this one.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    writeAll(file(), flipped);
    const ProgressFile::Loaded got = ProgressFile::take(folder_, "simple");
    if (got.outcome == ProgressFile::Outcome::Read) {
      EXPECT_EQ(readAll(file()), flipped) << "bit " << bit;
      continue;
    }
    ASSERT_EQ(got.outcome, ProgressFile::Outcome::MovedAside) << "bit " << bit << ": " << got.problem;
    EXPECT_FALSE(fs::exists(file())) << "bit " << bit;
    EXPECT_EQ(readAll(got.aside), flipped) << "bit " << bit;
    ++keptAside;
  }
  // Without this the test would also pass if no flip were ever refused and the checks on the moved
  // file never ran.
  EXPECT_GT(keptAside, 0);
}

TEST_F(ProgressFileTest, ReadingChangesNothingWhateverTheFileHolds) {
  writeAll(file(), {1, 2, 3});
  EXPECT_EQ(ProgressFile::read(folder_, "simple").outcome, ProgressFile::Outcome::Damaged);
  EXPECT_FALSE(ProgressFile::load(folder_, "simple"));
  EXPECT_EQ(readAll(file()), (std::vector<uint8_t>{1, 2, 3}));
  // Counts the folder's entries: one means that neither a moved copy nor a temporary file was
  // added.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

}  // namespace
