/*
 * Answers preference reads from a map in memory and sends changes through prepared statements to
 * one SQLite table. Construction creates the table, prepares the statements and then loads the
 * map. The setters meet in write(), which logs a database failure and updates the map anyway, so
 * map and table can differ until reload() refills the map or another table takes it over through
 * replaceWith().
 */
#include "platform/store/PrefsTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"

namespace cc {
namespace {

// Stored in the kind column; the CHECK keeps hand edits from giving a key a value of the wrong
// type or an int outside 32 bits. A float that is NaN is stored as NULL (SQLite has no NaN).
enum Kind : std::int64_t { IntKind = 0, FloatKind = 1, StringKind = 2 };

// The numbers in the CHECK must match Kind. The value column has no declared type, so SQLite
// stores what is bound without converting it and typeof() sees the bound type. An existing table
// is left as it is, so an edit here does not reach files that already have one.
constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS prefs(
  key TEXT PRIMARY KEY NOT NULL,
  kind INTEGER NOT NULL,
  value,
  CHECK ((kind = 0 AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)
      OR (kind = 1 AND typeof(value) IN ('real', 'null'))
      OR (kind = 2 AND typeof(value) = 'text'))
) WITHOUT ROWID;
)sql";

}  // namespace

PrefsTable::PrefsTable(Database& db) : db_(db) {
  // The table must exist before the statements below are prepared, because SQLite compiles them
  // against the schema.
  db_.exec(kSchema);
  upsert_ = Statement(db_,
                      "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  remove_ = Statement(db_, "DELETE FROM prefs WHERE key = ?1");
  removeAll_ = Statement(db_, "DELETE FROM prefs");
  reload();
}

void PrefsTable::reload() {
  cache_.clear();
  Statement all(db_, "SELECT key, kind, value FROM prefs");
  while (all.step()) {
    std::string key = all.columnText(0);
    switch (all.columnInt(1)) {
      case IntKind: {
        const std::int32_t value = readInt32(all.columnInt(2), "the preference \"" + printableText(key) + "\"");
        cache_.emplace(std::move(key), value);
        break;
      }
      case FloatKind:
        // NULL has to be tested for, as columnDouble() would read it as 0.
        cache_.emplace(std::move(key), all.columnIsNull(2) ? std::numeric_limits<float>::quiet_NaN()
                                                           : static_cast<float>(all.columnDouble(2)));
        break;
      case StringKind: cache_.emplace(std::move(key), all.columnText(2)); break;
      default: break;  // the CHECK constraint keeps other kinds out
    }
  }
}

// Gives null both for a missing key and for a value of another type, which is how the getters fall
// back to def. The pointer leads into cache_, so use it before the cache changes.
template <class T>
const T* PrefsTable::find(std::string_view key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? nullptr : std::get_if<T>(&it->second);
}

std::int32_t PrefsTable::getInt(std::string_view key, std::int32_t def) const {
  const auto* value = find<std::int32_t>(key);
  return value ? *value : def;
}

float PrefsTable::getFloat(std::string_view key, float def) const {
  const auto* value = find<float>(key);
  return value ? *value : def;
}

std::string PrefsTable::getString(std::string_view key, std::string_view def) const {
  const auto* value = find<std::string>(key);
  return value ? *value : std::string(def);
}

// Ignores the type: after setInt("a", 5) this is true, yet getFloat("a", 1) returns 1.
bool PrefsTable::hasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

bool PrefsTable::setInt(std::string_view key, std::int32_t value) { return write(key, value); }

bool PrefsTable::setFloat(std::string_view key, float value) { return write(key, value); }

bool PrefsTable::setString(std::string_view key, std::string_view value) { return write(key, std::string(value)); }

// Starts no transaction, so the caller must hold one for a failure to leave the old rows in place.
// The cache is copied last and stays unchanged if a write throws.
void PrefsTable::replaceWith(const PrefsTable& from) {
  removeAll_.run();
  for (const auto& [key, value] : from.cache_) {
    bindUpsert(key, value);
    upsert_.run();
  }
  cache_ = from.cache_;
}

void PrefsTable::bindUpsert(std::string_view key, const Value& value) {
  upsert_.bind(1, key);
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    // Widening to 64 bits selects the integer overload; a 32-bit argument would be ambiguous
    // between that and the double one.
    upsert_.bind(2, std::int64_t{IntKind}).bind(3, std::int64_t{*i});
  } else if (const auto* f = std::get_if<float>(&value)) {
    upsert_.bind(2, std::int64_t{FloatKind});
    if (std::isnan(*f)) {
      upsert_.bindNull(3);
    } else {
      upsert_.bind(3, static_cast<double>(*f));
    }
  } else {
    upsert_.bind(2, std::int64_t{StringKind}).bind(3, std::get<std::string>(value));
  }
}

bool PrefsTable::write(std::string_view key, Value value) {
  bool saved = true;
  try {
    bindUpsert(key, value);
    upsert_.run();
  } catch (const DatabaseError& e) {
    // run() skips its own reset when it throws, so the bindings are cleared here before the next
    // use.
    upsert_.reset();
    Log::warn("cannot save the preference \"" + std::string(key) + "\": " + e.what());
    saved = false;
  }
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    cache_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  return saved;
}

bool PrefsTable::deleteKey(std::string_view key) {
  bool saved = true;
  try {
    // Deleting an absent key changes no row and still counts as saved.
    remove_.bind(1, key).run();
  } catch (const DatabaseError& e) {
    remove_.reset();
    Log::warn("cannot delete the preference \"" + std::string(key) + "\": " + e.what());
    saved = false;
  }
  if (auto it = cache_.find(key); it != cache_.end()) cache_.erase(it);
  return saved;
}

bool PrefsTable::deleteAll() {
  bool saved = true;
  try {
    removeAll_.run();
  } catch (const DatabaseError& e) {
    // No reset is needed here: step() has already reset the statement, and it has no parameters to
    // clear.
    Log::warn(std::string("cannot delete the preferences: ") + e.what());
    saved = false;
  }
  cache_.clear();
  return saved;
}

}  // namespace cc
