// Numbers in the content files that would make the game build without end, overflow, or turn
// into infinity are refused when the file is read, naming the file and the member.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "levelplay/LevelFile.h"
#include "progress/LevelSelectData.h"
#include "showroom/VehicleFile.h"
#include "wardrobe/WardrobeFile.h"

namespace {

using nlohmann::json;

// A file that can't be opened is not reported here: the stream yields nothing and the result is an
// empty string, which json::parse then rejects with an exception.
std::string shipped(const std::string& name) {
  std::ifstream in(std::string(CC_SOURCE_DATA_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Parses `text` as the named file; the error message, or "" when the file is accepted.
std::string refusal(const std::string& file, const std::string& text) {
  try {
    // The name picks the reader and is also passed to it for use in its messages. Any name other
    // than the first three goes to the level select reader, so a new content file needs its own
    // branch here.
    if (file == "levels.json")
      LevelFile::parse(text, file);
    else if (file == "vehicles.json")
      VehicleFile::parse(text, file);
    else if (file == "wardrobe.json")
      WardrobeFile::parse(text, file);
    else
      LevelSelectData::parse(text, file);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST(ContentNumbers, TheShippedFilesAreAccepted) {
  // This is the baseline for the tests below: a refusal can be put down to the one changed value
  // only while the unchanged files are accepted.
  for (const char* file : {"levels.json", "vehicles.json", "wardrobe.json", "levelselect.json"})
    EXPECT_EQ(refusal(file, shipped(file)), "") << file;
}

TEST(ContentNumbers, HugeAndOutOfRangeValuesAreRefusedByName) {
  struct Case {
    const char* file;
    // A JSON pointer with indexes from zero: /roads/nodes/3/0 is the first number of the fourth
    // node, which the message spells roads.nodes[3][0].
    const char* pointer;
    // Held as json so that the literal's type survives: -5 stays an integer and is reported as -5,
    // while 1e9 stays a floating-point number and is reported as 1000000000.0.
    json value;
    // Only a part of the message, so a case may leave out the file name or stop before the range.
    const char* says;
  };
  const Case cases[] = {
      {"levels.json", "/roads/nodes/3/0", 9.2e18,
       "levels.json: roads.nodes[3][0]: is 9.2e+18, outside -10000 to 10000"},
      {"levels.json", "/roads/width", 1e308, "levels.json: roads.width: is 1e+308, outside"},
      {"levels.json", "/roads/width", -5, "levels.json: roads.width: is -5, outside 0 to 100"},
      {"levels.json", "/roads/width", 0, "levels.json: roads.width: must be above 0"},
      {"levels.json", "/shop/depth", 5000, "levels.json: shop.depth: is 5000, outside"},
      {"levels.json", "/start/rider/yaw", -1e30, "levels.json: start.rider.yaw: is -1e+30, outside"},
      {"levels.json", "/deliveryLevels/0/customers/0/position/2", 20000, "deliveryLevels[0].customers[0].position[2]"},
      {"levels.json", "/deliveryLevels/0/time", 1e12, "levels.json: deliveryLevels[0].time: is not a whole number"},
      {"levels.json", "/deliveryLevels/0/coinRows/0/count", 100000,
       "deliveryLevels[0].coinRows[0].count: is 100000, outside 1 to 100"},
      {"levels.json", "/rampLevels/0/course/0/length", 1e9,
       "levels.json: rampLevels[0].course[0].length: is 1000000000.0, outside 0 to 2000"},
      {"levels.json", "/rampCourse/origin/0", 1e20, "rampCourse.origin[0]"},
      {"vehicles.json", "/vehicles/0/driving/grip", 1e308,
       "vehicles.json: vehicles[0].driving.grip: is 1e+308, outside 1 to 8"},
      {"vehicles.json", "/rigs/bike/mass", -1e9,
       "vehicles.json: rigs.bike.mass: is -1000000000.0, outside 20 to 10000"},
      {"vehicles.json", "/vehicles/5/model/size/2", 1e6, "vehicles.json: vehicles[5].model.size[2]"},
      {"vehicles.json", "/paintPrice", 1e15, "vehicles.json: paintPrice: is not a whole number"},
      {"wardrobe.json", "/categories/1/items/0/parts/0/size/0", 1e7,
       "wardrobe.json: categories[1].items[0].parts[0].size[0]: is 10000000.0, outside -3 to 3"},
      {"wardrobe.json", "/categories/1/items/0/parts/0/at/1", -50, "categories[1].items[0].parts[0].at[1]"},
      {"wardrobe.json", "/stage/characterView/position/1", -1e20, "wardrobe.json: stage.characterView.position[1]"},
      {"levelselect.json", "/offset", 1e300, "levelselect.json: \"offset\" must be a number from -1 to 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + c.pointer);
    // Parsed afresh for each case, so a document never carries an earlier case's bad value.
    json doc = json::parse(shipped(c.file));
    const json::json_pointer at(c.pointer);
    // Indexing a mutable document with a pointer creates what is missing, so without this check a
    // renamed member would be added beside the real one and the case would no longer test it.
    ASSERT_TRUE(doc.contains(at)) << "the shipped file has no such member";
    doc[at] = c.value;
    // An accepted file gives an empty message, which contains none of the expected texts, so
    // acceptance fails here too.
    EXPECT_NE(refusal(c.file, doc.dump()).find(c.says), std::string::npos) << refusal(c.file, doc.dump());
  }
}

TEST(ContentNumbers, NumbersTooLargeForJsonAndEndlessListsAreRefused) {
  // 1e400 is past what a double holds; the reader must not make infinity of it.
  std::string text = shipped("levels.json");
  // The edit is made in the text because a json number cannot hold 1e400. It relies on the exact
  // spelling and spacing in the shipped file.
  const std::string width = "\"width\": 10";
  ASSERT_NE(text.find(width), std::string::npos);
  text.replace(text.find(width), width.size(), "\"width\": 1e400");
  // Only the file name is looked for here, not the member.
  EXPECT_NE(refusal("levels.json", text).find("levels.json: "), std::string::npos) << refusal("levels.json", text);

  json doc = json::parse(shipped("levels.json"));
  // A reference into doc, so the loop grows the document itself. It stops at 101 entries, one past
  // the limit of 100, and each added entry copies the first customer, leaving the count as the
  // only thing changed.
  json& customers = doc["deliveryLevels"][0]["customers"];
  while (customers.size() <= 100) customers.push_back(customers[0]);
  EXPECT_NE(refusal("levels.json", doc.dump()).find("deliveryLevels[0].customers: has 101 entries, more than 100"),
            std::string::npos)
      << refusal("levels.json", doc.dump());
}

}  // namespace
