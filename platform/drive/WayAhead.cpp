/*
 * Finds the traveller's nearest point on the way once, then measures offset, remaining length and
 * aim from it.
 */
#include "platform/drive/WayAhead.h"

#include <algorithm>

#include "platform/drive/RoadGraph.h"

namespace cc {

WayAhead wayAhead(const std::vector<glm::vec3>& way, const glm::vec3& at, float lookahead, int hint) {
  WayAhead w;
  if (way.empty()) {
    w.aim = at;
    return w;
  }
  // 90 m along a 100 m way, 10 m remain, and a 20 m lookahead asks for 110 m, so the aim is the
  // end.
  const PathCursor c = closestOnPath(way, at, hint);
  w.segment = c.segment;
  w.off = glm::length(glm::vec2(at.x - c.point.x, at.z - c.point.z));
  w.remaining = std::max(0.0f, polylineLength(way) - c.along);
  w.aim = pointAtDistance(way, c.along + lookahead);
  return w;
}

}  // namespace cc
