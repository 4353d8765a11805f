/*
 * Stores junctions and roads, plans ways over them, and shapes and reads the point lists that
 * result. Nodes and edges refer to each other by index into two vectors that only grow, so an
 * index once handed out stays valid. A route projects both ends onto their closest roads and
 * searches between the projections; blockLoops gives node indices instead of points. The free
 * functions at the end need no graph. Projection and road lengths ignore height, while distances
 * along a polyline include it.
 */
#include "platform/drive/RoadGraph.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <stdexcept>
#include <string>

namespace cc {

namespace {

float flatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(b.x - a.x, b.z - a.z)); }

// Projection of p onto segment ab in the ground plane: the fraction along it.
float projectFlat(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
  glm::vec2 ab(b.x - a.x, b.z - a.z), ap(p.x - a.x, p.z - a.z);
  float len2 = glm::dot(ab, ab);
  // A segment with no ground length counts as its start, which avoids a division by zero.
  if (len2 <= 1e-12f) return 0.0f;
  // Keeps the result on the segment: with a (0, 0), b (10, 0) and p (13, 4) the fraction is 130 /
  // 100 = 1.3, so b itself is the closest point.
  return std::clamp(glm::dot(ap, ab) / len2, 0.0f, 1.0f);
}

// A* over a graph given as a neighbour function. Returns the node sequence, empty if none.
std::vector<int> aStar(int count, int start, int goal,
                       const std::function<void(int, const std::function<void(int, float)>&)>& neighbours,
                       const std::function<float(int)>& heuristic) {
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> g(count, inf);
  std::vector<int> came(count, -1);
  std::vector<char> closed(count, 0);
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  g[start] = 0;
  open.emplace(heuristic(start), start);
  while (!open.empty()) {
    int n = open.top().second;
    open.pop();
    // A node is queued again whenever a cheaper way to it turns up; the older entries stay in the
    // queue and are dropped here.
    if (closed[n]) continue;
    // The goal counts as reached when it is taken out, not when first seen, as a cheaper way may
    // still be queued. This relies on an estimate no longer than the real way, which holds because
    // roads are measured with flatDistance too.
    if (n == goal) break;
    closed[n] = 1;
    neighbours(n, [&](int m, float cost) {
      float ng = g[n] + cost;
      if (ng < g[m]) {
        g[m] = ng;
        came[m] = n;
        open.emplace(ng + heuristic(m), m);
      }
    });
  }
  if (g[goal] == inf) return {};
  std::vector<int> path;
  // The start keeps -1, since no cost is negative and nothing beats its 0, so the walk back ends
  // there.
  for (int n = goal; n != -1; n = came[n]) path.push_back(n);
  std::reverse(path.begin(), path.end());
  return path;
}

// Skips a point within a centimetre of the last, so a projection that falls on a junction makes no
// tiny segment in the route.
void pushDistinct(std::vector<glm::vec3>& out, const glm::vec3& p) {
  if (out.empty() || glm::length(out.back() - p) > 0.01f) out.push_back(p);
}

}  // namespace

int RoadGraph::addNode(const glm::vec3& position) {
  nodes_.push_back(RoadNode{position, {}});
  return static_cast<int>(nodes_.size()) - 1;
}

int RoadGraph::addRoad(int a, int b, float width) {
  const int n = static_cast<int>(nodes_.size());
  if (a < 0 || b < 0 || a >= n || b >= n || a == b)
    throw std::invalid_argument("road between junctions " + std::to_string(a) + " and " + std::to_string(b) +
                                ": no such pair");
  RoadEdge e{a, b, flatDistance(nodes_[a].position, nodes_[b].position), width};
  edges_.push_back(e);
  int index = static_cast<int>(edges_.size()) - 1;
  // Listing the road at both ends makes it two-way for the searches, and lets blockLoops walk it
  // once in each direction.
  nodes_[a].edges.push_back(index);
  nodes_[b].edges.push_back(index);
  return index;
}

int RoadGraph::other(int edge, int node) const {
  const RoadEdge& e = edges_[edge];
  return e.a == node ? e.b : e.a;
}

std::optional<RoadPoint> RoadGraph::closestPoint(const glm::vec3& p) const {
  std::optional<RoadPoint> best;
  for (int i = 0; i < static_cast<int>(edges_.size()); ++i) {
    const glm::vec3& a = nodes_[edges_[i].a].position;
    const glm::vec3& b = nodes_[edges_[i].b].position;
    float t = projectFlat(a, b, p);
    // The fraction comes from the ground plane but is applied in all three axes, so the point
    // takes its height from the road.
    glm::vec3 q = a + (b - a) * t;
    float d = flatDistance(p, q);
    if (!best || d < best->distance) best = RoadPoint{i, t, q, d};
  }
  return best;
}

std::vector<int> RoadGraph::findPath(int from, int to) const {
  const int n = static_cast<int>(nodes_.size());
  if (from < 0 || to < 0 || from >= n || to >= n) return {};
  const glm::vec3 goal = nodes_[to].position;
  return aStar(
      n, from, to,
      [&](int node, const std::function<void(int, float)>& visit) {
        for (int e : nodes_[node].edges) visit(other(e, node), edges_[e].length);
      },
      [&](int node) { return flatDistance(nodes_[node].position, goal); });
}

std::vector<glm::vec3> RoadGraph::route(const glm::vec3& from, const glm::vec3& to) const {
  auto start = closestPoint(from);
  auto end = closestPoint(to);
  if (!start || !end) return {from, to};
  std::vector<glm::vec3> out{from};
  pushDistinct(out, start->position);
  if (start->edge != end->edge) {
    // Two extra nodes stand for the projected start and end, joined to their edges' ends.
    const int n = static_cast<int>(nodes_.size());
    // Both indices lie past the end of nodes_ and must not be looked up there, hence the early
    // returns below and the node < n test on the path.
    const int vStart = n, vGoal = n + 1;
    const RoadEdge& se = edges_[start->edge];
    const RoadEdge& ge = edges_[end->edge];
    auto neighbours = [&](int node, const std::function<void(int, float)>& visit) {
      if (node == vStart) {
        // On a road 100 long with t at 0.25, a is 25 away and b is 75. Nothing leads back to the
        // start node.
        visit(se.a, se.length * start->t);
        visit(se.b, se.length * (1.0f - start->t));
        return;
      }
      if (node == vGoal) return;
      for (int e : nodes_[node].edges) visit(other(e, node), edges_[e].length);
      if (node == ge.a) visit(vGoal, ge.length * end->t);
      if (node == ge.b) visit(vGoal, ge.length * (1.0f - end->t));
    };
    auto heuristic = [&](int node) {
      if (node >= n) return node == vGoal ? 0.0f : flatDistance(start->position, end->position);
      return flatDistance(nodes_[node].position, end->position);
    };
    std::vector<int> path = aStar(n + 2, vStart, vGoal, neighbours, heuristic);
    if (path.empty()) return {};
    for (int node : path)
      if (node < n) pushDistinct(out, nodes_[node].position);
  }
  pushDistinct(out, end->position);
  pushDistinct(out, to);
  // When all the points fell together, the target is added anyway so that the result still has a
  // segment.
  if (out.size() == 1) out.push_back(to);
  return out;
}

std::vector<std::vector<int>> RoadGraph::blockLoops() const {
  const int n = static_cast<int>(nodes_.size());
  // Neighbours of each junction, counter-clockwise as seen from above (x right, z up).
  std::vector<std::vector<int>> around(n);
  for (int v = 0; v < n; ++v) {
    for (int e : nodes_[v].edges) around[v].push_back(other(e, v));
    const glm::vec3 c = nodes_[v].position;
    std::sort(around[v].begin(), around[v].end(), [&](int p, int q) {
      const glm::vec3 &a = nodes_[p].position, &b = nodes_[q].position;
      return std::atan2(a.z - c.z, a.x - c.x) < std::atan2(b.z - c.z, b.x - c.x);
    });
  }
  // Walk every directed road once, always taking the sharpest right turn: each walk goes
  // clockwise round one block. The outer boundary comes out counter-clockwise and is dropped.
  std::vector<std::vector<char>> used(n);
  for (int v = 0; v < n; ++v) used[v].assign(around[v].size(), 0);
  auto slot = [&](int v, int w) {
    return static_cast<int>(std::find(around[v].begin(), around[v].end(), w) - around[v].begin());
  };
  std::vector<std::vector<int>> loops;
  for (int u0 = 0; u0 < n; ++u0) {
    for (int k = 0; k < static_cast<int>(around[u0].size()); ++k) {
      if (used[u0][k]) continue;
      std::vector<int> loop;
      int u = u0, out = k;
      bool closedWalk = false;
      while (!used[u][out]) {
        used[u][out] = 1;
        loop.push_back(u);
        int v = around[u][out];
        // The neighbour after the way back, counter-clockwise, is the sharpest right: heading up,
        // the way back is down and the next one round is to the right. At a dead end the modulo
        // wraps to the same road, and the walk turns back.
        out = (slot(v, u) + 1) % static_cast<int>(around[v].size());
        u = v;
        if (u == u0 && out == k) closedWalk = true;
      }
      if (!closedWalk || loop.size() < 3) continue;
      float area = 0;
      for (std::size_t i = 0; i < loop.size(); ++i) {
        const glm::vec3& a = nodes_[loop[i]].position;
        const glm::vec3& b = nodes_[loop[(i + 1) % loop.size()]].position;
        area += a.x * b.z - b.x * a.z;
      }
      // The sum is twice the signed area. A block walked (0, 0), (0, 10), (10, 10), (10, 0) gives
      // -200 and is kept; walked the other way it gives 200.
      if (area < 0) loops.push_back(std::move(loop));
    }
  }
  return loops;
}

RoadGraph RoadGraph::grid(int nx, int nz, float spacing, const glm::vec3& origin, float width) {
  RoadGraph g;
  for (int iz = 0; iz < nz; ++iz)
    for (int ix = 0; ix < nx; ++ix) g.addNode(origin + glm::vec3(ix * spacing, 0.0f, iz * spacing));
  for (int iz = 0; iz < nz; ++iz)
    for (int ix = 0; ix < nx; ++ix) {
      // Must match the order in which the junctions were added: in a grid 3 wide, ix 2 and iz 1 is
      // junction 5. All junctions exist by now, as addRoad throws on an index not yet added.
      int i = iz * nx + ix;
      if (ix + 1 < nx) g.addRoad(i, i + 1, width);
      if (iz + 1 < nz) g.addRoad(i, i + nx, width);
    }
  return g;
}

// A closed list must not repeat its first point at the end: the closing segment would have no
// length and the seam would get no mitre.
std::vector<glm::vec3> offsetPolyline(const std::vector<glm::vec3>& points, float offset, bool closed) {
  const int n = static_cast<int>(points.size());
  if (n < 2 || offset == 0.0f) return points;
  auto rightOf = [&](int i, int j) {
    glm::vec2 d(points[j].x - points[i].x, points[j].z - points[i].z);
    float len = glm::length(d);
    if (len < 1e-6f) return glm::vec2(0.0f);
    d /= len;
    return glm::vec2(d.y, -d.x);
  };
  std::vector<glm::vec3> out(n);
  for (int i = 0; i < n; ++i) {
    glm::vec2 nIn(0.0f), nOut(0.0f);
    if (i > 0)
      nIn = rightOf(i - 1, i);
    else if (closed)
      nIn = rightOf(n - 1, 0);
    if (i < n - 1)
      nOut = rightOf(i, i + 1);
    else if (closed)
      nOut = rightOf(n - 1, 0);
    // An open end, or a point doubled with its neighbour, has a normal on one side only and
    // borrows it for the other.
    if (nIn == glm::vec2(0.0f)) nIn = nOut;
    if (nOut == glm::vec2(0.0f)) nOut = nIn;
    glm::vec2 m = nIn + nOut;
    float ml = glm::length(m);
    glm::vec2 shift(0.0f);
    // Where the path turns straight back the normals cancel, and the point stays where it is.
    if (ml > 1e-6f) {
      // Dividing by the cosine of half the turn keeps both sides at the full offset: for a right
      // angle and offset 4 the point moves 4 / 0.707 = 5.66, which is 4 along each axis. The floor
      // of 0.35 limits the move to about 2.9 times the offset.
      m /= ml;
      // Keep sharp corners from throwing the point far out.
      float scale = offset / std::max(glm::dot(m, nIn), 0.35f);
      shift = m * scale;
    }
    out[i] = points[i] + glm::vec3(shift.x, 0.0f, shift.y);
  }
  return out;
}

std::vector<glm::vec3> roundCorners(const std::vector<glm::vec3>& points, float radius, bool closed) {
  const int n = static_cast<int>(points.size());
  if (n < 3 || radius <= 0) return points;
  std::vector<glm::vec3> out;
  for (int i = 0; i < n; ++i) {
    const bool end = !closed && (i == 0 || i == n - 1);
    const glm::vec3& v = points[i];
    if (end) {
      out.push_back(v);
      continue;
    }
    const glm::vec3& prev = points[(i + n - 1) % n];
    const glm::vec3& next = points[(i + 1) % n];
    const float inLen = glm::length(v - prev), outLen = glm::length(next - v);
    if (inLen < 1e-4f || outLen < 1e-4f) {
      out.push_back(v);
      continue;
    }
    const glm::vec3 din = (v - prev) / inLen, dout = (next - v) / outLen;
    if (glm::dot(din, dout) > 0.996f) {  // within 5 degrees of straight on
      out.push_back(v);
      continue;
    }
    // With at most half of each side used, neighbouring curves can meet but not overlap. For (0,
    // 0), (10, 0), (10, 3) and radius 4, r is 1.5 and the curve runs from (8.5, 0) to (10, 1.5).
    const float r = std::min({radius, inLen * 0.5f, outLen * 0.5f});
    const glm::vec3 a = v - din * r, b = v + dout * r;
    constexpr int kSteps = 6;
    for (int k = 0; k <= kSteps; ++k) {
      const float t = static_cast<float>(k) / kSteps;
      const float u = 1.0f - t;
      out.push_back(a * (u * u) + v * (2.0f * u * t) + b * (t * t));  // a quadratic curve through the corner
    }
  }
  return out;
}

float polylineLength(const std::vector<glm::vec3>& points) {
  float len = 0;
  for (std::size_t i = 1; i < points.size(); ++i) len += glm::length(points[i] - points[i - 1]);
  return len;
}

PathCursor closestOnPath(const std::vector<glm::vec3>& points, const glm::vec3& p, int hint) {
  PathCursor best;
  const int segments = static_cast<int>(points.size()) - 1;
  if (segments < 1) {
    if (!points.empty()) best.point = points[0];
    return best;
  }
  hint = std::clamp(hint, 0, segments - 1);
  float along = 0;
  // The part before the hint is not searched, but its length still counts, as along is measured
  // from the path's start.
  for (int i = 0; i < hint; ++i) along += glm::length(points[i + 1] - points[i]);
  float bestDist = std::numeric_limits<float>::infinity();
  float searched = 0;
  constexpr float kWindow = 40.0f;  // metres of path ahead of the hint worth looking at
  for (int i = hint; i < segments; ++i) {
    const glm::vec3 &a = points[i], &b = points[i + 1];
    float t = projectFlat(a, b, p);
    glm::vec3 q = a + (b - a) * t;
    float d = flatDistance(p, q);
    float segLen = glm::length(b - a);
    if (d < bestDist) {
      bestDist = d;
      best = PathCursor{i, along + segLen * t, q};
    }
    along += segLen;
    searched += segLen;
    // The segment after the hint is searched however long the hint's own is; otherwise the cursor
    // could not move on along segments of over 40 metres.
    if (searched > kWindow && i > hint) break;
  }
  return best;
}

glm::vec3 pointAtDistance(const std::vector<glm::vec3>& points, float along) {
  if (points.empty()) return glm::vec3(0.0f);
  if (along <= 0) return points.front();
  for (std::size_t i = 1; i < points.size(); ++i) {
    float seg = glm::length(points[i] - points[i - 1]);
    if (along <= seg && seg > 0) return points[i - 1] + (points[i] - points[i - 1]) * (along / seg);
    // What is left is measured from the next point: with segments of 10 and 20, along 15 leaves 5,
    // a quarter of the second. Past the end the last point is returned.
    along -= seg;
  }
  return points.back();
}

}  // namespace cc
