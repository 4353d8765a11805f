#pragma once
// The saved state of the game: one SQLite database, <data folder>/prefs.sqlite, holding the
// preferences (PrefsTable) and the currency balances (WalletTable).
//
// How game code reaches it. The application opens one store at start and installs it:
//
//     auto store = cc::SaveStore::open(app.persistentDataPath(), {.startingBalances = ...});
//     cc::SaveStore::Scope saves(*store);       // or SaveStore::install(store.get())
//     ...  cc::Prefs::getInt("volume")  ...  cc::Wallet::getFunds("coins")  ...
//
// cc::Prefs and cc::Wallet are static front doors to the installed store. A test installs its
// own (openInMemory() for speed, open(tempDir) to test persistence) with a Scope. With no store
// installed they use a private in-memory store and log a warning once, so nothing is saved.
//
// Durability. Each write is its own transaction, committed before the call returns; a Batch
// makes several writes one transaction, committed when the outermost Batch ends. The journal is
// SQLite's write-ahead log. With Durability::ProcessCrash (the default, synchronous=NORMAL) a
// committed write is in the operating system's hands when the call returns: it survives the
// process being killed or crashing, but the last writes may be lost if the machine loses power
// (the file stays consistent). Durability::PowerLoss (synchronous=FULL) also flushes the log to
// the disk at every commit, at the price of a disk flush per write.
//
// Damage. A file that is not a database (even one a byte long), fails SQLite's quick check when
// opened (or cannot even run it, its table list being damaged), holds tables or triggers that
// are not ours, or gives our tables a column our writes do not fill (NOT NULL without a
// default), is moved aside as prefs.sqlite.corrupt-<UTC time> (with its -wal and
// -shm files), a warning is logged and a fresh store starts. What the file's bytes put in a
// message is escaped before it is logged. Opening never throws. A balance or an int outside
// 32 bits (only a hand edit can store one) reads as the nearest 32-bit value, with a log line.
//
// Saves that cannot be written. Errors that say nothing about the file (read-only file or
// folder, a lock held by another program, no room for SQLite's -shm file, a full disk) leave it
// in place. The store then runs on a copy in memory that starts from what the file holds (read
// without writing), so balances and choices are the saved ones; the notice "progress can't be
// saved: <reason>" is posted (cc::Notices), and the whole state is written back in one
// transaction as soon as the file can be written again. That is tried after a later write, at
// most every few seconds, and when the store closes. A write during play never waits for a
// lock: one that cannot be made at once moves the store onto its copy in memory the same way.
// Something other than a file in its place (a folder, a pipe) is left alone and named so.
// With StoreOptions::folderLocked, companion files (-wal, -shm) that an earlier session on a
// read-only file left unwritable are mended before opening and before each retry: given the
// file's permissions, or replaced by a copy of their own bytes; a log is never dropped.
//
// Single-threaded, like the rest of the game. Do not carry an open store across fork().
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Installable.h"
#include "platform/store/Database.h"
#include "platform/store/PrefsTable.h"
#include "platform/store/WalletTable.h"

namespace cc {

enum class Durability { ProcessCrash, PowerLoss };

struct StoreOptions {
  StartingBalances startingBalances = {};  // currency -> balance on a fresh install
  Durability durability = Durability::ProcessCrash;
  // How long opening waits for another process holding the file. Writes during play never
  // wait: one that cannot be made at once is queued and tried again.
  int busyTimeoutMs = 2000;
  // The caller holds the data folder's lock, so no other game has these files open: SQLite's
  // companion files left unwritable by an earlier session may be mended (see "Saves that
  // cannot be written").
  bool folderLocked = false;
};

class SaveStore : public Installable<SaveStore> {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";
  static constexpr const char* kServiceName = "save store";

  // Opens or creates <dataDir>/prefs.sqlite (creating dataDir too); see Damage above.
  static std::unique_ptr<SaveStore> open(const std::filesystem::path& dataDir, const StoreOptions& options = {});
  // A store that lives in memory only; for tests and for running without a usable folder.
  static std::unique_ptr<SaveStore> openInMemory(const StoreOptions& options = {});

  ~SaveStore();
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  PrefsTable& prefs() { return *prefs_; }
  WalletTable& wallet() { return *wallet_; }
  const std::filesystem::path& file() const { return file_; }  // empty when in memory
  bool isPersistent() const { return !file_.empty(); }         // writes reach the file now
  bool savesPending() const { return !target_.empty(); }       // in memory, waiting for its file

  // The Prefs and Wallet front doors call this after each write with whether the table saved
  // it; returns whether the write is in the file (see "Saves that cannot be written").
  bool afterWrite(bool saved);
  // Tries now to write the state held in memory to its file; true when the store is on its
  // file afterwards.
  bool retrySaving();

  // One transaction for every write made while it lives (nested batches join the outermost).
  // Committed when the outermost batch ends; rolled back, with the caches reloaded, when it
  // ends by an exception. A commit that fails keeps the batch in memory, as any write that
  // cannot be made (see "Saves that cannot be written").
  class Batch {
   public:
    explicit Batch(SaveStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SaveStore& store_;
    int uncaught_;
  };

  template <class Fn>
  void transaction(Fn&& fn) {  // runs fn inside one Batch
    Batch batch(*this);
    fn();
  }

 private:
  SaveStore(std::unique_ptr<Database> db, std::filesystem::path file, const StoreOptions& options);
  static std::unique_ptr<SaveStore> openFile(const std::filesystem::path& file, const StoreOptions& options);

  void rollBack();
  void settle();  // after the outermost write or batch: move to memory, or retry the file
  // Moves the whole state to `db` (one transaction) and makes it the store's database.
  void moveTo(std::unique_ptr<Database> db, std::filesystem::path file);
  void detach(const std::string& reason);  // onto a copy in memory, waiting for file_
  void noticeUnsaved(const std::string& reason);
  static std::unique_ptr<SaveStore> detachedFrom(const std::filesystem::path& file, const std::string& reason,
                                                 const StoreOptions& options);

  std::unique_ptr<Database> db_;  // declared first: the tables' statements go before it
  std::filesystem::path file_;
  std::unique_ptr<PrefsTable> prefs_;
  std::unique_ptr<WalletTable> wallet_;
  StoreOptions options_;
  std::filesystem::path target_;  // the file this store waits to write to; empty when none
  std::chrono::steady_clock::time_point nextTry_{};
  bool writeFailed_ = false;  // a write since the last settle() did not reach the file
  int batchDepth_ = 0;
  bool batchOpen_ = false;    // BEGIN succeeded for the outermost batch
  bool batchFailed_ = false;  // an inner batch unwound: the outermost one rolls back
};

}  // namespace cc
