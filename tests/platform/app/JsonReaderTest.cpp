// The choice of a named option in a content file: the value it names, or an error that lists
// every name the member may take.
#include "platform/app/JsonReader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Checks how a text value is turned into one of a list of named options, and the exact message
// when it cannot be. The reader is built with ReadError, so its failures can be caught by that
// type. The test tries valid names directly, then runs a table of bad values through failureOf and
// compares messages.
struct ReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
using Reader = cc::JsonReader<ReadError>;
enum class Shape { Box, Sphere, Cylinder };

// Returns an empty string when the value is accepted. No row of the table expects that, so a
// wrongly accepted value shows up as a mismatch.
std::string failureOf(const Reader& r, const nlohmann::json& v) {
  try {
    r.choice<Shape>(v, "parts[0].shape",
                    {{"box", Shape::Box}, {"sphere", Shape::Sphere}, {"cylinder", Shape::Cylinder}});
  } catch (const ReadError& e) {
    return e.what();
  }
  return "";
}

TEST(JsonReaderChoice, ReturnsTheNamedValueAndListsTheNamesOtherwise) {
  const Reader r("wardrobe.json");
  EXPECT_EQ(r.choice<Shape>(nlohmann::json("sphere"), "x", {{"box", Shape::Box}, {"sphere", Shape::Sphere}}),
            Shape::Sphere);
  EXPECT_EQ(r.choice<Shape>(nlohmann::json("box"), "x", {{"box", Shape::Box}}), Shape::Box);

  const struct {
    nlohmann::json value;
    std::string error;
  } cases[] = {
      {"cone", "wardrobe.json: parts[0].shape: \"cone\" is not box, sphere or cylinder"},
      {"Box", "wardrobe.json: parts[0].shape: \"Box\" is not box, sphere or cylinder"},  // names are exact
      {"", "wardrobe.json: parts[0].shape: is empty"},
      {3, "wardrobe.json: parts[0].shape: is not a text"},
  };
  for (const auto& c : cases) EXPECT_EQ(failureOf(r, c.value), c.error) << c.value;
  try {
    r.choice<int>(nlohmann::json("van"), "vehicles[2].kind", {{"bike", 0}, {"car", 1}});
    // Reached when nothing was thrown; without it, an accepted "van" would pass unnoticed.
    ADD_FAILURE() << "\"van\" was taken for a kind";
  } catch (const ReadError& e) {
    EXPECT_STREQ(e.what(), "wardrobe.json: vehicles[2].kind: \"van\" is not bike or car");
  }
}

}  // namespace
