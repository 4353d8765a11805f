// A damaged save file is moved aside and the game starts on a fresh one, never crashing.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/Database.h"
#include "platform/store/SaveStore.h"
#include "tests/platform/store/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// prefs.sqlite.corrupt-YYYYMMDDTHHMMSSZ, then -N when that name was taken.
bool isSetAsideName(const std::string& name) {
  const std::string prefix = "prefs.sqlite.corrupt-";
  if (name.rfind(prefix, 0) != 0) return false;
  std::string rest = name.substr(prefix.size());
  auto digits = [](const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (rest.size() < 16 || rest[8] != 'T' || rest[15] != 'Z') return false;
  if (!digits(rest.substr(0, 8)) || !digits(rest.substr(9, 6))) return false;
  return rest.size() == 16 || (rest[16] == '-' && digits(rest.substr(17)));
}

std::vector<fs::path> setAside(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (isSetAsideName(entry.path().filename().string())) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// A real save with enough keys to span many pages, closed cleanly.
void writeRealSave(const fs::path& dir) {
  auto store = cc::SaveStore::open(dir);
  cc::SaveStore::Batch batch(*store);
  for (int i = 0; i < 2000; ++i) store->prefs().setString("key" + std::to_string(i), std::string(100, 'v'));
}

struct Damage {
  const char* name;
  std::function<void(const fs::path& file)> apply;
};

const Damage kDamage[] = {
    {"garbage bytes", [](const fs::path& file) { writeAll(file, std::string(4096, '\x5a') + "not a database"); }},
    {"a text file", [](const fs::path& file) { writeAll(file, "{\"coins\": 500}\n"); }},
    {"shorter than a header", [](const fs::path& file) { writeAll(file, "SQLite format 3"); }},
    {"truncated save",
     [](const fs::path& file) {
       writeRealSave(file.parent_path());
       fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"another program's database",
     [](const fs::path& file) {
       cc::Database other(file);
       other.exec("CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', x'00');");
     }},
    {"damaged schema text",
     [](const fs::path& file) {
       writeRealSave(file.parent_path());
       cc::Database db(file);
       db.exec("PRAGMA writable_schema=ON");
       db.exec("UPDATE sqlite_schema SET sql = 'CREATE TABLE prefs(' WHERE name = 'prefs'");
     }},
    {"one byte", [](const fs::path& file) { writeAll(file, "x"); }},
    {"only another program's tables",
     [](const fs::path& file) {
       cc::Database other(file);
       other.exec("CREATE TABLE highscores(name TEXT, score INTEGER); INSERT INTO highscores VALUES('ann', 9);");
     }},
    {"another program's table beside ours",
     [](const fs::path& file) {
       writeRealSave(file.parent_path());
       cc::Database db(file);
       db.exec("CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('keep me');");
     }},
    {"a trigger on our balances",
     [](const fs::path& file) {
       writeRealSave(file.parent_path());
       cc::Database db(file);
       db.exec("CREATE TRIGGER zero AFTER UPDATE ON wallet BEGIN UPDATE wallet SET balance = 0; END;");
     }},
    {"a wallet with a NOT NULL column we never fill",
     [](const fs::path& file) {
       cc::Database db(file);
       db.exec(
           "CREATE TABLE wallet(currency TEXT PRIMARY KEY NOT NULL, balance INTEGER NOT NULL, owner TEXT NOT NULL) "
           "WITHOUT ROWID; INSERT INTO wallet VALUES('coins', 77, 'ann');");
     }},
    {"a table name with control bytes",
     [](const fs::path& file) {
       cc::Database db(file);
       db.exec("CREATE TABLE \"evil\x1b[2J\x07\xff\" (x)");
     }},
    {"pages overwritten",
     [](const fs::path& file) {
       writeRealSave(file.parent_path());
       std::string bytes = readAll(file);
       std::fill(bytes.begin() + 4096, bytes.begin() + 4096 * 6, '\xff');
       writeAll(file, bytes);
     }},
};

// One damage: set aside as it was, a fresh store that takes the session's saves, and a log
// fit for a terminal.
void checkMovedAside(const Damage& damage) {
  ScratchDir dir;
  fs::path file = dir / "prefs.sqlite";
  damage.apply(file);
  std::string damagedBytes = readAll(file);
  writeAll(dir / "prefs.sqlite-wal", "stale log");  // must not be replayed into the fresh file

  cc::Log::Capture log;
  auto store = cc::SaveStore::open(dir.path(), {.startingBalances = {{"coins", 500}}});
  ASSERT_TRUE(store->isPersistent());
  EXPECT_EQ(store->prefs().getInt("key1", -1), -1);
  EXPECT_EQ(store->wallet().getFunds("coins"), 500);
  store->prefs().setInt("fresh", 1);
  EXPECT_EQ(store->wallet().increaseFunds("coins", 7), 507) << "the session's coins are saved";
  for (const std::string& line : log.lines()) {
    EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) { return c >= 0 && c < ' '; }))
        << "raw bytes from the file reach the log: " << line;
  }

  std::vector<fs::path> aside = setAside(dir.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readAll(aside[0]), damagedBytes) << "the damaged file is kept as it was";
  EXPECT_EQ(readAll(aside[0].string() + "-wal"), "stale log") << "the log moves with its file";
  bool warned = std::any_of(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
    return line.find("moved to " + aside[0].string()) != std::string::npos;
  });
  EXPECT_TRUE(warned);

  store.reset();
  auto again = cc::SaveStore::open(dir.path());
  EXPECT_EQ(again->prefs().getInt("fresh"), 1);
  EXPECT_EQ(again->wallet().getFunds("coins"), 507);
  EXPECT_EQ(setAside(dir.path()).size(), 1u) << "a good file is never moved";
}

TEST(Corruption, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  for (const Damage& damage : kDamage) {
    SCOPED_TRACE(damage.name);
    checkMovedAside(damage);
  }
}

TEST(Corruption, BytesFromTheFileAreEscapedInTheLog) {
  ScratchDir dir;
  {
    cc::Database db(dir / "prefs.sqlite");
    db.exec("CREATE TABLE \"evil\x1b[2J\xff\" (x)");
  }
  cc::Log::Capture log;
  cc::SaveStore::open(dir.path());
  EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const std::string& line) {
    return line.find("\"evil\\x1b[2J\\xff\"") != std::string::npos;
  }));
}

// A save edited by hand in ways that change nothing our writes do is the player's save still.
TEST(Corruption, HarmlessEditsKeepTheSave) {
  const char* const edits[] = {
      "CREATE INDEX by_kind ON prefs(kind)",
      "CREATE VIEW rich AS SELECT * FROM wallet WHERE balance > 1000",
      "ALTER TABLE wallet ADD COLUMN note TEXT",
  };
  for (const char* edit : edits) {
    SCOPED_TRACE(edit);
    ScratchDir dir;
    cc::SaveStore::open(dir.path(), {.startingBalances = {{"coins", 5923}}});
    cc::Database(dir / "prefs.sqlite").exec(edit);
    cc::Log::Capture quiet;
    {
      auto store = cc::SaveStore::open(dir.path(), {.startingBalances = {{"coins", 500}}});
      ASSERT_TRUE(store->isPersistent());
      EXPECT_EQ(store->wallet().increaseFunds("coins", 77), 6000);
    }
    EXPECT_TRUE(setAside(dir.path()).empty());
    EXPECT_EQ(cc::SaveStore::open(dir.path())->wallet().getFunds("coins"), 6000);
  }
}

TEST(Corruption, SecondDamageInTheSameSecondGetsItsOwnName) {
  ScratchDir dir;
  for (int i = 0; i < 2; ++i) {
    writeAll(dir / "prefs.sqlite", "garbage " + std::to_string(i) + std::string(600, '#'));
    cc::Log::Capture quiet;
    ASSERT_TRUE(cc::SaveStore::open(dir.path())->isPersistent());
  }
  std::vector<fs::path> aside = setAside(dir.path());
  EXPECT_EQ(aside.size(), 2u);
}

TEST(Corruption, EmptyFileIsAFreshStoreNotDamage) {
  ScratchDir dir;
  writeAll(dir / "prefs.sqlite", "");
  auto store = cc::SaveStore::open(dir.path(), {.startingBalances = {{"cash", 5}}});
  EXPECT_TRUE(store->isPersistent());
  EXPECT_EQ(store->wallet().getFunds("cash"), 5);
  EXPECT_TRUE(setAside(dir.path()).empty());
}

}  // namespace
