// `progress show`: the JSON a player or a script sees for each state of a mode's file.
#include "progress/ProgressShow.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "progress/NrbfFormat.h"
#include "state/Keys.h"
#include "tests/platform/store/ScratchDir.h"
#include "tests/progress/ProgressWorld.h"

namespace {

using progress_test::record;
using progress_test::writeBytes;

// Compares the whole text, so key order and the absence of spaces are fixed too, which a parsed
// comparison would miss. The path is pasted in unescaped, so it must hold no character that JSON
// escapes.
TEST(ProgressShow, ShowsTheStoredRecordAsItIs) {
  ScratchDir dir;
  ASSERT_TRUE(ProgressFile::save(dir.path(), "parking", record({3, 1, 0}, {true, true, false})));
  const std::string file = (dir.path() / "parking.dat").string();
  EXPECT_EQ(progressShowJson(dir.path(), modes::Ramps),
            R"({"file":")" + file +
                R"(","Stars":[3,1,0],"highScore":0,"Levels":[true,true,false],"IsGameStartedFirstTime":false})");
}

TEST(ProgressShow, AMissingOrUnusableFileIsANullRecordWithTheReason) {
  ScratchDir dir;
  struct Case {
    const char* what;
    std::function<void()> prepare;
    const char* reason;  // part of the error text
  };
  const std::filesystem::path file = dir.path() / "simple.dat";
  // Opening a pipe for reading normally blocks until a writer turns up, so the pipe case also
  // shows that the file's type is noticed before any such wait.
  const Case cases[] = {
      {"missing", [&] {}, "no progress file"},
      {"empty", [&] { writeBytes(file, {}); }, ""},
      {"garbage",
       [&] {
         writeBytes(file, {0x42, 0x00, 0x13});
       },
       ""},
      {"a folder", [&] { std::filesystem::create_directory(file); }, "not a regular file"},
      {"a pipe", [&] { ::mkfifo(file.c_str(), 0644); }, "not a regular file"},
      {"too large", [&] { writeBytes(file, std::vector<uint8_t>(nrbf::kMaxStreamBytes + 1, 0)); }, "larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears a file, folder or pipe left by the previous case; mkfifo and create_directory both
    // need the name to be free.
    std::filesystem::remove_all(file);
    c.prepare();
    const nlohmann::json shown = nlohmann::json::parse(progressShowJson(dir.path(), modes::PizzaDelivery));
    EXPECT_EQ(shown["file"], file.string());
    // Tells a null record from an absent one; contains goes first because operator[] on a const
    // json object must not be given a missing key.
    EXPECT_TRUE(shown.contains("record") && shown["record"].is_null());
    ASSERT_TRUE(shown["error"].is_string());
    EXPECT_FALSE(shown["error"].get<std::string>().empty());
    EXPECT_NE(shown["error"].get<std::string>().find(c.reason), std::string::npos) << shown["error"];
    EXPECT_FALSE(shown.contains("Stars"));
  }
}

// The name must match a mode exactly, including case. An unknown one yields no path at all, and
// the error names a valid mode to choose instead.
TEST(ProgressShow, AnUnknownModeHasNoFile) {
  ScratchDir dir;
  EXPECT_FALSE(isProgressMode("pizzadelivery"));
  EXPECT_TRUE(isProgressMode(modes::PizzaDelivery));
  const nlohmann::json shown = nlohmann::json::parse(progressShowJson(dir.path(), "../../etc/passwd"));
  EXPECT_TRUE(shown["file"].is_null());
  EXPECT_TRUE(shown["record"].is_null());
  EXPECT_NE(shown["error"].get<std::string>().find("PizzaDelivery"), std::string::npos);
}

}  // namespace
