/*
 * Checks that balances survive closing and reopening the store, that a starting balance is paid
 * once per currency, and that sums stay within 32 bits. The fixture keeps one scratch folder per
 * test; its open() closes the current store and opens another on the same file, so a balance read
 * afterwards comes from disk. The static Wallet calls act on the store in the fixture's scope,
 * while a second store or a plain Database connection plays the part of another writer.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/core/Log.h"
#include "platform/store/Database.h"
#include "platform/store/SaveStore.h"
#include "platform/store/Wallet.h"
#include "tests/platform/store/ScratchDir.h"

namespace {

class WalletTest : public ::testing::Test {
 protected:
  void open(cc::StartingBalances balances = {{"coins", 500}, {"cash", 5}}) {
    // The scope refers to the store, so it ends first. The old store is then closed before the
    // next one opens the file.
    scope_.reset();
    store_.reset();
    store_ = cc::SaveStore::open(dir_.path(), {.startingBalances = std::move(balances)});
    scope_ = std::make_unique<cc::SaveStore::Scope>(*store_);
  }

  // Members are destroyed in reverse order, so the folder must stay declared first: the store
  // closes its file before the folder is deleted.
  ScratchDir dir_;
  std::unique_ptr<cc::SaveStore> store_;
  std::unique_ptr<cc::SaveStore::Scope> scope_;
};

TEST_F(WalletTest, StartingBalancesArePaidOnceOnly) {
  open();
  EXPECT_EQ(cc::Wallet::getFunds("coins"), 500);
  EXPECT_EQ(cc::Wallet::getFunds("cash"), 5);
  // A saved balance of 0 must not be taken for a missing one, or the next open would pay the 500
  // again.
  cc::Wallet::setFunds("coins", 0);  // everything spent
  cc::Wallet::increaseFunds("cash", 3);
  open();
  EXPECT_EQ(cc::Wallet::getFunds("coins"), 0);
  EXPECT_EQ(cc::Wallet::getFunds("cash"), 8);
  open({{"coins", 999}, {"cash", 999}});  // a changed configuration does not pay again
  EXPECT_EQ(cc::Wallet::getFunds("coins"), 0);
  EXPECT_EQ(cc::Wallet::getFunds("cash"), 8);
}

TEST_F(WalletTest, ACurrencyAddedLaterGetsItsStartingBalanceOnce) {
  open({{"coins", 500}});
  // Reading a currency that has no balance gives 0 and does not count as paying it: the next open
  // still pays the 5.
  EXPECT_EQ(cc::Wallet::getFunds("cash"), 0);
  open({{"coins", 500}, {"cash", 5}});
  EXPECT_EQ(cc::Wallet::getFunds("coins"), 500);
  EXPECT_EQ(cc::Wallet::getFunds("cash"), 5);
  cc::Wallet::increaseFunds("cash", -5);
  open({{"coins", 500}, {"cash", 5}});
  EXPECT_EQ(cc::Wallet::getFunds("cash"), 0);
}

TEST_F(WalletTest, BalancesChangeAndPersist) {
  open({});
  EXPECT_EQ(cc::Wallet::getFunds("coins"), 0);
  EXPECT_EQ(cc::Wallet::increaseFunds("coins", 1000), 1000);
  EXPECT_EQ(cc::Wallet::increaseFunds("coins", -300), 700);
  EXPECT_TRUE(cc::Wallet::setFunds("cash", 12));
  EXPECT_EQ(cc::Wallet::increaseFunds("gems", 7), 7);  // any name is a currency
  open({});
  EXPECT_EQ(cc::Wallet::getFunds("coins"), 700);
  EXPECT_EQ(cc::Wallet::getFunds("cash"), 12);
  EXPECT_EQ(cc::Wallet::getFunds("gems"), 7);
  // Names are matched with their case, so "Coins" is a currency that has received nothing.
  EXPECT_EQ(cc::Wallet::getFunds("Coins"), 0);
}

TEST_F(WalletTest, IncreaseClampsToTheIntRangeInsteadOfWrapping) {
  using Limits = std::numeric_limits<std::int32_t>;
  open({});
  cc::Wallet::setFunds("coins", Limits::max() - 10);
  // The true sum lies 990 above the limit; wrapped to 32 bits it would come out as a large debt.
  EXPECT_EQ(cc::Wallet::increaseFunds("coins", 1000), Limits::max());
  cc::Wallet::setFunds("cash", Limits::min() + 1);
  EXPECT_EQ(cc::Wallet::increaseFunds("cash", -5), Limits::min());
  open({});
  EXPECT_EQ(cc::Wallet::getFunds("coins"), Limits::max());
  EXPECT_EQ(cc::Wallet::getFunds("cash"), Limits::min());
}

TEST_F(WalletTest, EarningsAddUpWhenAnotherConnectionChangedTheBalanceMeanwhile) {
  open({{"coins", 500}});
  auto other = cc::SaveStore::open(dir_.path(), {});
  ASSERT_TRUE(other->isPersistent());
  // Each side's cache still says 500 when the other pays in.
  EXPECT_EQ(other->wallet().increaseFunds("coins", 100), 600);
  // Adding to the cached 500 would give 540 and lose the other side's payment. The sum must start
  // from the file: 600 + 40 = 640, then 640 - 1 = 639.
  EXPECT_EQ(cc::Wallet::increaseFunds("coins", 40), 640);
  EXPECT_EQ(other->wallet().increaseFunds("coins", -1), 639);
  other.reset();
  open({});
  EXPECT_EQ(cc::Wallet::getFunds("coins"), 639);
}

// Only a hand edit that leaves out the tables' checks stores such values; a cut to 32 bits
// would show a huge balance as a debt.
TEST_F(WalletTest, ValuesOutside32BitsReadAsTheNearestAndAreLogged) {
  using Limits = std::numeric_limits<std::int32_t>;
  struct Case {
    const char* stored;
    std::int32_t reads;
  };
  // 2147483648 is one above the 32-bit maximum and -2147483649 one below the minimum; the other
  // two are the ends of SQLite's 64-bit integers.
  const Case cases[] = {{"9223372036854775807", Limits::max()},
                        {"2147483648", Limits::max()},
                        {"-9223372036854775808", Limits::min()},
                        {"-2147483649", Limits::min()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    scope_.reset();
    store_.reset();
    {
      // Our tables made by hand without their checks.
      cc::Database db(dir_ / "prefs.sqlite");
      db.exec(
          "DROP TABLE IF EXISTS prefs; DROP TABLE IF EXISTS wallet;"
          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
          "CREATE TABLE wallet(currency TEXT PRIMARY KEY NOT NULL, balance INTEGER NOT NULL) WITHOUT ROWID;");
      db.exec(std::string("INSERT INTO wallet VALUES('coins', ") + c.stored + ")");
      db.exec(std::string("INSERT INTO prefs VALUES('CurrentLevel', 0, ") + c.stored + ")");
    }
    // Capturing starts before the store opens, so the message is caught whether the value is read
    // on opening or on the first getFunds.
    cc::Log::Capture log;
    open();
    EXPECT_EQ(cc::Wallet::getFunds("coins"), c.reads);
    EXPECT_EQ(store_->prefs().getInt("CurrentLevel"), c.reads);
    EXPECT_TRUE(log.contains(std::string("saves: the \"coins\" balance holds ") + c.stored +
                             ", out of range; it reads as " + std::to_string(c.reads)));
    // Earning more stays at the limit instead of wrapping round.
    EXPECT_EQ(cc::Wallet::increaseFunds("coins", c.reads > 0 ? 100 : -100), c.reads);
  }
}

}  // namespace
