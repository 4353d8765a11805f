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
  while (all.step()) cache_.emplace(all.columnText(0), static_cast<std::int32_t>(all.columnInt(1)));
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
  auto it = cache_.find(name);
  if (it == cache_.end()) {
    cache_.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
  return saved;
}

std::int32_t WalletTable::increaseFunds(std::string_view name, std::int32_t amount) {
  using Limits = std::numeric_limits<std::int32_t>;
  std::int64_t sum = std::int64_t{getFunds(name)} + amount;
  auto balance =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max()));
  setFunds(name, balance);
  return balance;
}

}  // namespace cc
