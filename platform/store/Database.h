#pragma once
// A thin owner of one SQLite connection and its prepared statements. Every value reaches SQL
// through a bound parameter; statements are prepared once and reset after each use.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace cc {

class Database;

// One prepared statement, reused: bind, step, read columns, then reset() (done by the caller or
// by the next bind after a reset). Owned by the code that uses it; must not outlive its Database.
class Statement {
 public:
  Statement() = default;
  Statement(Database& db, std::string_view sql);  // prepares once; throws DatabaseError
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(int index, std::int64_t value);      // 1-based parameter index
  Statement& bind(int index, double value);            // NaN is stored as NULL by SQLite
  Statement& bind(int index, std::string_view value);  // copied by SQLite
  Statement& bindNull(int index);

  bool step();   // true while a row is available; throws DatabaseError on failure
  void run();    // steps to completion and resets; throws DatabaseError on failure
  void reset();  // ready for the next binding; keeps the preparation

  std::int64_t columnInt(int column) const;
  double columnDouble(int column) const;
  std::string columnText(int column) const;
  bool columnIsNull(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
  Database* db_ = nullptr;
};

// A failed SQLite call: the primary result code and SQLite's own message.
class DatabaseError : public std::runtime_error {
 public:
  DatabaseError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int code() const { return code_; }  // primary result code (SQLITE_CORRUPT, ...)
  bool meansDamagedFile() const;      // NOTADB or CORRUPT: the file cannot be trusted

 private:
  int code_;
};

// Text read from a file, fit for the log and a terminal: control characters and bytes that are
// not UTF-8 are written as \xNN, so a damaged file cannot put raw bytes on the screen.
std::string printableText(std::string_view bytes);

// An integer column read as 32 bits. Our tables' checks keep values in range, but a hand edit
// can leave them out, and a cut to 32 bits would turn a huge balance into a debt: the nearest
// 32-bit value is taken, and a line logged naming `what` ("the \"coins\" balance").
std::int32_t readInt32(std::int64_t stored, std::string_view what);

class Database {
 public:
  // Opens (creating if absent) the file; ":memory:" gives a private in-memory database.
  // Throws DatabaseError.
  explicit Database(const std::filesystem::path& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void exec(std::string_view sql);                  // runs fixed SQL text (no outside values); throws DatabaseError
  std::string pragmaText(std::string_view pragma);  // first column of the first row, "" if none
  [[noreturn]] void fail(int code, std::string_view what) const;  // throws with SQLite's message

  sqlite3* handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace cc
