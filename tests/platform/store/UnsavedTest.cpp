// Saves that cannot be written for a while: the player keeps the saved balances and choices,
// is told, and nothing of the session is lost once the file can be written again.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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
#include "tests/platform/store/AsPlayer.h"
#include "tests/platform/store/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// Looks for part anywhere inside a current notice, so a test can check the fixed words of a
// message without spelling out the rest.
bool noticeSays(std::string_view part) {
  for (const std::string& n : cc::Notices::current())
    if (n.find(part) != std::string::npos) return true;
  return false;
}

// A store with the player's progress in it, closed cleanly.
void savePlayersProgress(const fs::path& dir) {
  auto store = cc::SaveStore::open(dir, {.startingBalances = {{"coins", 500}}});
  // 5923 differs from the starting 500, so a test can tell a balance read from the file from one
  // paid into a new store.
  store->wallet().setFunds("coins", 5923);
  store->prefs().setInt("CurrentVehicleIndex", 6);
}

struct Blocker {
  const char* what;
  // Keeps the file from being written while the returned database lives.
  std::function<std::unique_ptr<cc::Database>(const fs::path& file)> hold;
};

const Blocker kBlockers[] = {
    {"another program writing",
     [](const fs::path& file) {
       auto other = std::make_unique<cc::Database>(file);
       // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing a row. Other
       // connections can still read but cannot start a write until this one closes.
       other->exec("BEGIN IMMEDIATE");
       return other;
     }},
    {"another program holding the file exclusively",
     [](const fs::path& file) {
       auto other = std::make_unique<cc::Database>(file);
       // In exclusive locking mode SQLite does not give its locks back when a transaction ends, so
       // the file stays held until this connection is closed.
       other->exec("PRAGMA locking_mode=EXCLUSIVE");
       other->exec("BEGIN EXCLUSIVE");
       // Sets the value to itself: a real write that leaves the player's data as it was. Nothing
       // commits it, so closing the connection rolls it back.
       other->exec("UPDATE prefs SET value = value WHERE key = 'CurrentVehicleIndex'");
       return other;
     }},
};

TEST(Unsaved, AFileThatCannotBeWrittenAtStartShowsTheSavedStateAndIsWrittenLater) {
  for (const Blocker& blocker : kBlockers) {
    SCOPED_TRACE(blocker.what);
    ScratchDir dir;
    savePlayersProgress(dir.path());
    // Notices are reached through static calls and outlive a store, so one left from an earlier
    // case could satisfy or spoil the checks below.
    cc::Notices::clearAll();
    cc::Log::Capture quiet;
    auto holder = blocker.hold(dir / "prefs.sqlite");

    // The holder keeps its lock throughout this open, so a longer busy timeout would only make the
    // test slower.
    auto store = cc::SaveStore::open(dir.path(), {.startingBalances = {{"coins", 500}}, .busyTimeoutMs = 10});
    // The static Wallet and Prefs calls below act on this store while the scope lives.
    cc::SaveStore::Scope scope(*store);
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(store->savesPending());
    EXPECT_EQ(cc::Wallet::getFunds("coins"), 5923);  // not the starting 500
    EXPECT_EQ(cc::Prefs::getInt("CurrentVehicleIndex"), 6);
    EXPECT_TRUE(noticeSays("progress can't be saved: "));

    EXPECT_EQ(cc::Wallet::increaseFunds("coins", 100), 6023);
    EXPECT_FALSE(cc::Prefs::setInt("CurrentLevel", 4));  // kept, but not yet in the file
    EXPECT_FALSE(store->retrySaving());                  // still held

    // Destroying the holder closes its connection and with it frees the lock. The same retrySaving
    // that has just failed must now succeed.
    holder.reset();
    EXPECT_TRUE(store->retrySaving());
    EXPECT_TRUE(store->isPersistent());
    EXPECT_FALSE(noticeSays("progress can't be saved"));
    EXPECT_TRUE(cc::Prefs::setInt("FirsttimeMenu", 1));  // straight to the file again

    // The first store is still open here, so what this one reads must have reached the file
    // through retrySaving and the setInt after it, not through closing.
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
    // The lock is taken after the store has opened, so the store starts out persistent and meets
    // the lock at its first write.
    std::optional<cc::Database> other(std::in_place, dir / "prefs.sqlite");
    other->exec("BEGIN IMMEDIATE");
    // Had this waited for the lock, the test would stand still here for two seconds.
    EXPECT_FALSE(cc::Wallet::setFunds("coins", 6000));
    {
      // The batch ends with this inner block, while the other connection still holds its lock, so
      // both changes have to be kept: 6000 + 23 = 6023 coins.
      cc::Prefs::Batch batch;
      cc::Prefs::setInt("ActivePlayer", 2);
      cc::Wallet::increaseFunds("coins", 23);
    }
    EXPECT_TRUE(store->savesPending());
    EXPECT_TRUE(noticeSays("progress can't be saved: "));
    EXPECT_EQ(cc::Wallet::getFunds("coins"), 6023);
    // The lock must be gone before the store is. At the closing brace locals are destroyed in
    // reverse order, the scope first and then the store, whose closing makes the last attempt to
    // write.
    other.reset();
  }  // closing writes what was kept
  auto reopened = cc::SaveStore::open(dir.path());
  EXPECT_EQ(reopened->wallet().getFunds("coins"), 6023);
  EXPECT_EQ(reopened->prefs().getInt("ActivePlayer"), 2);
  EXPECT_EQ(reopened->prefs().getInt("CurrentVehicleIndex"), 6);
  cc::Notices::clearAll();
}

TEST(Unsaved, AReadOnlyFolderShowsTheSavedState) {
  ScratchDir dir;
  as_player::givePlayer(dir.path());
  // Permission bits do not stop root, so the steps that depend on them run as the player.
  as_player::asPlayer([&] {
    savePlayersProgress(dir.path());
    // The database file itself stays writable, but without write permission on the folder SQLite
    // cannot create the -wal and -shm files it needs beside it.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    cc::Log::Capture quiet;
    auto store = cc::SaveStore::open(dir.path(), {.startingBalances = {{"coins", 500}}});
    EXPECT_TRUE(store->savesPending());
    EXPECT_EQ(store->wallet().getFunds("coins"), 5923);
    // 5923 + 77 = 6000: the sum starts from the saved balance, although the store cannot write.
    EXPECT_EQ(store->wallet().increaseFunds("coins", 77), 6000);
    fs::permissions(dir.path(), fs::perms::owner_all);  // given back during the session
    EXPECT_TRUE(store->retrySaving());
    // Closed before the file is opened again, so the 6000 below is read from the file.
    store.reset();
    EXPECT_EQ(cc::SaveStore::open(dir.path())->wallet().getFunds("coins"), 6000);
    cc::Notices::clearAll();
  });
}

// access() judges by the real user id of the process, so the answer depends on who runs it: root
// gets true even for a file whose mode is read-only.
bool writable(const fs::path& file) { return ::access(file.c_str(), W_OK) == 0; }

// The player's progress with a later payment still in the write-ahead log, as a game that was
// killed leaves it: 7000 coins are committed, but only the log holds them.
void leaveSavesInTheLog(const fs::path& dir) {
  savePlayersProgress(dir);
  cc::Database db(dir / "prefs.sqlite");
  // SQLite normally copies the log into the database and deletes it when the last connection
  // closes. This setting turns that off, so the -wal file outlives db with the payment in it.
  sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  db.exec("UPDATE wallet SET balance = 7000 WHERE currency = 'coins'");
}

// One way to end up with a prefs.sqlite that can be written beside -wal or -shm files that cannot.
struct StuckCompanions {
  const char* what;
  std::function<void(const fs::path& dir)> make;  // runs as root when the suite does
  std::int32_t coins;                             // what the player has
  bool rootOnly = false;                          // needs files of another user
};

const StuckCompanions kStuckCompanions[] = {
    {"a session on the read-only file left them read-only",
     [](const fs::path& dir) {
       as_player::asPlayer([&] {
         savePlayersProgress(dir);
         fs::permissions(dir / "prefs.sqlite", fs::perms::owner_read | fs::perms::group_read);
         cc::Log::Capture quiet;
         // The temporary store opens and closes within this statement. Reading the read-only file
         // is enough to make SQLite create the -shm file.
         cc::SaveStore::open(dir, {.busyTimeoutMs = 10});
         ASSERT_FALSE(writable(dir / "prefs.sqlite-shm")) << "SQLite made its -shm with the file's mode";
         // Write permission comes back to the database alone. The -shm file keeps its read-only
         // mode, which is the state the test needs.
         fs::permissions(dir / "prefs.sqlite", fs::perms::owner_read | fs::perms::owner_write);
       });
     },
     5923},
    {"committed saves wait in a read-only log",
     [](const fs::path& dir) {
       as_player::asPlayer([&] {
         leaveSavesInTheLog(dir);
         // With an empty log the 7000 coins would have to be in the database already, and the case
         // would not show that the log is kept.
         ASSERT_GT(fs::file_size(dir / "prefs.sqlite-wal"), 0u);
         fs::permissions(dir / "prefs.sqlite-wal", fs::perms::owner_read);
         fs::permissions(dir / "prefs.sqlite-shm", fs::perms::owner_read);
       });
     },
     7000},
    {"another user's read-only log holds committed saves",
     [](const fs::path& dir) {
       as_player::asPlayer([&] { leaveSavesInTheLog(dir); });
       for (const char* suffix : {"-wal", "-shm"}) {
         const fs::path companion = dir / (std::string("prefs.sqlite") + suffix);
         // Giving a file to root (user 0, group 0) takes root's rights, so this runs outside
         // asPlayer, after the player has made the files.
         ASSERT_EQ(::chown(companion.c_str(), 0, 0), 0);
         fs::permissions(companion, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       }
     },
     7000, true},
};

TEST(Unsaved, CompanionFilesThatBlockAWritableFileAreMendedWhileTheFolderIsHeld) {
  for (const StuckCompanions& stuck : kStuckCompanions) {
    SCOPED_TRACE(stuck.what);
    if (stuck.rootOnly && !as_player::isRoot()) continue;  // cannot make another user's files
    ScratchDir scratch;
    const fs::path dir = scratch / "data";
    fs::create_directories(dir);
    as_player::givePlayer(scratch.path());
    // Runs before asPlayer because a case may need root. The cases switch to the player themselves
    // for the files the player should own.
    stuck.make(dir);
    as_player::asPlayer([&] {
      cc::Notices::clearAll();
      cc::Log::Capture quiet;
      {
        // Another game could have them open: they are not touched.
        auto unlocked = cc::SaveStore::open(dir, {.busyTimeoutMs = 10});
        EXPECT_TRUE(unlocked->savesPending());
        EXPECT_EQ(unlocked->wallet().getFunds("coins"), stuck.coins);
      }
      cc::Notices::clearAll();
      {
        // folderLocked is the one setting that differs from the open above: it tells the store
        // that no other game has the folder. With it the companions may be mended, and the same
        // files give a persistent store.
        auto store = cc::SaveStore::open(dir, {.busyTimeoutMs = 10, .folderLocked = true});
        EXPECT_TRUE(store->isPersistent());
        EXPECT_FALSE(noticeSays("progress can't be saved"));
        // Throwing the log away would also make the file writable, but the two cases with a
        // payment in the log would then read 5923 instead of 7000.
        EXPECT_EQ(store->wallet().getFunds("coins"), stuck.coins) << "what the log held is kept";
        EXPECT_EQ(store->prefs().getInt("CurrentVehicleIndex"), 6);
        store->wallet().increaseFunds("coins", 100);
      }
      auto reopened = cc::SaveStore::open(dir, {.folderLocked = true});
      EXPECT_TRUE(reopened->isPersistent());
      // The payment must have reached the file: 5923 + 100 = 6023 in the first case, 7000 + 100 =
      // 7100 in the others.
      EXPECT_EQ(reopened->wallet().getFunds("coins"), stuck.coins + 100);
      cc::Notices::clearAll();
    });
  }
}

TEST(Unsaved, SomethingElseInPlaceOfTheFileIsNamedAndLeftAlone) {
  struct InPlace {
    const char* what;
    std::function<void(const fs::path& file)> make;
    const char* notice;
  };
  const InPlace cases[] = {
      {"a folder", [](const fs::path& file) { fs::create_directory(file); }, " is a folder, not a file"},
      {"a pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, " is not a plain file"},
  };
  for (const InPlace& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    c.make(dir / "prefs.sqlite");
    cc::Notices::clearAll();
    cc::Log::Capture quiet;
    auto store = cc::SaveStore::open(dir.path(), {.startingBalances = {{"coins", 500}}});
    EXPECT_TRUE(store->savesPending());
    // There is no saved progress to read here, so the session runs on the starting balance.
    EXPECT_EQ(store->wallet().getFunds("coins"), 500);
    EXPECT_TRUE(noticeSays((dir / "prefs.sqlite").string() + c.notice));
    EXPECT_FALSE(noticeSays("read-only"));
    EXPECT_FALSE(store->retrySaving());
    store.reset();
    // Read together with the next check: something still exists under the name and it is not a
    // regular file, so the store neither removed it nor put a database in its place.
    EXPECT_FALSE(fs::is_regular_file(dir / "prefs.sqlite")) << "it is still there as it was";
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite"));
  }
  cc::Notices::clearAll();
}

TEST(Unsaved, AFileDamagedWhileItCouldNotBeWrittenIsSetAsideAndTheSessionSaved) {
  ScratchDir dir;
  as_player::givePlayer(dir.path());
  as_player::asPlayer([&] {
    savePlayersProgress(dir.path());
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    cc::Notices::clearAll();
    cc::Log::Capture quiet;
    auto store = cc::SaveStore::open(dir.path(), {.startingBalances = {{"coins", 500}}});
    ASSERT_TRUE(store->savesPending());
    EXPECT_EQ(store->wallet().increaseFunds("coins", 77), 6000);
    // Truncating leaves one byte, which is no SQLite database. Writing to an existing file needs
    // permission on the file, not on the folder.
    std::ofstream(dir / "prefs.sqlite", std::ios::trunc) << "x";  // the file itself is writable
    // Setting the damaged file aside gives it a new name in the folder, which takes write
    // permission on the folder.
    fs::permissions(dir.path(), fs::perms::owner_all);
    // The file has lost its contents, so the 6000 coins and the vehicle 6 found after reopening
    // can come only from what the store kept in memory.
    EXPECT_TRUE(store->retrySaving());
    store.reset();
    bool setAside = false;
    // The check compares just the start of the name, as the rest of it is not fixed here.
    for (const auto& entry : fs::directory_iterator(dir.path()))
      setAside = setAside || entry.path().filename().string().starts_with("prefs.sqlite.corrupt-");
    EXPECT_TRUE(setAside);
    auto reopened = cc::SaveStore::open(dir.path());
    EXPECT_EQ(reopened->wallet().getFunds("coins"), 6000);
    EXPECT_EQ(reopened->prefs().getInt("CurrentVehicleIndex"), 6);
    cc::Notices::clearAll();
  });
}

TEST(Unsaved, AFileMadeWritableDuringTheSessionTakesItsChangesDespiteItsCompanions) {
  ScratchDir dir;
  as_player::givePlayer(dir.path());
  as_player::asPlayer([&] {
    savePlayersProgress(dir.path());
    const fs::path file = dir / "prefs.sqlite";
    fs::permissions(file, fs::perms::owner_read);
    cc::Notices::clearAll();
    cc::Log::Capture quiet;
    auto store = cc::SaveStore::open(dir.path(), {.busyTimeoutMs = 10, .folderLocked = true});
    // Held in an optional so that it can be ended before the store it refers to, while both are
    // still in this block.
    std::optional<cc::SaveStore::Scope> scope(std::in_place, *store);
    EXPECT_EQ(cc::Wallet::increaseFunds("coins", 77), 6000);
    ASSERT_TRUE(store->savesPending());
    ASSERT_FALSE(writable(dir / "prefs.sqlite-shm")) << "reading the file left a read-only -shm";
    // The database becomes writable but its -shm file does not, so retrySaving has to deal with
    // the companion too. The store was opened with folderLocked, which allows that.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(store->retrySaving());
    scope.reset();
    store.reset();
    EXPECT_EQ(cc::SaveStore::open(dir.path())->wallet().getFunds("coins"), 6000);
    cc::Notices::clearAll();
  });
}

}  // namespace
