/*
 * Wraps SQLite's C calls so that destructors release the connection and its prepared statements,
 * and a failed open, prepare, bind or step is thrown as DatabaseError. A Statement keeps a pointer
 * to its Database for error text and is driven in the order bind, step, column reads, reset; run()
 * joins the stepping and the reset. Result codes are cut to their low byte before being thrown, so
 * callers compare primary codes.
 */
#include "platform/store/Database.h"

#include <sqlite3.h>

#include <utility>

namespace cc {

bool DatabaseError::meansDamagedFile() const { return code_ == SQLITE_NOTADB || code_ == SQLITE_CORRUPT; }

// --- Database ---------------------------------------------------------------------------------

Database::Database(const std::filesystem::path& file) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite can hand back a handle even when opening fails; it holds the message, so it is read
    // before the close. The close must happen here, since a throwing constructor never runs the
    // destructor.
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw DatabaseError(rc & 0xff, "cannot open " + file.string() + ": " + message);
  }
  // From here on calls return extended codes, hence the masks: SQLITE_IOERR_WRITE is 778, and 778
  // & 0xff gives 10, SQLITE_IOERR.
  sqlite3_extended_result_codes(db_, 1);
}

Database::~Database() {
  // Statements are finalized by their owners first; close_v2 tolerates a straggler.
  sqlite3_close_v2(db_);
}

void Database::exec(std::string_view sql) {
  std::string text(sql);
  char* error = nullptr;
  int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errstr(rc);
    sqlite3_free(error);
    throw DatabaseError(rc & 0xff, message + " (in: " + text + ")");
  }
}

std::string Database::pragmaText(std::string_view pragma) {
  Statement statement(*this, pragma);
  std::string result;
  if (statement.step() && !statement.columnIsNull(0)) result = statement.columnText(0);
  statement.reset();
  return result;
}

// The message belongs to the connection's latest call, so call this before anything else uses the
// connection.
void Database::fail(int code, std::string_view what) const {
  throw DatabaseError(code & 0xff, std::string(what) + ": " + sqlite3_errmsg(db_));
}

// --- Statement --------------------------------------------------------------------------------

Statement::Statement(Database& db, std::string_view sql) : db_(&db) {
  int rc = sqlite3_prepare_v3(db.handle(), sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_,
                              nullptr);
  if (rc != SQLITE_OK) db.fail(rc, "cannot prepare \"" + std::string(sql) + "\"");
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)), db_(other.db_) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
    db_ = other.db_;
  }
  return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
  int rc = sqlite3_bind_int64(stmt_, index, value);
  if (rc != SQLITE_OK) db_->fail(rc, "cannot bind an integer");
  return *this;
}

Statement& Statement::bind(int index, double value) {
  int rc = sqlite3_bind_double(stmt_, index, value);
  if (rc != SQLITE_OK) db_->fail(rc, "cannot bind a number");
  return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
  int rc = sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (rc != SQLITE_OK) db_->fail(rc, "cannot bind a text");
  return *this;
}

Statement& Statement::bindNull(int index) {
  int rc = sqlite3_bind_null(stmt_, index);
  if (rc != SQLITE_OK) db_->fail(rc, "cannot bind NULL");
  return *this;
}

bool Statement::step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Capture the message before reset() can replace it.
  DatabaseError error(rc & 0xff, std::string(sqlite3_errmsg(db_->handle())) + " (in: " + sqlite3_sql(stmt_) + ")");
  // Ends the failed run but leaves the bindings in place; PrefsTable::write calls reset() to drop
  // them.
  sqlite3_reset(stmt_);
  throw error;
}

void Statement::run() {
  while (step()) {
  }
  reset();
}

// The result of sqlite3_reset only repeats a failure that step() has already thrown. Clearing the
// bindings makes a parameter left unbound next time NULL instead of the previous value.
void Statement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

std::int64_t Statement::columnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::columnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::columnText(int column) const {
  // The text is fetched before its size because fetching may convert the value; the byte count
  // keeps embedded zero bytes.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  int size = sqlite3_column_bytes(stmt_, column);
  return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

bool Statement::columnIsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

}  // namespace cc
