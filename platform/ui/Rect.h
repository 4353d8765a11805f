#pragma once
// A rectangle by its corners. Screen rectangles are in pixels with y down from the top of the
// screen; canvas rectangles are in canvas units with y up from the bottom.
#include <algorithm>

#include <glm/glm.hpp>

namespace cc {

struct Rect {
  glm::vec2 min{0.0f}, max{0.0f};

  static Rect fromCorners(glm::vec2 a, glm::vec2 b) { return {glm::min(a, b), glm::max(a, b)}; }
  static Rect fromPositionSize(glm::vec2 position, glm::vec2 size) { return fromCorners(position, position + size); }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool empty() const { return !(max.x > min.x && max.y > min.y); }
  // Half-open on the far edges, so two rects that touch never both contain a point.
  bool contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
  Rect intersect(const Rect& o) const {
    Rect r{glm::max(min, o.min), glm::min(max, o.max)};
    if (r.max.x < r.min.x) r.max.x = r.min.x;
    if (r.max.y < r.min.y) r.max.y = r.min.y;
    return r;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace cc
