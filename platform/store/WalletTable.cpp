#include "platform/store/WalletTable.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"

namespace cc {
namespace {

constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS wallet(
  currency TEXT PRIMARY KEY NOT NULL,
  balance INTEGER NOT NULL
    CHECK (typeof(balance) = 'integer' AND balance BETWEEN -2147483648 AND 2147483647)
) WITHOUT ROWID;
)sql";

}  // namespace

WalletTable::WalletTable(Database& db, const StartingBalances& startingBalances) : db_(db) {
  db_.exec(kSchema);
  upsert_ = Statement(db_,
                      "INSERT INTO wallet(currency, balance) VALUES(?1, ?2) "
                      "ON CONFLICT(currency) DO UPDATE SET balance = excluded.balance");
  add_ = Statement(db_,
                   "INSERT INTO wallet(currency, balance) "
                   "VALUES(?1, max(-2147483648, min(2147483647, ?2))) "
                   "ON CONFLICT(currency) DO UPDATE "
                   "SET balance = max(-2147483648, min(2147483647, balance + ?2)) "
                   "RETURNING balance");
  // The row's existence is what records "this currency has been written": spending to 0 keeps
  // the row, so a starting balance is never paid twice.
  Statement firstBalance(db_, "INSERT OR IGNORE INTO wallet(currency, balance) VALUES(?1, ?2)");
  for (const auto& [name, balance] : startingBalances) {
    firstBalance.bind(1, name).bind(2, std::int64_t{balance}).run();
  }
  reload();
}

void WalletTable::reload() {
  cache_.clear();
  Statement all(db_, "SELECT currency, balance FROM wallet");
  while (all.step()) {
    std::string name = all.columnText(0);
    const std::int32_t balance = readInt32(all.columnInt(1), "the \"" + printableText(name) + "\" balance");
    cache_.emplace(std::move(name), balance);
  }
}

void WalletTable::replaceWith(const WalletTable& from) {
  db_.exec("DELETE FROM wallet");
  for (const auto& [name, balance] : from.cache_) upsert_.bind(1, name).bind(2, std::int64_t{balance}).run();
  cache_ = from.cache_;
}

std::int32_t WalletTable::getFunds(std::string_view name) const {
  auto it = cache_.find(name);
  return it == cache_.end() ? 0 : it->second;
}

bool WalletTable::setFunds(std::string_view name, std::int32_t value) {
  bool saved = true;
  try {
    upsert_.bind(1, name).bind(2, std::int64_t{value}).run();
  } catch (const DatabaseError& e) {
    upsert_.reset();
    Log::warn("cannot save the \"" + std::string(name) + "\" balance: " + e.what());
    saved = false;
  }
  store(name, value);
  return saved;
}

std::int32_t WalletTable::increaseFunds(std::string_view name, std::int32_t amount, bool* saved) {
  // Added inside SQLite, not to the cached balance: whatever else reached the file since the
  // cache was filled is kept, and the sum is clamped to the column's range in the same
  // statement. The cache then takes the balance the file holds.
  try {
    add_.bind(1, name).bind(2, std::int64_t{amount});
    std::int64_t balance = 0;
    if (add_.step()) balance = add_.columnInt(0);
    add_.reset();
    store(name, static_cast<std::int32_t>(balance));
    return static_cast<std::int32_t>(balance);
  } catch (const DatabaseError& e) {
    add_.reset();
    Log::warn("cannot save the \"" + std::string(name) + "\" balance: " + e.what());
    if (saved) *saved = false;
  }
  using Limits = std::numeric_limits<std::int32_t>;
  std::int64_t sum = std::int64_t{getFunds(name)} + amount;
  auto balance = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max()));
  store(name, balance);
  return balance;
}

void WalletTable::store(std::string_view name, std::int32_t value) {
  auto it = cache_.find(name);
  if (it == cache_.end()) {
    cache_.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
}

}  // namespace cc
