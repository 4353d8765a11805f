// The heading a delivery level starts the vehicle with: along the street it stands in, toward
// its first customer, so the player's first act is not a U-turn; the town's own heading when the
// streets say nothing.
#include <gtest/gtest.h>

#include "levelplay/LevelFile.h"
#include "levelplay/LevelStart.h"
#include "platform/drive/RoadGraph.h"

namespace {

// A street along +X from 0 to 200 m with a side street north at x = 100; the vehicle starts in
// the middle of the first half, facing north (the town's own heading).
LevelFile streets() {
  LevelFile f;
  f.roadNodes = {{0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}, {200.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 100.0f}};
  f.roadSegments = {{0, 1}, {1, 2}, {1, 3}};
  f.vehicleStart = {{50.0f, 0.0f, 2.0f}, 0.0f};
  return f;
}

DeliveryLevel firstCustomerAt(const glm::vec3& at) {
  DeliveryLevel level;
  level.customers = {{at, 0.0f}};
  return level;
}

TEST(StartHeading, FacesAlongTheStreetTheWayTheRouteToTheFirstCustomerGoes) {
  const LevelFile file = streets();
  const cc::RoadGraph roads = file.roadGraph();
  const struct {
    glm::vec3 customer;
    float heading;
    const char* what;
  } cases[] = {
      {{180.0f, 0.0f, 0.0f}, 90.0f, "further along the street: east"},
      {{5.0f, 0.0f, 0.0f}, -90.0f, "back along the street: west"},
      {{100.0f, 0.0f, 90.0f}, 90.0f, "up the side street: east first, to the junction"},
      {{50.0f, 0.0f, 2.0f}, 0.0f, "at the start itself: the town's heading"},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(startHeading(file, roads, firstCustomerAt(c.customer)), c.heading, 0.01f) << c.what;
}

TEST(StartHeading, WithNoStreetsTheTownsOwnHeadingStands) {
  LevelFile file;
  file.vehicleStart = {{0.0f, 0.0f, 0.0f}, 37.0f};
  const cc::RoadGraph none = file.roadGraph();
  EXPECT_FLOAT_EQ(startHeading(file, none, firstCustomerAt({50.0f, 0.0f, 0.0f})), 37.0f);
}

}  // namespace
