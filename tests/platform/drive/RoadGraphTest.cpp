#include "platform/drive/RoadGraph.h"

#include <gtest/gtest.h>

#include <set>

namespace cc {
namespace {

TEST(RoadGraph, AStarFindsTheShortestWayRoundAMissingRoad) {
  // 3x3 grid with the middle-left road removed: 0-1-2 / 3 4-5 / 6-7-8 (3-4 missing).
  RoadGraph g;
  for (int z = 0; z < 3; ++z)
    for (int x = 0; x < 3; ++x) g.addNode({x * 100.0f, 0, z * 100.0f});
  g.addRoad(0, 1);
  g.addRoad(1, 2);
  g.addRoad(4, 5);
  g.addRoad(6, 7);
  g.addRoad(7, 8);
  g.addRoad(0, 3);
  g.addRoad(3, 6);
  g.addRoad(1, 4);
  g.addRoad(4, 7);
  g.addRoad(2, 5);
  g.addRoad(5, 8);
  // Length of a node path, or -1 if two of its steps are not joined by a road.
  auto walk = [&](const std::vector<int>& path) {
    float len = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
      float step = -1;
      for (int e : g.nodes()[path[i - 1]].edges)
        if (g.other(e, path[i - 1]) == path[i]) step = g.edges()[e].length;
      if (step < 0) return -1.0f;
      len += step;
    }
    return len;
  };
  struct Case {
    int from, to;
    float length;
  };
  for (Case c : {Case{3, 5, 400}, Case{3, 4, 300}, Case{0, 8, 400}, Case{6, 2, 400}, Case{4, 4, 0}}) {
    std::vector<int> path = g.findPath(c.from, c.to);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), c.from);
    EXPECT_EQ(path.back(), c.to);
    EXPECT_FLOAT_EQ(walk(path), c.length) << c.from << " to " << c.to;
  }
  EXPECT_TRUE(g.findPath(0, 99).empty());

  RoadGraph split;
  split.addNode({0, 0, 0});
  split.addNode({10, 0, 0});
  split.addNode({50, 0, 0});
  split.addNode({60, 0, 0});
  split.addRoad(0, 1);
  split.addRoad(2, 3);
  EXPECT_TRUE(split.findPath(0, 3).empty());
  EXPECT_TRUE(split.route({1, 0, 1}, {55, 0, 1}).empty());
}

TEST(RoadGraph, RouteJoinsTheClosestRoadsAndEndsAtTheTarget) {
  RoadGraph g = RoadGraph::grid(3, 3, 100.0f);
  const glm::vec3 from(30, 0, -5), to(205, 0, 160);
  std::vector<glm::vec3> r = g.route(from, to);
  ASSERT_GE(r.size(), 4u);
  EXPECT_EQ(r.front(), from);
  EXPECT_EQ(r.back(), to);
  EXPECT_NEAR(r[1].x, 30, 1e-4);
  EXPECT_NEAR(r[1].z, 0, 1e-4);  // onto road 0-1
  EXPECT_NEAR(r[r.size() - 2].x, 200, 1e-4);
  EXPECT_NEAR(r[r.size() - 2].z, 160, 1e-4);  // off road 5-8
  // Manhattan length along the roads: 5 + 170 + 160 + 5.
  EXPECT_NEAR(polylineLength(r), 340.0f, 0.5f);

  // Both ends on one road: straight along it, no detour through a junction.
  std::vector<glm::vec3> same = g.route({10, 0, 2}, {90, 0, -2});
  EXPECT_NEAR(polylineLength(same), 2 + 80 + 2, 0.01f);

  RoadGraph empty;
  EXPECT_EQ(empty.route(from, to), (std::vector<glm::vec3>{from, to}));
  EXPECT_THROW(empty.addRoad(0, 1), std::invalid_argument);
}

TEST(RoadGraph, BlockLoopsGoClockwiseRoundEachBlock) {
  RoadGraph g = RoadGraph::grid(3, 2, 50.0f);  // two blocks side by side
  auto loops = g.blockLoops();
  ASSERT_EQ(loops.size(), 2u);
  std::set<std::set<int>> blocks;
  for (auto& loop : loops) {
    ASSERT_EQ(loop.size(), 4u);
    blocks.insert(std::set<int>(loop.begin(), loop.end()));
    // Clockwise from above: the block's centre is on the right of the first road.
    glm::vec3 a = g.nodes()[loop[0]].position, b = g.nodes()[loop[1]].position;
    glm::vec3 centre(0.0f);
    for (int n : loop) centre += g.nodes()[n].position / 4.0f;
    glm::vec2 d(b.x - a.x, b.z - a.z), right(d.y, -d.x), toCentre(centre.x - a.x, centre.z - a.z);
    EXPECT_GT(glm::dot(right, toCentre), 0.0f);
  }
  EXPECT_TRUE(blocks.count({0, 1, 3, 4}));
  EXPECT_TRUE(blocks.count({1, 2, 4, 5}));
}

TEST(RoadGraph, OffsetPolylineKeepsTheLaneAtTheSameDistanceFromTheRoad) {
  // An L: north then east. The right of north is +X.
  std::vector<glm::vec3> l{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
  auto lane = offsetPolyline(l, 2.0f);
  EXPECT_NEAR(lane[0].x, 2, 1e-5);
  EXPECT_NEAR(lane[0].z, 0, 1e-5);
  EXPECT_NEAR(lane[1].x, 2, 1e-5);
  EXPECT_NEAR(lane[1].z, 8, 1e-5);  // inside corner, mitred
  EXPECT_NEAR(lane[2].x, 10, 1e-5);
  EXPECT_NEAR(lane[2].z, 8, 1e-5);
}

TEST(RoadGraph, PathCursorFindsTheClosestPointAndDistance) {
  std::vector<glm::vec3> p{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
  PathCursor c = closestOnPath(p, {7, 0, 12});
  EXPECT_EQ(c.segment, 1);
  EXPECT_NEAR(c.along, 17.0f, 1e-4);
  glm::vec3 q = pointAtDistance(p, 15.0f);
  EXPECT_NEAR(q.x, 5, 1e-5);
  EXPECT_NEAR(q.z, 10, 1e-5);
  EXPECT_EQ(pointAtDistance(p, 99.0f), p.back());
}

}  // namespace
}  // namespace cc
