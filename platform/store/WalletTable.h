#pragma once
// The currency balances of one open SaveStore: a 32-bit int per currency name, in their own
// table of the same database. Reads come from a cache; writes reach SQLite before the call
// returns (inside a SaveStore::Batch, when the batch ends).
//
// A starting balance is written the first time a store is opened without that currency, and
// never again: a balance spent down to 0 stays 0.
//
// Game code uses the static cc::Wallet (Wallet.h), which forwards to the installed store.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/store/Database.h"

namespace cc {

using StartingBalances = std::map<std::string, std::int32_t, std::less<>>;

class WalletTable {
 public:
  // Creates the table when absent, writes the starting balance of every currency that has
  // none yet, and loads the cache.
  WalletTable(Database& db, const StartingBalances& startingBalances);

  std::int32_t getFunds(std::string_view name) const;        // 0 for a currency never written
  bool setFunds(std::string_view name, std::int32_t value);  // false if not saved (logged)
  // Adds amount (may be negative) to the balance in the file, so that no other change to it is
  // lost; the sum is clamped to the 32-bit range. Returns the new balance, which readers see
  // even when saving failed (logged).
  std::int32_t increaseFunds(std::string_view name, std::int32_t amount, bool* saved = nullptr);

  void reload();  // refills the cache from the database (after a rolled-back batch)
  // Makes this table hold exactly the balances of `from` (its cache); throws DatabaseError.
  void replaceWith(const WalletTable& from);

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  void store(std::string_view name, std::int32_t value);  // into the cache

  Database& db_;
  Statement upsert_;
  Statement add_;
  std::unordered_map<std::string, std::int32_t, NameHash, std::equal_to<>> cache_;
};

}  // namespace cc
