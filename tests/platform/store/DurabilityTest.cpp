// A write is kept once its call has returned, even if the process dies right after: each case
// writes in a child process that kills itself with SIGKILL at once, and the parent reads back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/store/Prefs.h"
#include "platform/store/SaveStore.h"
#include "platform/store/Wallet.h"
#include "tests/platform/store/ScratchDir.h"

namespace {

struct KillCase {
  const char* name;
  std::function<void()> write;  // runs in the child, on the installed store
  std::function<void()> check;  // runs in the parent, on the reopened store
};

void inStore(const std::filesystem::path& dir, cc::Durability durability, const std::function<void()>& body) {
  auto store = cc::SaveStore::open(dir, {.startingBalances = {{"coins", 500}}, .durability = durability});
  cc::SaveStore::Scope scope(*store);
  body();
}

// Runs write on a store opened in a child process, which is killed the moment write returns,
// with the store still open. True if the child died by that SIGKILL.
bool killedAfter(const std::filesystem::path& dir, cc::Durability durability, const std::function<void()>& write) {
  pid_t pid = fork();
  if (pid == 0) {
    try {
      inStore(dir, durability, [&] {
        write();
        raise(SIGKILL);
      });
    } catch (...) {
      _exit(3);
    }
    _exit(4);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

const KillCase kCases[] = {
    {"int", [] { cc::Prefs::setInt("CurrentLevel", 7); }, [] { EXPECT_EQ(cc::Prefs::getInt("CurrentLevel"), 7); }},
    {"float", [] { cc::Prefs::setFloat("music", 0.35f); }, [] { EXPECT_EQ(cc::Prefs::getFloat("music"), 0.35f); }},
    {"string", [] { cc::Prefs::setString("UserName", "User48213377"); },
     [] { EXPECT_EQ(cc::Prefs::getString("UserName"), "User48213377"); }},
    {"delete", [] { cc::Prefs::deleteKey("coin"); }, [] { EXPECT_FALSE(cc::Prefs::hasKey("coin")); }},
    {"wallet set", [] { cc::Wallet::setFunds("coins", 120); }, [] { EXPECT_EQ(cc::Wallet::getFunds("coins"), 120); }},
    {"wallet increase", [] { cc::Wallet::increaseFunds("cash", 10); },
     [] { EXPECT_EQ(cc::Wallet::getFunds("cash"), 10); }},
    {"batch",
     [] {
       cc::Prefs::Batch batch;
       cc::Wallet::setFunds("coins", 380);
       cc::Prefs::setInt("CarPurchase3", 1);
     },
     [] {
       EXPECT_EQ(cc::Wallet::getFunds("coins"), 380);
       EXPECT_EQ(cc::Prefs::getInt("CarPurchase3"), 1);
     }},
    {"killed inside a batch",
     [] {
       cc::Prefs::Batch batch;
       cc::Wallet::setFunds("coins", 1);
       cc::Prefs::setInt("CarPurchase4", 1);
       raise(SIGKILL);  // before the batch ends: all of it or none of it
     },
     [] {
       EXPECT_EQ(cc::Wallet::getFunds("coins"), 500);
       EXPECT_FALSE(cc::Prefs::hasKey("CarPurchase4"));
     }},
};

TEST(Durability, WritesSurviveAKillRightAfterTheCall) {
  for (cc::Durability durability : {cc::Durability::ProcessCrash, cc::Durability::PowerLoss}) {
    for (const KillCase& c : kCases) {
      SCOPED_TRACE(std::string(c.name) + (durability == cc::Durability::PowerLoss ? " (power-loss safe)" : ""));
      ScratchDir dir;
      // Something to overwrite or delete, saved by a process that ended normally.
      inStore(dir.path(), durability, [] { cc::Prefs::setInt("coin", 30); });
      ASSERT_TRUE(killedAfter(dir.path(), durability, c.write));
      EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite-wal"))
          << "a killed process leaves its write-ahead log behind";
      inStore(dir.path(), durability, c.check);
    }
  }
}

}  // namespace
