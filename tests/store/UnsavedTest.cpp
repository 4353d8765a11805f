// Saves that cannot be written for a while: the player keeps the saved balances and choices,
// is told, and nothing of the session is lost once the file can be written again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Notices.h"
#include "platform/store/Database.h"
#include "platform/store/Prefs.h"
#include "platform/store/SaveStore.h"
#include "platform/store/Wallet.h"
#include "tests/store/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// Looks for the text anywhere inside each current notice, and gives false when there are no
// notices.
bool noticeSays(std::string_view part) {
  for (const std::string& n : cc::Notices::current())
    if (n.find(part) != std::string::npos) return true;
  return false;
}

// A store with the player's progress in it, closed cleanly.
void savePlayersProgress(const fs::path& dir) {
  // The store is local, so it is closed on return and the file is free before a test locks it.
  auto store = cc::SaveStore::open(dir, {.startingBalances = {{"coins", 500}}});
  // 5923 differs from the starting 500, so a later read shows whether the saved balance or the
  // starting one was used.
  store->wallet().setFunds("coins", 5923);
  store->prefs().setInt("CurrentVehicleIndex", 6);
}

struct Blocker {
  const char* what;
  // Keeps the file from being written while the returned database lives.
  std::function<std::unique_ptr<cc::Database>(const fs::path& file)> hold;
};

// Two strengths of lock. The first takes SQLite's write lock, which still lets others read; the
// second asks for the file exclusively. The saved state has to be shown in both cases.
const Blocker kBlockers[] = {
    {"another program writing",
     [](const fs::path& file) {
       auto other = std::make_unique<cc::Database>(file);
       // The transaction is never committed. Destroying the connection ends it and frees the lock,
       // which is how the tests release the file.
       other->exec("BEGIN IMMEDIATE");
       return other;
     }},
    {"another program holding the file exclusively",
     [](const fs::path& file) {
       auto other = std::make_unique<cc::Database>(file);
       other->exec("PRAGMA locking_mode=EXCLUSIVE");
       other->exec("BEGIN EXCLUSIVE");
       // Sets the value to itself, so a real write is pending without any change to the player's
       // progress.
       other->exec("UPDATE prefs SET value = value WHERE key = 'CurrentVehicleIndex'");
       return other;
     }},
};

TEST(Unsaved, AFileThatCannotBeWrittenAtStartShowsTheSavedStateAndIsWrittenLater) {
  for (const Blocker& blocker : kBlockers) {
    SCOPED_TRACE(blocker.what);
    ScratchDir dir;
    savePlayersProgress(dir.path());
    // Notices are shared by the whole process, so those of an earlier pass or test could otherwise
    // satisfy the checks below.
    cc::Notices::clearAll();
    cc::Log::Capture quiet;
    // The lock is taken between the clean save and the next open, so the store meets a blocked
    // file right at its start.
    auto holder = blocker.hold(dir / "prefs.sqlite");

    auto store = cc::SaveStore::open(dir.path(), {.startingBalances = {{"coins", 500}}, .busyTimeoutMs = 10});
    cc::SaveStore::Scope scope(*store);
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(store->savesPending());
    EXPECT_EQ(cc::Wallet::getFunds("coins"), 5923);  // not the starting 500
    EXPECT_EQ(cc::Prefs::getInt("CurrentVehicleIndex"), 6);
    EXPECT_TRUE(noticeSays("progress can't be saved: "));

    // Changes build on the saved balance while saving is pending: 5923 + 100 = 6023.
    EXPECT_EQ(cc::Wallet::increaseFunds("coins", 100), 6023);
    EXPECT_FALSE(cc::Prefs::setInt("CurrentLevel", 4));  // kept, but not yet in the file
    EXPECT_FALSE(store->retrySaving());                  // still held

    // Frees the file, so the same retry that has just failed can now succeed.
    holder.reset();
    EXPECT_TRUE(store->retrySaving());
    EXPECT_TRUE(store->isPersistent());
    EXPECT_FALSE(noticeSays("progress can't be saved"));
    EXPECT_TRUE(cc::Prefs::setInt("FirsttimeMenu", 1));  // straight to the file again

    // The first store is still open here, so these values must have reached the file through
    // retrySaving() and the direct write, not through closing.
    auto reopened = cc::SaveStore::open(dir.path(), {.startingBalances = {{"coins", 500}}});
    EXPECT_EQ(reopened->wallet().getFunds("coins"), 6023);
    EXPECT_EQ(reopened->prefs().getInt("CurrentVehicleIndex"), 6);
    EXPECT_EQ(reopened->prefs().getInt("CurrentLevel"), 4);
    EXPECT_EQ(reopened->prefs().getInt("FirsttimeMenu"), 1);
  }
  cc::Notices::clearAll();
}

TEST(Unsaved, AWriteThatCannotBeMadeAtOnceIsKeptAndWrittenWhenTheStoreCloses) {
  ScratchDir dir;
  savePlayersProgress(dir.path());
  cc::Notices::clearAll();
  cc::Log::Capture quiet;
  {
    auto store = cc::SaveStore::open(dir.path(), {.busyTimeoutMs = 2000});
    cc::SaveStore::Scope scope(*store);
    ASSERT_TRUE(store->isPersistent());
    // An optional, so the connection can be closed by hand while the store is still open.
    std::optional<cc::Database> other(std::in_place, dir / "prefs.sqlite");
    other->exec("BEGIN IMMEDIATE");
    // Had this waited for the lock, the test would stand still here for two seconds.
    EXPECT_FALSE(cc::Wallet::setFunds("coins", 6000));
    {
      // The batch can't be written either. Its changes are kept on top of the earlier one: 6000 +
      // 23 = 6023.
      cc::Prefs::Batch batch;
      cc::Prefs::setInt("ActivePlayer", 2);
      cc::Wallet::increaseFunds("coins", 23);
    }
    EXPECT_TRUE(store->savesPending());
    EXPECT_TRUE(noticeSays("progress can't be saved: "));
    EXPECT_EQ(cc::Wallet::getFunds("coins"), 6023);
    // The lock has to be gone before the block ends, because closing the store is the last chance
    // to write what was kept.
    other.reset();
  }  // closing writes what was kept
  auto reopened = cc::SaveStore::open(dir.path());
  EXPECT_EQ(reopened->wallet().getFunds("coins"), 6023);
  EXPECT_EQ(reopened->prefs().getInt("ActivePlayer"), 2);
  EXPECT_EQ(reopened->prefs().getInt("CurrentVehicleIndex"), 6);
  cc::Notices::clearAll();
}

TEST(Unsaved, AReadOnlyFolderShowsTheSavedState) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  ScratchDir dir;
  savePlayersProgress(dir.path());
  // The folder can be listed and entered, but nothing can be created in it. The database file
  // keeps its own permissions, yet SQLite has no place for the extra files it needs while writing.
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  cc::Log::Capture quiet;
  auto store = cc::SaveStore::open(dir.path(), {.startingBalances = {{"coins", 500}}});
  EXPECT_TRUE(store->savesPending());
  EXPECT_EQ(store->wallet().getFunds("coins"), 5923);
  // Write permission comes back before ScratchDir is destroyed; without it the folder's contents
  // could not be removed.
  fs::permissions(dir.path(), fs::perms::owner_all);
  cc::Notices::clearAll();
}

}  // namespace
