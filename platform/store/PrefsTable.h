#pragma once
// The preferences of one open SaveStore: keys holding a 32-bit int, a 32-bit float or a string.
//
// Reads come from a cache of the whole table, loaded when the store opens. Every write goes to
// SQLite before the call returns (inside a SaveStore::Batch, when the batch ends). A key holds
// one type at a time: writing it with another type replaces the old value, and reading it with
// a type other than the one written gives the reader's default, as for a missing key.
// Keys are compared byte for byte, so they are case-sensitive.
//
// Game code uses the static cc::Prefs (Prefs.h), which forwards to the installed store.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/store/Database.h"

namespace cc {

class PrefsTable {
 public:
  explicit PrefsTable(Database& db);  // creates the table when absent and loads the cache

  std::int32_t getInt(std::string_view key,
                      std::int32_t def = 0) const;                               // def if missing or not an int
  float getFloat(std::string_view key, float def = 0.f) const;                   // def if missing or not a float
  std::string getString(std::string_view key, std::string_view def = {}) const;  // likewise
  bool hasKey(std::string_view key) const;  // written with any type and not deleted

  // Writers return false when the value could not be saved (the reason is logged); the value
  // is still seen by readers for the rest of the run.
  bool setInt(std::string_view key, std::int32_t value);
  bool setFloat(std::string_view key, float value);
  bool setString(std::string_view key, std::string_view value);
  bool deleteKey(std::string_view key);  // the key reads as missing again
  bool deleteAll();                      // every key of this table; balances are not touched

  void reload();  // refills the cache from the database (after a rolled-back batch)
  // Makes this table hold exactly what `from` holds (its cache, the whole state); throws
  // DatabaseError. For moving the saves to another database.
  void replaceWith(const PrefsTable& from);

 private:
  using Value = std::variant<std::int32_t, float, std::string>;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  bool write(std::string_view key, Value value);
  void bindUpsert(std::string_view key, const Value& value);
  template <class T>
  const T* find(std::string_view key) const;

  Database& db_;
  Statement upsert_;
  Statement remove_;
  Statement removeAll_;
  std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> cache_;
};

}  // namespace cc
