// The way by road a guide shows: the shortest along the town's roads, never across a block, and
// the point on it a guide points at from wherever the traveller stands.
#include "platform/drive/WayAhead.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/drive/RoadGraph.h"

namespace cc {
namespace {

// The play town's shape: 5 by 5 junctions 48 m apart, from (-96, -96).
RoadGraph town() { return RoadGraph::grid(5, 5, 48.0f, {-96, 0, -96}, 10.0f); }

bool onARoadLine(float v) { return std::abs(std::remainder(v + 96.0f, 48.0f)) < 0.01f; }

TEST(WayByRoad, IsTheShortestAlongTheRoadsAndNeverCutsAcrossABlock) {
  const RoadGraph g = town();
  const struct Case {
    const char* what;
    glm::vec3 from, to;
    float length;
  } cases[] = {
      {"along one road", {10, 0, 0}, {40, 0, 0}, 30},
      {"round a corner", {24, 0, 0}, {48, 0, 30}, 54},
      {"to the far side of the block", {24, 0, 0}, {24, 0, 48}, 96},
      {"back the way the vehicle came", {24, 0, 0}, {-30, 0, 0}, 54},
      {"from a parking place off the road", {24, 0, 5}, {24, 0, 48}, 101},
      {"across the town", {-96, 0, -90}, {90, 0, 96}, 186 + 186},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<glm::vec3> way = g.route(c.from, c.to);
    ASSERT_GE(way.size(), 2u);
    EXPECT_EQ(way.front(), c.from);
    EXPECT_EQ(way.back(), c.to);
    EXPECT_NEAR(polylineLength(way), c.length, 0.01f);
    // Between getting onto the roads and leaving them, every stretch runs along a road.
    for (std::size_t i = 2; i + 1 < way.size(); ++i) {
      const glm::vec3 a = way[i - 1], b = way[i];
      const bool alongX = std::abs(a.z - b.z) < 0.01f && onARoadLine(a.z);
      const bool alongZ = std::abs(a.x - b.x) < 0.01f && onARoadLine(a.x);
      EXPECT_TRUE(alongX || alongZ) << "stretch " << i << " from " << a.x << "," << a.z << " to " << b.x << "," << b.z;
    }
  }
}

TEST(WayAhead, PointsALittleWayOnAlongTheWayAndSaysHowFarOffItTheTravellerIs) {
  const std::vector<glm::vec3> way{{0, 0, 0}, {48, 0, 0}, {48, 0, 48}};
  const struct Case {
    const char* what;
    glm::vec3 at, aim;
    float off, remaining;
  } cases[] = {
      {"on the way", {10, 0, 0}, {28, 0, 0}, 0, 86},
      {"before the corner: round it", {40, 0, 2}, {48, 0, 10}, 2, 56},
      {"near the end: at the end", {48, 0, 40}, {48, 0, 48}, 0, 8},
      {"off to the side", {30, 0, -12}, {48, 0, 0}, 12, 66},
      {"past the end", {48, 0, 60}, {48, 0, 48}, 12, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WayAhead w = wayAhead(way, c.at, 18.0f);
    EXPECT_NEAR(glm::length(w.aim - c.aim), 0.0f, 0.01f) << w.aim.x << "," << w.aim.z;
    EXPECT_NEAR(w.off, c.off, 0.01f);
    EXPECT_NEAR(w.remaining, c.remaining, 0.01f);
  }
  const WayAhead none = wayAhead({}, {3, 0, 4}, 18.0f);
  EXPECT_EQ(none.aim, glm::vec3(3, 0, 4));
}

}  // namespace
}  // namespace cc
