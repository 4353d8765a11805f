/*
 * Keeps the enabled doorways in one shared list and bends guidance between two points through the
 * first doorway that has one of them inside its building and the other outside.
 */
#include "levelplay/Doorway.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

cc::LiveList<Doorway>& Doorway::all() {
  static cc::LiveList<Doorway> list;
  return list;
}

void Doorway::onEnable() { place_.join(all(), this); }
void Doorway::onDisable() { place_.leave(); }

bool Doorway::inside(const glm::vec3& p) const {
  const cc::Transform& t = transform();
  const glm::vec3 d = p - t.position();
  const float across = glm::dot(d, t.right()), in = glm::dot(d, t.forward());
  // With the default size, 9 m across and 15 m in counts as inside; a point on the threshold (in =
  // 0) is outside.
  return std::abs(across) < width * 0.5f && in > 0.0f && in < depth;
}

glm::vec3 Doorway::wayTo(const glm::vec3& from, const glm::vec3& to) {
  for (const Doorway* door : all().items()) {
    const bool fromInside = door->inside(from);
    if (fromInside == door->inside(to)) continue;
    const cc::Transform& t = door->transform();
    // Past the doorway on the far side from where the walk starts, at the height of the target.
    glm::vec3 past = t.position() + t.forward() * (fromInside ? -door->step : door->step);
    past.y = to.y;
    return past;
  }
  return to;
}
