#include "app/DrawOrder.h"

#include <algorithm>

namespace app {

DrawRank rankDraw(const glm::vec3& min, const glm::vec3& max, const glm::vec3& eye, bool transparent) {
  DrawRank r;
  r.transparent = transparent;
  r.distance = glm::length((min + max) * 0.5f - eye);
  const glm::vec3 size = max - min;
  // Flat: no thicker than a twentieth of its length; a box of the town's ground, a road's slab
  // or a kerb. Only seen from above does whatever stands on it cover it.
  r.floor = !transparent && size.y <= 0.05f * std::max(size.x, size.z) && max.y < eye.y;
  r.top = max.y;
  return r;
}

bool drawnBefore(const DrawRank& a, const DrawRank& b) {
  if (a.transparent != b.transparent) return !a.transparent;
  if (a.transparent) return a.distance > b.distance;
  if (a.floor != b.floor) return !a.floor;
  if (a.floor && a.top != b.top) return a.top > b.top;
  return a.distance < b.distance;
}

}  // namespace app
