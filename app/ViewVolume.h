#pragma once
// What the camera sees, as the six planes of its view-projection matrix: draws whose bounds lie
// wholly outside are not drawn, and lamps whose reach lies wholly outside light nothing seen, so
// no draw pays for them.
#include <array>

#include <glm/glm.hpp>

namespace app {

// Each plane as (normal, distance), inside where dot(normal, p) + distance >= 0.
using ViewPlanes = std::array<glm::vec4, 6>;

ViewPlanes viewPlanes(const glm::mat4& viewProj);
// Whether a box lies wholly outside one of the planes.
bool outsideView(const ViewPlanes& planes, const glm::vec3& min, const glm::vec3& max);
// Whether a sphere lies wholly outside one of the planes.
bool outsideView(const ViewPlanes& planes, const glm::vec3& centre, float radius);

}  // namespace app
