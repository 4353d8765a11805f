#pragma once
// Following a way by road (a polyline from RoadGraph::route): where on it the traveller is, how
// far off it, how much of it is left, and the point a guide should point at — a little way on
// along the road rather than straight at the end, so a guide never points through the
// buildings between the roads.
#include <vector>

#include <glm/glm.hpp>

namespace cc {

struct WayAhead {
  glm::vec3 aim{0.0f};  // the point `lookahead` metres on along the way (its end when nearer)
  int segment = 0;      // the segment of the way the traveller is beside; the hint for next time
  float off = 0;        // metres (ground plane) from the traveller to the way
  float remaining = 0;  // metres of the way left from the traveller's point on it
};

// Where `at` stands on `way`, searching from segment `hint` on. An empty way gives `at` itself.
WayAhead wayAhead(const std::vector<glm::vec3>& way, const glm::vec3& at, float lookahead, int hint = 0);

}  // namespace cc
