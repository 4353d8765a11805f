/*
 * Wraps SQLite's C calls in owning objects and turns their failure codes into DatabaseError.
 * Statements are prepared on an open Database and keep a pointer to it for error messages, so it
 * must outlive them. A use binds parameters, steps through the rows, copies out columns and then
 * resets, since SQLite refuses a bind on a statement that was stepped but not reset.
 */
#include "platform/store/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/core/Log.h"

namespace cc {

bool DatabaseError::meansDamagedFile() const { return code_ == SQLITE_NOTADB || code_ == SQLITE_CORRUPT; }

std::string printableText(std::string_view bytes) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size());
  auto escape = [&](unsigned char c) {
    out += "\\x";
    out += hex[c >> 4];
    out += hex[c & 15];
  };
  for (std::size_t i = 0; i < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x20 || c == 0x7f) {
      escape(c);
      ++i;
      continue;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // A whole UTF-8 sequence passes as it is; anything else is shown byte by byte.
    const std::size_t length = c >= 0xc2 && c <= 0xdf ? 2 : c >= 0xe0 && c <= 0xef ? 3 : c >= 0xf0 && c <= 0xf4 ? 4 : 0;
    // The length test comes first so that the loop cannot read past the end. On failure one byte
    // is escaped and the scan goes on at the next: 0xc3 followed by 'A' comes out as \xc3A.
    bool whole = length != 0 && i + length <= bytes.size();
    for (std::size_t k = 1; whole && k < length; ++k) whole = (static_cast<unsigned char>(bytes[i + k]) & 0xc0) == 0x80;
    if (!whole) {
      escape(c);
      ++i;
      continue;
    }
    out.append(bytes.substr(i, length));
    i += length;
  }
  return out;
}

std::int32_t readInt32(std::int64_t stored, std::string_view what) {
  using Limits = std::numeric_limits<std::int32_t>;
  // A stored 3000000000 becomes 2147483647; the comparison below is made in 64 bits, so it notices
  // the change.
  const auto value = static_cast<std::int32_t>(std::clamp<std::int64_t>(stored, Limits::min(), Limits::max()));
  if (value != stored) {
    Log::line("saves: " + std::string(what) + " holds " + std::to_string(stored) + ", out of range; it reads as " +
              std::to_string(value));
  }
  return value;
}

// --- Database ---------------------------------------------------------------------------------

Database::Database(const std::filesystem::path& file) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite may hand back a connection even when opening fails. Its message is copied before the
    // close frees it, and the close must happen here because no destructor runs for a constructor
    // that throws.
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw DatabaseError(rc & 0xff, "cannot open " + file.string() + ": " + message);
  }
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
  // Only the first row is read, so a check that reports several rows yields its first. The NULL
  // test precedes columnText() because SQLite leaves a column's type undefined after a conversion.
  if (statement.step() && !statement.columnIsNull(0)) result = statement.columnText(0);
  statement.reset();
  return result;
}

void Database::fail(int code, std::string_view what) const {
  // sqlite3_errmsg() describes the connection's latest call, so nothing else may use the
  // connection between the failure and this.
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
    // On a self-move this would free the statement and leave a dangling pointer, hence the test
    // above.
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
  // Ends the failed execution but keeps the bindings; the caller's reset() clears those.
  sqlite3_reset(stmt_);
  throw error;
}

void Statement::run() {
  while (step()) {
  }
  reset();
}

// The result of sqlite3_reset() repeats a failure that step() has already thrown, so it is not
// used. Clearing sets the parameters to NULL, so a value cannot carry over into the next use.
void Statement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

std::int64_t Statement::columnInt(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::columnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::columnText(int column) const {
  // The text is asked for before its size because a conversion can change the byte count. The
  // pointer lasts only until the next step or reset, hence the copy; SQL NULL gives an empty
  // string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  int size = sqlite3_column_bytes(stmt_, column);
  return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

bool Statement::columnIsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

}  // namespace cc
