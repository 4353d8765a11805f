#include "platform/store/SaveStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Notices.h"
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
  if (auto end = report.find('\n'); end != std::string::npos) report = report.substr(0, end) + " ...";
  return report;
}

std::unique_ptr<SaveStore> inMemoryBecause(const std::string& reason, const StoreOptions& options) {
  Log::warn(reason + "; progress, preferences and balances will not be saved this session");
  return SaveStore::openInMemory(options);
}

constexpr const char* kUnsavedNotice = "saves";

// Why a file cannot be written, in words for the player; SQLite's own words go to the log.
std::string plainReason(int code, const std::filesystem::path& file) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (std::filesystem::is_directory(status)) return file.string() + " is a folder, not a file";
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    return file.string() + " is not a plain file";
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "another program is using " + file.string();
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH: return file.string() + " or its folder is read-only";
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_IOERR: return "the disk reports an error with " + file.string();
    default: return "cannot write " + file.string();
  }
}
constexpr auto kRetryEvery = std::chrono::seconds(3);

// A file name as an SQLite URI path: everything but plain characters percent-encoded.
std::string uriOf(const std::filesystem::path& file, const char* query) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri + "?" + query;
}

// Copies what the file holds into `memory` without writing to the file or its folder: a plain
// read-only open first (it sees the write-ahead log), then one that ignores locks and the log,
// for a file locked by another program or a folder where SQLite cannot make its -shm file.
bool copySavedState(const std::filesystem::path& file, Database& memory) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  for (const char* query : {"mode=ro", "immutable=1"}) {
    sqlite3* disk = nullptr;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    bool copied = false;
    if (sqlite3_open_v2(uriOf(file, query).c_str(), &disk, flags, nullptr) == SQLITE_OK) {
      if (sqlite3_backup* backup = sqlite3_backup_init(memory.handle(), "main", disk, "main")) {
        copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        sqlite3_backup_finish(backup);
      }
    }
    sqlite3_close_v2(disk);
    if (copied) return true;
  }
  return false;
}

// Anything but a plain file (a folder, a pipe that would hold up the game forever, a device)
// is never opened, and never moved aside either: it may be the player's.
void checkIsAPlainFile(const std::filesystem::path& file) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    throw DatabaseError(SQLITE_CANTOPEN, file.string() + " is not a plain file");
}

// A file with anything in it must begin as every database does: SQLite takes a file of a byte
// or two for an empty database and writes over it.
void checkHeader(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return;  // SQLite says why it cannot be opened
  char head[16] = {};
  in.read(head, sizeof head);
  const std::streamsize got = in.gcount();
  if (got == 0) return;  // empty: a fresh store
  if (got < static_cast<std::streamsize>(sizeof head) || std::memcmp(head, "SQLite format 3", sizeof head) != 0)
    throw DatabaseError(SQLITE_NOTADB, "the file does not begin as a database does");
}

// Only our two tables, and nothing that changes what our writes do. Another program's database
// must not be written into; a trigger could undo a payment; a column our writes do not fill
// (NOT NULL, no default) would refuse every save. A view, an index or a column more that
// takes NULL changes nothing for us, and a save edited that way is kept.
void checkTablesAreOurs(Database& db) {
  Statement all(db,
                "SELECT type, name FROM sqlite_schema WHERE type IN ('table', 'trigger') "
                "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
  while (all.step()) {
    const std::string type = all.columnText(0), name = all.columnText(1);
    if (type == "table" && (name == "prefs" || name == "wallet")) continue;
    throw DatabaseError(SQLITE_CORRUPT, "not a save file of this game: it holds the " + type + " \"" + name + "\"");
  }
  Database ours(":memory:");
  {
    PrefsTable prefs(ours);
    WalletTable wallet(ours, {});
  }
  for (const char* table : {"prefs", "wallet"}) {
    std::set<std::string> ourColumns;
    Statement reference(ours, "SELECT name FROM pragma_table_info(?1)");
    reference.bind(1, std::string_view(table));
    while (reference.step()) ourColumns.insert(reference.columnText(0));
    Statement columns(db, "SELECT name, \"notnull\", dflt_value IS NULL FROM pragma_table_info(?1)");
    columns.bind(1, std::string_view(table));
    while (columns.step()) {
      const std::string name = columns.columnText(0);
      if (ourColumns.count(name) || !columns.columnInt(1) || !columns.columnInt(2)) continue;
      throw DatabaseError(SQLITE_CORRUPT, std::string("not a save file of this game: its ") + table +
                                              " table has a column \"" + name + "\" that our saves do not fill");
    }
  }
}

// Opens the file and makes sure it is a sound save of ours without changing it: until then,
// closing must not fold the log into it (a damaged file is set aside as it was found). Throws
// DatabaseError; meansDamagedFile() for a file that can never be used.
std::unique_ptr<Database> openChecked(const std::filesystem::path& file, int busyTimeoutMs) {
  checkIsAPlainFile(file);
  checkHeader(file);
  auto db = std::make_unique<Database>(file);
  sqlite3_busy_timeout(db->handle(), busyTimeoutMs);
  sqlite3_db_config(db->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  std::string check;
  try {
    check = db->pragmaText("PRAGMA quick_check");
  } catch (const DatabaseError& e) {
    // The check cannot even be prepared when the schema text itself is damaged; such a file
    // can never be used, so it is damage like any other.
    if (e.code() != SQLITE_ERROR) throw;
    throw DatabaseError(SQLITE_CORRUPT, std::string("the file's table list is damaged: ") + e.what());
  }
  if (check != "ok") throw DatabaseError(SQLITE_CORRUPT, "quick check failed: " + firstProblem(check));
  checkTablesAreOurs(*db);
  return db;
}

// Every connection to a database in WAL mode holds a shared lock on one byte of its -shm file
// (offset 128) for as long as it is open. Only asked while this process has no connection to
// the file: closing a descriptor drops the process's own locks on it.
bool someoneIsConnected(const std::filesystem::path& file) {
  const std::string shm = file.string() + "-shm";
  const int fd = ::open(shm.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = 128;
  probe.l_len = 1;
  const bool held = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
  ::close(fd);
  return held;
}

// SQLite makes a database's companions with the database's own mode, so a session on a
// read-only file leaves read-only ones behind, and those keep the file from being written
// after it is writable again. Called only while this game holds the data folder, so no other
// game has them open. Nothing they hold is dropped: the log may hold saves not yet in the file.
void mendCompanions(const std::filesystem::path& file) {
  struct stat db {};
  if (::stat(file.c_str(), &db) != 0 || !S_ISREG(db.st_mode) || ::access(file.c_str(), R_OK | W_OK) != 0) return;
  bool othersChecked = false;
  for (const char* suffix : kCompanionSuffixes) {
    const std::string companion = file.string() + suffix;
    struct stat st {};
    if (::lstat(companion.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::access(companion.c_str(), R_OK | W_OK) == 0) continue;
    const mode_t mode = db.st_mode & 0777;
    if (::chmod(companion.c_str(), mode) == 0 && ::access(companion.c_str(), R_OK | W_OK) == 0) {
      Log::line("saves: " + companion + " could not be written; it now has the permissions of " + file.string());
      continue;
    }
    // Another user's: a copy of our own, byte for byte, takes its place. A program connected to
    // the database would go on using the old one, so then nothing is replaced.
    if (!othersChecked && someoneIsConnected(file)) {
      Log::line("saves: " + companion + " cannot be written, and another program has " + file.string() + " open");
      return;
    }
    othersChecked = true;
    std::ifstream in(companion, std::ios::binary);
    std::string bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), {});
    // The -shm only indexes the log: SQLite rebuilds it from an empty file. The others are
    // never replaced by less than they hold.
    if ((!in.is_open() || in.bad()) && std::string_view(suffix) != "-shm") {
      Log::line("saves: cannot mend " + companion + ": it cannot be read");
      continue;
    }
    std::string problem;
    if (!replaceFile(companion, bytes, problem)) {
      Log::line("saves: cannot mend " + companion + ": " + problem);
      continue;
    }
    ::chmod(companion.c_str(), mode);
    Log::line("saves: " + companion + " could not be written; a copy of it that can took its place");
  }
}

}  // namespace

SaveStore::SaveStore(std::unique_ptr<Database> db, std::filesystem::path file, const StoreOptions& options)
    : db_(std::move(db)), file_(std::move(file)), options_(options) {
  db_->exec("BEGIN IMMEDIATE");
  prefs_ = std::make_unique<PrefsTable>(*db_);
  wallet_ = std::make_unique<WalletTable>(*db_, options.startingBalances);
  db_->exec("COMMIT");
}

SaveStore::~SaveStore() {
  if (savesPending()) retrySaving();  // a last chance for the session's progress
}

std::unique_ptr<SaveStore> SaveStore::openFile(const std::filesystem::path& file, const StoreOptions& options) {
  auto db = openChecked(file, options.busyTimeoutMs);
  sqlite3* handle = db->handle();
  // The journal mode is switched only once the tables are in place.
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
  saves.exec(options.durability == Durability::PowerLoss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // Waiting is for opening; a write during play that cannot be made at once is queued in
  // memory instead of holding up a frame.
  sqlite3_busy_timeout(handle, 0);
  return store;
}

std::unique_ptr<SaveStore> SaveStore::open(const std::filesystem::path& dataDir, const StoreOptions& options) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec)
    return detachedFrom(dataDir / kFileName, "cannot create the folder " + dataDir.string() + ": " + ec.message(),
                        options);
  std::filesystem::path file = dataDir / kFileName;
  if (options.folderLocked) mendCompanions(file);
  try {
    return openFile(file, options);
  } catch (const DatabaseError& e) {
    const std::string why = printableText(e.what());
    if (!e.meansDamagedFile()) {
      Log::line("saves: cannot open " + file.string() + ": " + why);
      return detachedFrom(file, plainReason(e.code(), file), options);
    }
    std::string problem;
    std::filesystem::path aside = moveAside(file, kCompanionSuffixes, problem);
    if (aside.empty()) {
      return inMemoryBecause(file.string() + " is damaged (" + why + ") and " + problem, options);
    }
    Log::warn("the saved preferences and balances in " + file.string() + " could not be read (" + why +
              "); the file was moved to " + aside.string() + " and a fresh one started");
  }
  try {
    return openFile(file, options);
  } catch (const DatabaseError& e) {
    return inMemoryBecause("cannot start a fresh " + file.string() + ": " + printableText(e.what()), options);
  }
}

std::unique_ptr<SaveStore> SaveStore::openInMemory(const StoreOptions& options) {
  return std::unique_ptr<SaveStore>(new SaveStore(std::make_unique<Database>(":memory:"), {}, options));
}

std::unique_ptr<SaveStore> SaveStore::detachedFrom(const std::filesystem::path& file, const std::string& reason,
                                                   const StoreOptions& options) {
  std::unique_ptr<SaveStore> store;
  try {
    auto memory = std::make_unique<Database>(":memory:");
    bool copied = copySavedState(file, *memory);
    if (copied) {
      try {
        checkTablesAreOurs(*memory);
      } catch (const DatabaseError& e) {
        Log::line("saves: " + file.string() + " is not a usable save (" + printableText(e.what()) + ")");
        memory = std::make_unique<Database>(":memory:");
        copied = false;
      }
    }
    try {
      store.reset(new SaveStore(std::move(memory), {}, options));
    } catch (const DatabaseError&) {
      if (!copied) throw;
      store.reset(new SaveStore(std::make_unique<Database>(":memory:"), {}, options));  // not our tables
    }
    if (!copied) Log::line("saves: nothing could be read from " + file.string() + "; starting from the defaults");
  } catch (const DatabaseError& e) {
    return inMemoryBecause(reason + "; and no store in memory: " + e.what(), options);
  }
  store->target_ = file;
  store->nextTry_ = std::chrono::steady_clock::now() + kRetryEvery;
  store->noticeUnsaved(reason);
  return store;
}

void SaveStore::noticeUnsaved(const std::string& reason) {
  Notices::post(kUnsavedNotice, "progress can't be saved: " + reason);
}

bool SaveStore::afterWrite(bool saved) {
  if (!saved) writeFailed_ = true;
  if (batchDepth_ == 0) settle();
  return saved && isPersistent();
}

void SaveStore::settle() {
  const bool failed = std::exchange(writeFailed_, false);
  if (failed && isPersistent()) {
    Log::line("saves: cannot write " + file_.string() + ": " + sqlite3_errmsg(db_->handle()));
    detach(plainReason(sqlite3_errcode(db_->handle()), file_));
  } else if (savesPending() && std::chrono::steady_clock::now() >= nextTry_) {
    retrySaving();
  }
}

void SaveStore::moveTo(std::unique_ptr<Database> db, std::filesystem::path file) {
  db->exec("BEGIN IMMEDIATE");
  auto prefs = std::make_unique<PrefsTable>(*db);
  auto wallet = std::make_unique<WalletTable>(*db, StartingBalances{});
  prefs->replaceWith(*prefs_);
  wallet->replaceWith(*wallet_);
  db->exec("COMMIT");
  // The old tables' statements go before their database.
  prefs_ = std::move(prefs);
  wallet_ = std::move(wallet);
  db_ = std::move(db);
  file_ = std::move(file);
}

void SaveStore::detach(const std::string& reason) {
  try {
    if (!sqlite3_get_autocommit(db_->handle())) db_->exec("ROLLBACK");
    const std::filesystem::path file = file_;
    moveTo(std::make_unique<Database>(":memory:"), {});
    target_ = file;
  } catch (const DatabaseError& e) {
    Log::warn("cannot keep the saves in memory: " + std::string(e.what()));
    return;
  }
  nextTry_ = std::chrono::steady_clock::now() + kRetryEvery;
  noticeUnsaved(reason + "; this session's changes are kept and saved when the file can be written");
}

bool SaveStore::retrySaving() {
  if (!savesPending()) return isPersistent();
  nextTry_ = std::chrono::steady_clock::now() + kRetryEvery;
  try {
    std::error_code ec;
    std::filesystem::create_directories(target_.parent_path(), ec);
    if (options_.folderLocked) mendCompanions(target_);
    std::unique_ptr<Database> db;
    try {
      db = openChecked(target_, 0);
    } catch (const DatabaseError& e) {
      // Damaged while the session could not write it: set aside as on opening, and this
      // session's state, which started from what could be read of it, goes to a fresh one.
      if (!e.meansDamagedFile()) throw;
      std::string problem;
      const std::filesystem::path aside = moveAside(target_, kCompanionSuffixes, problem);
      if (aside.empty()) throw DatabaseError(SQLITE_CANTOPEN, printableText(e.what()) + "; " + problem);
      Log::warn("the saved preferences and balances in " + target_.string() + " could not be read (" +
                printableText(e.what()) + "); the file was moved to " + aside.string() +
                " and this session's are saved in a fresh one");
      db = openChecked(target_, 0);
    }
    sqlite3_db_config(db->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    Database& disk = *db;
    moveTo(std::move(db), target_);
    disk.pragmaText("PRAGMA journal_mode=WAL");
    disk.exec(options_.durability == Durability::PowerLoss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
  } catch (const DatabaseError& e) {
    Log::line("saves: still cannot write " + target_.string() + ": " + printableText(e.what()));
    return false;
  }
  Log::line("saves: " + target_.string() + " can be written again; this session's changes are saved");
  target_.clear();
  Notices::clear(kUnsavedNotice);
  return true;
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
  if (--store_.batchDepth_ > 0) return;
  if (!store_.batchOpen_) {
    store_.settle();
    return;
  }
  store_.batchOpen_ = false;
  if (store_.batchFailed_) {
    store_.writeFailed_ = false;  // what failed is undone with the rest
    store_.rollBack();
    return;
  }
  try {
    store_.db_->exec("COMMIT");
  } catch (const DatabaseError& e) {
    // The caches hold the batch; settle() keeps them in memory until the file takes them.
    Log::warn(std::string("cannot save a batch of changes: ") + e.what());
    store_.writeFailed_ = true;
  }
  store_.settle();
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
