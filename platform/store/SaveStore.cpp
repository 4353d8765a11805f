#include "platform/store/SaveStore.h"

#include <sqlite3.h>

#include <exception>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"

namespace cc {
namespace {

// SQLite's companions of a database file; a stale log applied to a fresh file would corrupt it,
// so they always move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// The check lists every damaged page; the first problem is enough for the log.
std::string firstProblem(std::string report) {
  constexpr std::string_view banner = "*** in database main ***\n";
  if (report.starts_with(banner)) report.erase(0, banner.size());
  if (auto end = report.find('\n'); end != std::string::npos)
    report = report.substr(0, end) + " ...";
  return report;
}

std::unique_ptr<SaveStore> inMemoryBecause(const std::string& reason, const StoreOptions& options) {
  Log::warn(reason + "; progress, preferences and balances will not be saved this session");
  return SaveStore::openInMemory(options);
}

}  // namespace

SaveStore::SaveStore(std::unique_ptr<Database> db, std::filesystem::path file,
                     const StoreOptions& options)
    : db_(std::move(db)), file_(std::move(file)) {
  db_->exec("BEGIN IMMEDIATE");
  prefs_ = std::make_unique<PrefsTable>(*db_);
  wallet_ = std::make_unique<WalletTable>(*db_, options.startingBalances);
  db_->exec("COMMIT");
}

SaveStore::~SaveStore() = default;

std::unique_ptr<SaveStore> SaveStore::openFile(const std::filesystem::path& file,
                                               const StoreOptions& options) {
  auto db = std::make_unique<Database>(file);
  sqlite3* handle = db->handle();
  sqlite3_busy_timeout(handle, options.busyTimeoutMs);
  // Until the file is known to be ours and sound, nothing may change it: closing must not fold
  // the log into it, and the journal mode is switched only at the end. A damaged file is set
  // aside as it was found.
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  std::string check = db->pragmaText("PRAGMA quick_check");
  if (check != "ok")
    throw DatabaseError(SQLITE_CORRUPT, "quick check failed: " + firstProblem(check));
  std::unique_ptr<SaveStore> store;
  try {
    store.reset(new SaveStore(std::move(db), file, options));
  } catch (const DatabaseError& e) {
    // A sound database whose tables do not fit ours (another program's file) can never be
    // used; keeping it would mean never saving again.
    if (e.code() != SQLITE_ERROR) throw;
    throw DatabaseError(SQLITE_CORRUPT, std::string("not a save file of this game: ") + e.what());
  }
  Database& saves = *store->db_;
  std::string mode = saves.pragmaText("PRAGMA journal_mode=WAL");
  if (mode != "wal") Log::line("saves: no write-ahead log here, journal mode is " + mode);
  saves.exec(options.durability == Durability::PowerLoss ? "PRAGMA synchronous=FULL"
                                                         : "PRAGMA synchronous=NORMAL");
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return store;
}

std::unique_ptr<SaveStore> SaveStore::open(const std::filesystem::path& dataDir,
                                           const StoreOptions& options) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec)
    return inMemoryBecause("cannot create the folder " + dataDir.string() + ": " + ec.message(),
                           options);
  std::filesystem::path file = dataDir / kFileName;
  try {
    return openFile(file, options);
  } catch (const DatabaseError& e) {
    if (!e.meansDamagedFile())
      return inMemoryBecause("cannot open " + file.string() + ": " + e.what(), options);
    std::string problem;
    std::filesystem::path aside = moveAside(file, kCompanionSuffixes, problem);
    if (aside.empty()) {
      return inMemoryBecause(file.string() + " is damaged (" + e.what() + ") and " + problem,
                             options);
    }
    Log::warn("the saved preferences and balances in " + file.string() + " could not be read (" +
              e.what() + "); the file was moved to " + aside.string() + " and a fresh one started");
  }
  try {
    return openFile(file, options);
  } catch (const DatabaseError& e) {
    return inMemoryBecause("cannot start a fresh " + file.string() + ": " + e.what(), options);
  }
}

std::unique_ptr<SaveStore> SaveStore::openInMemory(const StoreOptions& options) {
  return std::unique_ptr<SaveStore>(
      new SaveStore(std::make_unique<Database>(":memory:"), {}, options));
}

SaveStore& SaveStore::current() {
  if (SaveStore* store = installed()) return *store;
  static std::unique_ptr<SaveStore> fallback;
  if (!fallback) {
    Log::warn("no save store installed: preferences and balances live in memory only");
    fallback = openInMemory();
  }
  return *fallback;
}


// --- Batch ------------------------------------------------------------------------------------

SaveStore::Batch::Batch(SaveStore& store) : store_(store), uncaught_(std::uncaught_exceptions()) {
  if (store_.batchDepth_++ > 0) return;
  store_.batchFailed_ = false;
  try {
    store_.db_->exec("BEGIN IMMEDIATE");
    store_.batchOpen_ = true;
  } catch (const DatabaseError& e) {
    // The writes still happen, each in its own transaction.
    store_.batchOpen_ = false;
    Log::warn(std::string("cannot start a batch of saves: ") + e.what());
  }
}

SaveStore::Batch::~Batch() {
  if (std::uncaught_exceptions() > uncaught_) store_.batchFailed_ = true;
  if (--store_.batchDepth_ > 0 || !store_.batchOpen_) return;
  store_.batchOpen_ = false;
  if (store_.batchFailed_) {
    store_.rollBack();
    return;
  }
  try {
    store_.db_->exec("COMMIT");
  } catch (const DatabaseError& e) {
    Log::warn(std::string("cannot save a batch of changes: ") + e.what());
    store_.rollBack();
  }
}

void SaveStore::rollBack() {
  try {
    if (!sqlite3_get_autocommit(db_->handle())) db_->exec("ROLLBACK");
    prefs_->reload();
    wallet_->reload();
  } catch (const DatabaseError& e) {
    Log::warn(std::string("cannot undo a batch of changes: ") + e.what());
  }
}

}  // namespace cc
