// The level-select screens' data file, and the level counts taken from the play scene's levels.
#include "progress/LevelSelectData.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/platform/store/ScratchDir.h"

namespace {

// Exercises a loader that turns a folder of JSON files into level counts, a scroll offset and a
// list of greetings. Most tests write their own files into a scratch folder, load that folder and
// compare the fields, while one loads the project's data folder. Counts come from levels.json when
// it is there and otherwise from levelselect.json or the defaults. A malformed file must end in a
// LevelSelectDataError.
void write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

TEST(LevelSelectData, DefaultsWithoutFiles) {
  ScratchDir dir;
  const LevelSelectData data = LevelSelectData::load(dir.path());
  EXPECT_EQ(data.deliveryLevels, 15);
  EXPECT_EQ(data.rampLevels, 5);
  EXPECT_EQ(data.offset, 0.0f);
  EXPECT_EQ(data.greetings.size(), 4u);
}

TEST(LevelSelectData, ReadsItsFileAndTakesTheCountsFromTheLevels) {
  ScratchDir dir;
  write(dir / "levelselect.json",
        R"({"levelCounts": {"PizzaDelivery": 12, "Ramps": 3}, "offset": 0.1, "greetings": ["a","b","c","d","e"]})");
  LevelSelectData data = LevelSelectData::load(dir.path());
  EXPECT_EQ(data.deliveryLevels, 12);
  EXPECT_EQ(data.rampLevels, 3);
  EXPECT_FLOAT_EQ(data.offset, 0.1f);
  EXPECT_EQ(data.greetings, (std::vector<std::string>{"a", "b", "c", "d", "e"}));

  // The lengths of the two arrays become the counts, so 4 and 7 replace the 12 and 3 still written
  // in levelselect.json. The offset keeps coming from that file.
  write(dir / "levels.json", R"({"deliveryLevels": [{}, {}, {}, {}], "rampLevels": [{}, {}, {}, {}, {}, {}, {}]})");
  data = LevelSelectData::load(dir.path());
  EXPECT_EQ(data.deliveryLevels, 4);
  EXPECT_EQ(data.rampLevels, 7);
  EXPECT_FLOAT_EQ(data.offset, 0.1f);
}

TEST(LevelSelectData, TheShippedDataOffersEveryLevelOfThePlayScene) {
  const LevelSelectData data = LevelSelectData::load(std::filesystem::path(CC_SOURCE_DIR) / "data");
  // The delivery count is pinned exactly, while ramps and greetings may grow past their minimum
  // without failing here.
  EXPECT_EQ(data.deliveryLevels, 15);
  EXPECT_GE(data.rampLevels, 5);
  EXPECT_GE(data.greetings.size(), 4u);
}

TEST(LevelSelectData, AWrongFileNamesTheFileAndTheMember) {
  struct Case {
    const char* file;
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"levelselect.json", "{", "not valid JSON"},
      {"levelselect.json", "[]", "top level"},
      {"levelselect.json", R"({"levelCounts": {"PizzaDelivery": 0}})", "levelCounts.PizzaDelivery"},
      {"levelselect.json", R"({"levelCounts": {"Ramps": 2.5}})", "levelCounts.Ramps"},
      {"levelselect.json", R"({"levelCounts": {"Racing": 3}})", "Racing"},
      {"levelselect.json", R"({"offset": "left"})", "offset"},
      {"levelselect.json", R"({"greetings": ["hi", "there"]})", "at least 4"},
      {"levelselect.json", R"({"greetings": ["a", "b", "c", 4]})", "greetings"},
      {"levels.json", R"({"rampLevels": [{}]})", "deliveryLevels"},
      {"levels.json", R"({"deliveryLevels": [{}], "rampLevels": {}})", "rampLevels"},
      {"levels.json", R"({"deliveryLevels": [], "rampLevels": [{}]})", "non-empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScratchDir dir;
    write(dir / c.file, c.text);
    try {
      // Reaching the line after this call means that the bad file was accepted. An exception of
      // another type is not caught below and fails the test too.
      LevelSelectData::load(dir.path());
      ADD_FAILURE() << "no error";
    } catch (const LevelSelectDataError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.file), std::string::npos) << what;
      // Only a fragment of the message is looked for, so its wording may change as long as the
      // file and the offending member are still named.
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

}  // namespace
