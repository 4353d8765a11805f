// levels.json: the shipped file holds what the play scene promises, and a wrong file is
// refused with a message naming the member.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "levelplay/LevelFile.h"

namespace {

// Tests the level reader from both sides, using the levels.json in the source tree. The first test
// loads it and checks its counts and ranges. The second spoils one member at a time in a parsed
// copy, turns the copy back into text and expects a LevelFileError that points at that member.
const std::filesystem::path kData = std::filesystem::path(CC_SOURCE_DIR) / "data";

TEST(LevelFile, TheShippedLevelsAreFifteenDeliveriesAndFiveOrMoreRampCourses) {
  const LevelFile f = LevelFile::load(kData);
  // Fifteen is exact because the ramp courses start at level index 15. It is an ASSERT, so a wrong
  // count ends the test here.
  ASSERT_EQ(f.deliveryLevels.size(), 15u);
  int serving = 0;
  for (const DeliveryLevel& l : f.deliveryLevels) {
    EXPECT_GE(l.customers.size(), 1u);
    EXPECT_LE(l.customers.size(), 5u);
    serving += l.serveInHotel;
  }
  EXPECT_GE(serving, 4);
  EXPECT_GE(f.rampLevels.size(), 5u);
  for (const RampLevel& r : f.rampLevels) {
    int checkpoints = 0;
    for (const CoursePiece& p : r.course) checkpoints += p.kind == CoursePiece::Kind::Checkpoint;
    EXPECT_GE(checkpoints, 1);
  }
  EXPECT_GE(f.roadNodes.size(), 9u);
  EXPECT_GE(f.roadSegments.size(), 12u);
  ASSERT_FALSE(f.walks.empty()) << "the town has passers-by";
  for (const PavementWalk& w : f.walks) {
    const float length = glm::length(w.along);
    // Keeping each component within -1 to 1 is not enough: (1, 0, 1) does so, yet its length is
    // 1.41.
    EXPECT_TRUE(length == 0.0f || std::abs(length - 1.0f) < 1e-4f) << "a walk's direction is a unit or none";
  }
}

// A file that cannot be opened gives an empty string here, which the JSON parser then rejects.
std::string shipped() {
  std::ifstream in(kData / "levels.json");
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(LevelFile, AWrongFileNamesWhatIsWrong) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> spoil;
    const char* message;
  };
  // Each case breaks one thing and leaves the rest well formed: the sixteenth delivery is a copy
  // of the first, so only the count is wrong.
  const Case cases[] = {
      {"no roads", [](nlohmann::json& j) { j.erase("roads"); }, "has no \"roads\""},
      {"segment to nowhere", [](nlohmann::json& j) { j["roads"]["segments"][0][1] = 999; },
       "roads.segments[0][1]: is 999"},
      {"a loop road",
       [](nlohmann::json& j) {
         // Becomes the array [3, 3]. Node 3 exists, so the self-join is the only fault.
         j["roads"]["segments"][0] = {3, 3};
       },
       "joins a node to itself"},
      {"no customers", [](nlohmann::json& j) { j["deliveryLevels"][2]["customers"] = nlohmann::json::array(); },
       "deliveryLevels[2].customers: is empty"},
      {"time as text", [](nlohmann::json& j) { j["deliveryLevels"][0]["time"] = "60"; },
       "deliveryLevels[0].time: is not a whole number"},
      {"sixteen deliveries", [](nlohmann::json& j) { j["deliveryLevels"].push_back(j["deliveryLevels"][0]); },
       "the ramp courses start at level index 15"},
      {"bad piece", [](nlohmann::json& j) { j["rampLevels"][1]["course"][0]["kind"] = "loop"; },
       "rampLevels[1].course[0].kind: \"loop\" is not"},
      {"no goal",
       [](nlohmann::json& j) { j["rampLevels"][0]["course"].erase(j["rampLevels"][0]["course"].size() - 1); },
       "rampLevels[0].course: has no goal"},
      {"short pose",
       [](nlohmann::json& j) {
         j["start"]["vehicle"]["position"] = {1, 2};
       },
       "start.vehicle.position"},
      {"a walk with no spot", [](nlohmann::json& j) { j["walks"][1].erase("spot"); }, "walks[1]: has no \"spot\""},
      {"a walk pacing off to 10 km",
       [](nlohmann::json& j) {
         // As a double this is written out as 10000.0, the form the expected message quotes.
         j["walks"][0]["along"] = {1e4, 0, 0};
       },
       "walks[0].along[0]: is 10000.0, outside -1 to 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Parsed afresh for each case, so one case's damage cannot reach the next.
    nlohmann::json j = nlohmann::json::parse(shipped());
    c.spoil(j);
    try {
      LevelFile::parse(j.dump(), "levels.json");
      // Without this, a spoiled file that parsed without an error would pass the test unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const LevelFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // Searching backwards from position 0 can match only at the very start, so the message has
      // to begin with the file's name.
      EXPECT_EQ(std::string(e.what()).rfind("levels.json: ", 0), 0u) << e.what();
    }
  }
  // Broken JSON and a missing folder must raise the same error type as a wrong member.
  EXPECT_THROW(LevelFile::parse("{ not json", "levels.json"), LevelFileError);
  EXPECT_THROW(LevelFile::load("/nonexistent/folder"), LevelFileError);
}

}  // namespace
