// One game at a time on a data folder, whatever stands where the lock file should be.
#include "platform/app/FolderLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "tests/platform/store/AsPlayer.h"
#include "tests/platform/store/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using as_player::asPlayer;
using as_player::givePlayer;

// Tries to take the same data folder twice and expects the second attempt to be refused. A table
// pairs each obstacle with a function that puts it where the lock belongs. The first test gives
// each entry it runs a fresh scratch folder, breaks the lock, then takes, retakes, releases and
// takes again inside asPlayer. Afterwards it inspects the disk for what was kept and what was
// touched. The second test swaps the lock for a directory while it is held, where nothing may be
// moved aside.
std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool somethingSetAside(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with("lock.corrupt-")) return true;
  return false;
}

struct BrokenLock {
  const char* what;
  // Breaks <folder>/lock; runs as root when the suite does, before the folder is the player's.
  std::function<void(const fs::path& folder, const fs::path& elsewhere)> breakIt;
  // Defaults to false, so entries that give just a name and a function run for every user.
  bool rootOnly = false;  // needs a file of another user
};

const BrokenLock kBrokenLocks[] = {
    {"a folder with a file in it",
     [](const fs::path& folder, const fs::path&) {
       // The file inside makes the directory non-empty, so a plain rmdir cannot clear it away, and
       // its text is read back at the end.
       fs::create_directory(folder / "lock");
       std::ofstream(folder / "lock" / "keep.txt") << "mine";
     }},
    {"a link to a file elsewhere",
     [](const fs::path& folder, const fs::path& elsewhere) {
       std::ofstream(elsewhere / "target") << "not the game's";
       fs::create_symlink(elsewhere / "target", folder / "lock");
     }},
    {"a link to nowhere",
     [](const fs::path& folder, const fs::path& elsewhere) {
       // The target is never created here, so if it exists later, something wrote through the
       // link.
       fs::create_symlink(elsewhere / "missing", folder / "lock");
     }},
    {"a pipe",
     [](const fs::path& folder, const fs::path&) { ASSERT_EQ(::mkfifo((folder / "lock").c_str(), 0644), 0); }},
    {"a read-only file",
     [](const fs::path& folder, const fs::path&) {
       std::ofstream(folder / "lock");
       fs::permissions(folder / "lock", fs::perms::owner_read);
     }},
    {"a file without any permission",
     [](const fs::path& folder, const fs::path&) {
       std::ofstream(folder / "lock");
       fs::permissions(folder / "lock", fs::perms::none);
     }},
    {"another user's file without any permission",
     [](const fs::path& folder, const fs::path&) {
       std::ofstream(folder / "lock");
       fs::permissions(folder / "lock", fs::perms::none);
       // A failed ASSERT leaves just this lambda, not the test that called it.
       ASSERT_EQ(::chown((folder / "lock").c_str(), 0, 0), 0);
     },
     true},
    {"a read-only folder without a lock file",
     [](const fs::path& folder, const fs::path&) {
       // Without write permission an ordinary user can list and enter the folder but cannot create
       // a lock file in it, yet the first take must still succeed.
       fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
     }},
};

TEST(FolderLock, WhateverStandsInPlaceOfTheLockOnlyOneGameGetsTheFolder) {
  for (const BrokenLock& broken : kBrokenLocks) {
    SCOPED_TRACE(broken.what);
    if (broken.rootOnly && !as_player::isRoot()) continue;  // cannot make another user's file
    ScratchDir scratch;
    const fs::path folder = scratch / "data";
    const fs::path elsewhere = scratch / "elsewhere";
    fs::create_directories(folder);
    fs::create_directories(elsewhere);
    // Comes before breakIt, so this call cannot undo an owner that breakIt sets.
    givePlayer(scratch.path());
    broken.breakIt(folder, elsewhere);
    asPlayer([&] {
      cc::FolderLock::Taken first = cc::FolderLock::take(folder);
      ASSERT_TRUE(first.lock) << first.problem;
      // Both attempts come from the same test body, so a kind of lock that a process may take
      // again for itself, such as a POSIX fcntl lock, would not do.
      cc::FolderLock::Taken second = cc::FolderLock::take(folder);
      EXPECT_FALSE(second.lock) << "two games on one folder";
      EXPECT_TRUE(second.heldElsewhere);
      EXPECT_NE(second.problem.find("already running with the data folder " + folder.string()), std::string::npos)
          << second.problem;
      first.lock.reset();
      EXPECT_TRUE(cc::FolderLock::take(folder).lock) << "the lock dies with its holder";
    });
    // Gives back the write permission that the read-only entry removed; without it an ordinary
    // user could not delete anything in the folder.
    fs::permissions(folder, fs::perms::owner_all);
    // What was in the way is kept, and nothing outside the folder was touched.
    if (fs::exists(elsewhere / "target")) {
      EXPECT_EQ(readAll(elsewhere / "target"), "not the game's");
    }
    EXPECT_FALSE(fs::exists(elsewhere / "missing"));
    // Matched by the start of the description: "a folder with a file in it" qualifies, "a
    // read-only folder..." does not. Rewording the entry would skip these checks.
    if (std::string(broken.what).starts_with("a folder")) {
      ASSERT_TRUE(somethingSetAside(folder));
      for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("lock.corrupt-")) {
          EXPECT_EQ(readAll(entry.path() / "keep.txt"), "mine");
        }
    }
  }
}

TEST(FolderLock, WhatAppearsInPlaceOfAHeldLockIsLeftAlone) {
  ScratchDir folder;
  cc::FolderLock::Taken first = cc::FolderLock::take(folder.path());
  ASSERT_TRUE(first.lock);
  // The first lock object is still alive, so the folder counts as held although its file has lost
  // its name.
  fs::remove(folder / "lock");
  fs::create_directory(folder / "lock");
  cc::FolderLock::Taken second = cc::FolderLock::take(folder.path());
  EXPECT_FALSE(second.lock);
  EXPECT_TRUE(second.heldElsewhere);
  EXPECT_FALSE(somethingSetAside(folder.path())) << "nothing is repaired while another game runs";
}

}  // namespace
