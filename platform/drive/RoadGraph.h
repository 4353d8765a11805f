#pragma once
// The town's roads as a graph: junction points (nodes) joined by straight road segments
// (edges). The level layout gives the points and segments; the autopilot plans over it (A*) and
// road traffic takes its lane loops from it (the blocks the roads enclose).
//
// Positions are world positions on the ground; planning works in the ground plane (x, z).
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace cc {

struct RoadNode {
  glm::vec3 position{0.0f};
  std::vector<int> edges;  // indices into RoadGraph::edges()
};

struct RoadEdge {
  int a = 0, b = 0;
  float length = 0;
  float width = 8.0f;  // kerb to kerb
};

// A point on the road network: on edge `edge`, `t` of the way from its a to its b.
struct RoadPoint {
  int edge = -1;
  float t = 0;
  glm::vec3 position{0.0f};
  float distance = 0;  // from the point that was projected
};

class RoadGraph {
 public:
  int addNode(const glm::vec3& position);         // returns its index
  int addRoad(int a, int b, float width = 8.0f);  // two-way segment; returns its index
  const std::vector<RoadNode>& nodes() const { return nodes_; }
  const std::vector<RoadEdge>& edges() const { return edges_; }
  int other(int edge, int node) const;  // the far end of edge from node

  // The closest point of the network to p (ground plane); nullopt for a graph with no roads.
  std::optional<RoadPoint> closestPoint(const glm::vec3& p) const;
  // Shortest node path by A* (straight-line heuristic); empty when unreachable.
  std::vector<int> findPath(int from, int to) const;
  // A drivable polyline from `from` to `to`: onto the closest road, along the shortest way,
  // off to the target. Just {from, to} when the graph has no roads; empty when the two closest
  // roads are not connected.
  std::vector<glm::vec3> route(const glm::vec3& from, const glm::vec3& to) const;

  // The blocks the roads enclose, each as a closed loop of node indices in driving order for
  // right-hand traffic around it (the block on the driver's right).
  std::vector<std::vector<int>> blockLoops() const;

  // A grid of nx by nz junctions `spacing` apart, first junction at origin, rows along +X.
  static RoadGraph grid(int nx, int nz, float spacing, const glm::vec3& origin = glm::vec3(0.0f), float width = 8.0f);

 private:
  std::vector<RoadNode> nodes_;
  std::vector<RoadEdge> edges_;
};

// The polyline moved sideways by `offset` metres to the right of its direction of travel
// (negative: to the left), corners mitred. A closed polyline gets mitred at its seam too.
std::vector<glm::vec3> offsetPolyline(const std::vector<glm::vec3>& points, float offset, bool closed = false);

// The polyline with each corner replaced by a short curve of up to `radius` metres (never more
// than half of either side), for vehicles that follow it point by point.
std::vector<glm::vec3> roundCorners(const std::vector<glm::vec3>& points, float radius, bool closed = false);

// Helpers for following a polyline.
struct PathCursor {
  int segment = 0;  // the segment the closest point lies on
  float along = 0;  // distance from the path's start to the closest point
  glm::vec3 point{0.0f};
};
float polylineLength(const std::vector<glm::vec3>& points);
// The closest point of the path to p, searching segments from `hint` onward (within a window so
// a path that folds back on itself is not cut short).
PathCursor closestOnPath(const std::vector<glm::vec3>& points, const glm::vec3& p, int hint = 0);
glm::vec3 pointAtDistance(const std::vector<glm::vec3>& points, float along);

}  // namespace cc
