/*
 * Derives the view's six planes from a matrix and tests boxes and spheres against one plane at a
 * time. A shape near a corner of the view may pass although unseen, but a visible one is not
 * rejected.
 */
#include "app/ViewVolume.h"

namespace app {

ViewPlanes viewPlanes(const glm::mat4& viewProj) {
  // glm indexes columns, so after transposing t[i] is row i.
  const glm::mat4 t = glm::transpose(viewProj);
  ViewPlanes p{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  // Unit normals make the results true distances, which the sphere test compares with a radius.
  for (auto& plane : p) plane /= glm::length(glm::vec3(plane));
  return p;
}

bool outsideView(const ViewPlanes& planes, const glm::vec3& min, const glm::vec3& max) {
  for (const auto& p : planes) {
    const glm::vec3 n(p);
    // The corner furthest along the normal: if even that is outside, the whole box is.
    const glm::vec3 far{n.x >= 0 ? max.x : min.x, n.y >= 0 ? max.y : min.y, n.z >= 0 ? max.z : min.z};
    if (glm::dot(n, far) + p.w < 0) return true;
  }
  return false;
}

bool outsideView(const ViewPlanes& planes, const glm::vec3& centre, float radius) {
  for (const auto& p : planes)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return true;
  return false;
}

}  // namespace app
