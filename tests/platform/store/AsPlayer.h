#pragma once
// File modes only bind a process that is not root, and the suite often runs as root. asPlayer()
// runs a piece of a test as an ordinary user: in this process when it is not root, else in a
// child that has dropped to the user "nobody" (whose gtest failures are printed as usual and
// fail the caller). Files the piece uses must be that user's: givePlayer() them first.
// Fork only where no SQLite connection is open.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace as_player {

inline constexpr uid_t kNobody = 65534;

inline bool isRoot() { return ::geteuid() == 0; }

// Hands a folder and everything in it to the player (when root; otherwise it is ours already).
inline void givePlayer(const std::filesystem::path& path) {
  if (!isRoot()) return;
  namespace fs = std::filesystem;
  ASSERT_EQ(::lchown(path.c_str(), kNobody, kNobody), 0) << path;
  if (!fs::is_directory(fs::symlink_status(path))) return;
  for (const auto& entry : fs::recursive_directory_iterator(path)) {
    ASSERT_EQ(::lchown(entry.path().c_str(), kNobody, kNobody), 0) << entry.path();
  }
}

inline void asPlayer(const std::function<void()>& piece) {
  if (!isRoot()) {
    piece();
    return;
  }
  auto failures = [] {
    const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int i = 0; i < result->total_part_count(); ++i) failed += result->GetTestPartResult(i).failed() ? 1 : 0;
    return failed;
  };
  const int failedBefore = failures();
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0) << "fork failed";
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) std::_Exit(3);
    piece();
    std::_Exit(failures() > failedBefore ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "the player's part ended by signal " << WTERMSIG(status);
  ASSERT_NE(WEXITSTATUS(status), 3) << "cannot become the user nobody";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the player's part failed (see above)";
}

}  // namespace as_player
