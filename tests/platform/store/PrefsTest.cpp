#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "platform/store/SaveStore.h"
#include "platform/store/Wallet.h"
#include "tests/platform/store/ScratchDir.h"

namespace {

// A store on disk in a scratch folder, installed for the static Prefs and Wallet.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { open(); }
  void TearDown() override { close(); }

  void open() {
    store_ = cc::SaveStore::open(dir_.path());
    scope_ = std::make_unique<cc::SaveStore::Scope>(*store_);
  }
  void close() {
    scope_.reset();
    store_.reset();
  }
  void reopen() {
    close();
    open();
  }

  ScratchDir dir_;
  std::unique_ptr<cc::SaveStore> store_;
  std::unique_ptr<cc::SaveStore::Scope> scope_;
};

TEST_F(PrefsTest, NeverWrittenKeysReadAsTheDefault) {
  EXPECT_TRUE(store_->isPersistent());
  EXPECT_EQ(store_->file(), dir_ / "prefs.sqlite");
  EXPECT_EQ(cc::Prefs::getInt("CurrentLevel"), 0);
  EXPECT_EQ(cc::Prefs::getFloat("music"), 0.f);
  EXPECT_EQ(cc::Prefs::getString("UserName"), "");
  EXPECT_FALSE(cc::Prefs::hasKey("CurrentLevel"));
  // A reader's own default wins over the type's zero only while the key is missing.
  EXPECT_EQ(cc::Prefs::getInt("Policy", 1), 1);
  EXPECT_EQ(cc::Prefs::getFloat("music", 0.5f), 0.5f);
  EXPECT_EQ(cc::Prefs::getString("Age", "6"), "6");
  cc::Prefs::setInt("Policy", 2);
  EXPECT_EQ(cc::Prefs::getInt("Policy", 1), 2);
  cc::Prefs::setInt("Policy", 0);
  EXPECT_EQ(cc::Prefs::getInt("Policy", 1), 0);
}

TEST_F(PrefsTest, ValuesSurviveReopeningExactly) {
  using IntLimits = std::numeric_limits<std::int32_t>;
  using FloatLimits = std::numeric_limits<float>;
  const std::int32_t ints[] = {0, 1, -1, IntLimits::min(), IntLimits::max(), 123456789};
  const float floats[] = {0.35f,
                          -0.f,
                          1.f,
                          FloatLimits::min(),
                          FloatLimits::max(),
                          FloatLimits::denorm_min(),
                          FloatLimits::infinity(),
                          -FloatLimits::infinity(),
                          1.f / 3.f};
  const std::string strings[] = {"",
                                 "User12345678",
                                 "O'Neil \"quoted\"",
                                 "caf\xc3\xa9 \xf0\x9f\x8d\x95",
                                 std::string("nul\0inside", 10),
                                 std::string(20000, 'x'),
                                 "'); DROP TABLE prefs; --"};
  auto key = [](const char* kind, std::size_t i) { return std::string(kind) + std::to_string(i); };

  for (std::size_t i = 0; i < std::size(ints); ++i) cc::Prefs::setInt(key("int", i), ints[i]);
  for (std::size_t i = 0; i < std::size(floats); ++i) cc::Prefs::setFloat(key("float", i), floats[i]);
  for (std::size_t i = 0; i < std::size(strings); ++i) cc::Prefs::setString(key("string", i), strings[i]);
  cc::Prefs::setFloat("nan", std::numeric_limits<float>::quiet_NaN());

  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "from the cache" : "after reopening");
    for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(cc::Prefs::getInt(key("int", i)), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
      float read = cc::Prefs::getFloat(key("float", i));
      EXPECT_EQ(read, floats[i]) << i;
      EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
    }
    for (std::size_t i = 0; i < std::size(strings); ++i) {
      EXPECT_EQ(cc::Prefs::getString(key("string", i)), strings[i]) << i;
    }
    EXPECT_TRUE(std::isnan(cc::Prefs::getFloat("nan", 7.f)));
    reopen();
  }
}

TEST_F(PrefsTest, ReadingWithAnotherTypeGivesTheDefault) {
  cc::Prefs::setInt("volume", 1);
  cc::Prefs::setFloat("music", 0.35f);
  cc::Prefs::setString("Age", "6");
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(cc::Prefs::getFloat("volume"), 0.f);
    EXPECT_EQ(cc::Prefs::getString("volume", "none"), "none");
    EXPECT_EQ(cc::Prefs::getInt("music"), 0);
    EXPECT_EQ(cc::Prefs::getString("music"), "");
    EXPECT_EQ(cc::Prefs::getInt("Age", -1), -1);  // "6" is text, not the number 6
    EXPECT_EQ(cc::Prefs::getFloat("Age", 2.f), 2.f);
    EXPECT_TRUE(cc::Prefs::hasKey("volume"));
    reopen();
  }
}

TEST_F(PrefsTest, WritingAnotherTypeReplacesTheValue) {
  cc::Prefs::setInt("k", 5);
  cc::Prefs::setString("k", "five");
  reopen();
  EXPECT_EQ(cc::Prefs::getString("k"), "five");
  EXPECT_EQ(cc::Prefs::getInt("k", -1), -1);
}

TEST_F(PrefsTest, DeletedKeysReadAsMissingAgain) {
  cc::Prefs::setInt("coin", 30);
  cc::Prefs::setString("UserName", "Ada");
  EXPECT_TRUE(cc::Prefs::deleteKey("coin"));
  EXPECT_TRUE(cc::Prefs::deleteKey("never-written"));
  EXPECT_FALSE(cc::Prefs::hasKey("coin"));
  EXPECT_EQ(cc::Prefs::getInt("coin", -1), -1);
  reopen();
  EXPECT_FALSE(cc::Prefs::hasKey("coin"));
  EXPECT_EQ(cc::Prefs::getString("UserName"), "Ada");
  cc::Prefs::setInt("coin", 10);
  EXPECT_EQ(cc::Prefs::getInt("coin"), 10);
}

TEST_F(PrefsTest, DeleteAllClearsPreferencesButNotBalances) {
  cc::Prefs::setInt("a", 1);
  cc::Prefs::setFloat("b", 2.f);
  cc::Wallet::setFunds("coins", 700);
  EXPECT_TRUE(cc::Prefs::deleteAll());
  EXPECT_FALSE(cc::Prefs::hasKey("a"));
  reopen();
  EXPECT_FALSE(cc::Prefs::hasKey("a"));
  EXPECT_FALSE(cc::Prefs::hasKey("b"));
  EXPECT_EQ(cc::Wallet::getFunds("coins"), 700);
}

TEST_F(PrefsTest, KeysAreCaseSensitive) {
  const char* names[] = {"FirstimeShop",  "FirsttimeMenu", "FirsttimeUser", "FirstTimeCustomization",
                         "firsttimemenu", "FIRSTTIMEMENU", "FirsttimeMenu "};
  for (std::size_t i = 0; i < std::size(names); ++i) cc::Prefs::setInt(names[i], static_cast<int>(i) + 1);
  reopen();
  for (std::size_t i = 0; i < std::size(names); ++i)
    EXPECT_EQ(cc::Prefs::getInt(names[i]), static_cast<int>(i) + 1) << names[i];
  EXPECT_FALSE(cc::Prefs::hasKey("firstimeshop"));
}

TEST_F(PrefsTest, BatchCommitsAllWritesTogether) {
  {
    cc::Prefs::Batch batch;
    cc::Prefs::setInt("ItemId1 3", 4);
    cc::Wallet::setFunds("coins", 80);
    {
      cc::Prefs::Batch inner;  // joins the outer transaction
      cc::Prefs::setInt("1Hats 4", 1);
    }
    EXPECT_EQ(cc::Prefs::getInt("1Hats 4"), 1);  // seen at once by readers
  }
  reopen();
  EXPECT_EQ(cc::Prefs::getInt("ItemId1 3"), 4);
  EXPECT_EQ(cc::Prefs::getInt("1Hats 4"), 1);
  EXPECT_EQ(cc::Wallet::getFunds("coins"), 80);
}

TEST_F(PrefsTest, BatchLeftByAnExceptionWritesNothing) {
  cc::Prefs::setInt("kept", 1);
  cc::Wallet::setFunds("cash", 9);
  EXPECT_THROW(store_->transaction([] {
    cc::Prefs::setInt("kept", 2);
    cc::Prefs::setString("new", "x");
    cc::Wallet::setFunds("cash", 0);
    cc::Prefs::Batch inner;
    throw std::runtime_error("checkout failed");
  }),
               std::runtime_error);
  EXPECT_EQ(cc::Prefs::getInt("kept"), 1);
  EXPECT_FALSE(cc::Prefs::hasKey("new"));
  EXPECT_EQ(cc::Wallet::getFunds("cash"), 9);
  reopen();
  EXPECT_EQ(cc::Prefs::getInt("kept"), 1);
  EXPECT_FALSE(cc::Prefs::hasKey("new"));
  EXPECT_EQ(cc::Wallet::getFunds("cash"), 9);
  // The store is usable afterwards, inside and outside a batch.
  store_->transaction([] { cc::Prefs::setInt("after", 1); });
  cc::Prefs::setInt("after2", 2);
  reopen();
  EXPECT_EQ(cc::Prefs::getInt("after"), 1);
  EXPECT_EQ(cc::Prefs::getInt("after2"), 2);
}

TEST(SaveStoreInstall, ScopesNestAndRestore) {
  auto outer = cc::SaveStore::openInMemory();
  auto inner = cc::SaveStore::openInMemory();
  EXPECT_FALSE(outer->isPersistent());
  {
    cc::SaveStore::Scope useOuter(*outer);
    cc::Prefs::setInt("k", 1);
    {
      cc::SaveStore::Scope useInner(*inner);
      EXPECT_EQ(&cc::SaveStore::current(), inner.get());
      EXPECT_FALSE(cc::Prefs::hasKey("k"));
      cc::Prefs::setInt("k", 2);
    }
    EXPECT_EQ(&cc::SaveStore::current(), outer.get());
    EXPECT_EQ(cc::Prefs::getInt("k"), 1);
  }
  EXPECT_EQ(inner->prefs().getInt("k"), 2);
}

TEST(SaveStoreInstall, WithoutAStoreAPreferenceFailsNamingTheStore) {
  cc::SaveStore* previous = cc::SaveStore::install(nullptr);
  EXPECT_THROW(
      {
        try {
          cc::Prefs::setInt("k", 3);
        } catch (const std::logic_error& e) {
          EXPECT_STREQ(e.what(), "no save store is installed");
          throw;
        }
      },
      std::logic_error);
  cc::SaveStore::install(previous);
}

TEST(SaveStoreOpen, UnusableFolderFallsBackToMemoryWithAWarning) {
  ScratchDir dir;
  std::filesystem::path file = dir / "not-a-folder";
  { std::ofstream(file) << "x"; }
  cc::Log::Capture log;
  auto store = cc::SaveStore::open(file);
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->isPersistent());
  store->prefs().setInt("k", 1);
  EXPECT_EQ(store->prefs().getInt("k"), 1);
  ASSERT_FALSE(log.lines().empty());
  EXPECT_NE(log.lines().back().find("progress can't be saved: cannot create the folder"), std::string::npos)
      << log.lines().back();
}

}  // namespace

namespace {

TEST(SaveStoreWrite, AWriteThatCannotBeSavedSaysSo) {
  ScratchDir dir;
  auto store = cc::SaveStore::open(dir.path(), {.busyTimeoutMs = 10});
  store->prefs().setInt("CurrentLevel", 1);
  {
    cc::Database otherProcess(dir / "prefs.sqlite");
    otherProcess.exec("BEGIN EXCLUSIVE");
    cc::Log::Capture log;
    EXPECT_FALSE(store->prefs().setInt("CurrentLevel", 2));
    EXPECT_FALSE(store->wallet().setFunds("coins", 3));
    EXPECT_EQ(log.lines().size(), 2u);
    // The run goes on with the new values.
    EXPECT_EQ(store->prefs().getInt("CurrentLevel"), 2);
    EXPECT_EQ(store->wallet().getFunds("coins"), 3);
    otherProcess.exec("ROLLBACK");
  }
  EXPECT_TRUE(store->prefs().setInt("FirsttimeMenu", 1));
  store.reset();
  auto reopened = cc::SaveStore::open(dir.path());
  EXPECT_EQ(reopened->prefs().getInt("CurrentLevel"), 1);
  EXPECT_EQ(reopened->prefs().getInt("FirsttimeMenu"), 1);
}

}  // namespace
