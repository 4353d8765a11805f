// vehicles.json: the shipped catalogue and the messages a broken one gives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "showroom/VehicleFile.h"
#include "tests/showroom/Fixture.h"

namespace showroomtest {
namespace {

// Reads the real data folder of the source tree, so an edit to the shipped catalogue that breaks
// the numbering the game relies on fails here. Numbers 0 to 4 must be bikes and the rest cars.
TEST(VehicleFile, TheShippedCatalogueHoldsTheVehiclesTheGameNumbers) {
  const VehicleFile f = VehicleFile::load(std::string(CC_SOURCE_DIR) + "/data");
  // Fatal, because the fixed indices 1, 4 and 6 are read below.
  ASSERT_GE(f.vehicles.size(), 8u);
  for (std::size_t i = 0; i < f.vehicles.size(); ++i)
    EXPECT_EQ(f.vehicles[i].kind, i < 5 ? VehicleEntry::Kind::Bike : VehicleEntry::Kind::Car) << i;
  EXPECT_EQ(f.startIndex, 1);
  EXPECT_TRUE(f.vehicles[1].owned) << "the starter is owned from the start";
  EXPECT_GT(f.vehicles[4].coins, 0) << "vehicle 4 is a daily prize: worth having";
  EXPECT_GT(f.vehicles[6].coins, 0);
  EXPECT_GT(f.paintPrice, 0);
}

// Spot-checks values across several entries: some written in the catalogue, others filled in by
// the parser, such as the default field of view and a body style that depends on the kind.
TEST(VehicleFile, TheTestCatalogueReadsAsWritten) {
  const VehicleFile f = VehicleFile::parse(kCatalogue, "test");
  ASSERT_EQ(f.vehicles.size(), static_cast<std::size_t>(kVehicles));
  const VehicleEntry& car = f.vehicles[5];
  EXPECT_EQ(car.name, "Five");
  EXPECT_EQ(car.coins, 800);
  EXPECT_EQ(car.cash, 8);
  EXPECT_FLOAT_EQ(car.fov, 70.0f);
  EXPECT_FLOAT_EQ(f.vehicles[1].fov, 60.0f) << "the default";
  EXPECT_EQ(car.colour, cc::hexColor(0x00ffff));
  EXPECT_FLOAT_EQ(car.model.cabinLength, 2.0f);
  EXPECT_EQ(car.finish.pattern, VehicleFinish::Pattern::Stripes);
  EXPECT_FLOAT_EQ(f.vehicles[3].driving.topSpeedKmh, 100.0f);
  EXPECT_FLOAT_EQ(f.vehicles[3].driving.braking, 0.5f);
  EXPECT_EQ(car.rigName, "car");
  EXPECT_FLOAT_EQ(car.rig.trackWidth, 1.6f) << "the named rig is copied in";
  EXPECT_EQ(car.rig.views.size(), 2u);
  EXPECT_FLOAT_EQ(f.vehicles[0].rig.mass, 220.0f);
  EXPECT_TRUE(f.vehicles[1].model.fairing);
  EXPECT_EQ(f.vehicles[0].model.style, VehicleShape::Style::Motorbike) << "a bike's default";
  EXPECT_EQ(car.model.style, VehicleShape::Style::Hatchback) << "a car's default";
  EXPECT_EQ(f.paintPrice, 300);
}

// Builds each broken document from a valid bike, so the named fault is the one thing wrong with
// it. Cases made with `with` put the changed bike second, after a sound one, so a message that
// names vehicles[1] proves that the parser reports the right entry.
TEST(VehicleFile, ABrokenCatalogueNamesTheFileAndTheMember) {
  const std::string bike =
      R"({"name": "B", "kind": "bike", "coins": 1, "cash": 1, "rig": "bike",
          "driving": {"topSpeedKmh": 60, "acceleration": 6, "braking": 6, "steerDegrees": 30, "grip": 3},
          "colour": "#ffffff", "model": {"size": [0.6, 1.1, 1.8], "wheelRadius": 0.3, "trim": "#000000"},
          "finish": {"pattern": "band", "base": "#000000", "accent": "#ffffff"}})";
  // The test catalogue's rigs, with the bike's wheel track in `track`.
  const std::string rigs = std::string(kCatalogue).substr(std::string(kCatalogue).find("\"rigs\""));
  // Keeps the text from "rigs" up to "vehicles", with the comma between them, which is why doc()
  // can append its own list directly. This relies on kCatalogue writing the rigs before the
  // vehicles.
  const std::string rigsOnly = rigs.substr(0, rigs.find("\"vehicles\""));
  // `more` lands after the closing bracket of the list, so it has to bring its own leading comma,
  // as in `, "startIndex": 2`.
  auto doc = [&](const std::string& vehicles, const std::string& more = "") {
    return "{" + rigsOnly + "\"vehicles\": [" + vehicles + "]" + more + "}";
  };
  // Changes the first match in a copy of the bike and leaves the original alone. If `from` no
  // longer occurs in the bike's text, the EXPECT names it and replace() then throws, so a stale
  // case cannot pass unnoticed.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string b = bike;
    const auto at = b.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return b.replace(at, from.size(), to);
  };
  struct Case {
    std::string text;
    std::string message;
  };
  // Each message is a fragment to be found in the full text. Some cases depend on position: with
  // two vehicles a startIndex of 2 is one past the last index, and a car in place 1 falls among
  // the numbers kept for bikes.
  const Case cases[] = {
      {"[1, 2", "not valid JSON"},
      {"{\"rigs\": {}}", "has no \"vehicles\""},
      {doc(bike), "the showroom needs at least two"},
      {doc(bike + "," + bike, ", \"startIndex\": 2"), "startIndex: is 2, outside 0 to 1"},
      {doc(bike + "," + with("\"coins\": 1", "\"coins\": -5")), "vehicles[1].coins: is -5"},
      {doc(bike + "," + with("#ffffff\", \"model", "white\", \"model")), "vehicles[1].colour: is not a colour"},
      {doc(bike + "," + with("\"grip\": 3", "\"grip\": 9")), "vehicles[1].driving.grip"},
      {doc(bike + "," + with("\"topSpeedKmh\": 60, ", "")), "vehicles[1].driving: has no \"topSpeedKmh\""},
      {doc(bike + "," + with("\"rig\": \"bike\"", "\"rig\": \"tandem\"")), "vehicles[1].rig: \"tandem\" is not one of"},
      {doc(bike + "," + with("\"rig\": \"bike\"", "\"rig\": \"car\"")), "has a wheel track; a bike's is 0"},
      {doc(bike + "," + with("\"rig\": \"bike\",", "\"rig\": \"bike\", \"stats\": {},")), "vehicles[1].stats: is gone"},
      {"{\"vehicles\": [" + bike + "," + bike + "]}", "has no \"rigs\""},
      {doc(bike + "," + with("\"kind\": \"bike\"", "\"kind\": \"car\"")), "numbers 0 to 4 are bikes"},
      {doc(bike + "," + with("\"band\"", "\"zigzag\"")), "vehicles[1].finish.pattern"},
      {doc(bike + "," + with("\"wheelRadius\": 0.3", "\"wheelRadius\": 0.6")), "vehicles[1].model.wheelRadius"},
      {doc(bike + "," + with("\"trim\": \"#000000\"", "\"trim\": \"#000000\", \"cabin\": {}")), "belongs to a car"},
      {doc(bike + "," + with("\"name\": \"B\"", "\"name\": \"\"")), "vehicles[1].name: is empty"},
      {doc(bike + "," + with("\"trim\"", "\"style\": \"pickup\", \"trim\"")),
       "vehicles[1].model.style: belongs to a car"},
      {doc(bike + "," + with("\"trim\"", "\"style\": \"tandem\", \"trim\"")), "vehicles[1].model.style"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      VehicleFile::parse(c.text, "broken.json");
      // Reached only when parse() accepted the text. The failure is not fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << "no error";
    } catch (const VehicleFileError& e) {
      // The second argument of parse() is the name under which errors are reported, so no real
      // file is needed.
      EXPECT_THAT(e.what(), ::testing::StartsWith("broken.json"));
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
    }
  }
}

TEST(VehicleFile, AMissingFileSaysWhere) {
  try {
    // load() appends the file name to the folder itself, so the message must show the joined path.
    VehicleFile::load("/nonexistent-folder");
    ADD_FAILURE() << "no error";
  } catch (const VehicleFileError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("/nonexistent-folder/vehicles.json: cannot be read"));
  }
}

TEST(VehicleFile, ACarNeedsItsCabin) {
  std::string text = kCatalogue;
  // Has to match the catalogue's text exactly, line break included. The comma before the member
  // goes with it, so the document stays valid JSON and the error is about the absent cabin, not
  // the syntax.
  const std::string cabin = R"(,
               "cabin": {"length": 2.0, "height": 0.55, "offset": -0.2})";
  // If the text is not found, erase() throws here, outside the EXPECT_THROW, so the test fails and
  // does not parse an unchanged catalogue.
  text.erase(text.find(cabin), cabin.size());
  EXPECT_THROW(VehicleFile::parse(text, "test"), VehicleFileError);
}

}  // namespace
}  // namespace showroomtest
