#pragma once
// An axis-aligned box, min and max corners, shared by the renderer (culling) and physics.
// An empty box (no point added yet) has min > max.
#include <limits>

#include <glm/glm.hpp>

namespace cc {

struct Bounds {
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{std::numeric_limits<float>::lowest()};

  static Bounds fromMinMax(const glm::vec3& lo, const glm::vec3& hi) { return {lo, hi}; }
  bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return empty() ? glm::vec3(0) : max - min; }
  glm::vec3 extents() const { return size() * 0.5f; }
  void encapsulate(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void encapsulate(const Bounds& b) {
    if (b.empty()) return;
    encapsulate(b.min);
    encapsulate(b.max);
  }
  bool intersects(const Bounds& o) const {  // touching counts
    return glm::all(glm::lessThanEqual(min, o.max)) && glm::all(glm::greaterThanEqual(max, o.min));
  }
  bool contains(const glm::vec3& p, float eps = 0.0f) const {
    return glm::all(glm::greaterThanEqual(p, min - eps)) && glm::all(glm::lessThanEqual(p, max + eps));
  }
  // The box around this box after an affine transform (its eight corners).
  Bounds transformed(const glm::mat4& m) const {
    Bounds out;
    if (empty()) return out;
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
      out.encapsulate(glm::vec3(m * glm::vec4(corner, 1.0f)));
    }
    return out;
  }
};

}  // namespace cc
