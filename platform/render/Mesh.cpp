/*
 * Derives bounds and normals from the vertex arrays, and offers small helpers to fill and check
 * them. addVertex and addTriangle do not advance the revision, so code that builds with them must
 * finish with a call that does. The recalculate methods and setColor advance it themselves, while
 * validate only reads.
 */
#include "platform/render/Mesh.h"

namespace cc {

void Mesh::recalculateBounds() {
  // Starting from fresh bounds drops the extent of points since moved or removed.
  bounds_ = Bounds{};
  for (const glm::vec3& p : positions) bounds_.encapsulate(p);
  markChanged();
}

void Mesh::recalculateNormals() {
  normals.assign(positions.size(), glm::vec3(0.0f));
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // A triangle with an index out of range is skipped whole, before any position is read.
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Left unnormalised on purpose: its length is twice the triangle's area, so a face of area 2
    // adds a vector of length 4 and outweighs one of area 0.5, which adds 1.
    const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (glm::vec3& n : normals) {
    const float len = glm::length(n);
    // A vertex no triangle uses, or whose faces cancel out, gets an up normal instead of a
    // division by zero.
    n = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
  }
  markChanged();
}

std::uint32_t Mesh::addVertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
  positions.push_back(p);
  normals.push_back(n);
  uvs.push_back(uv);
  // Repeats the last colour so the colour count keeps up with the vertices; an uncoloured mesh
  // stays uncoloured.
  if (!colors.empty()) colors.push_back(colors.back());
  return static_cast<std::uint32_t>(positions.size() - 1);
}

void Mesh::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
}

void Mesh::setColor(const Color& c) {
  colors.assign(positions.size(), c);
  markChanged();
}

std::string Mesh::validate() const {
  const std::size_t n = positions.size();
  if (normals.size() != n)
    return "mesh '" + name + "': " + std::to_string(normals.size()) + " normals for " + std::to_string(n) + " vertices";
  if (uvs.size() != n)
    return "mesh '" + name + "': " + std::to_string(uvs.size()) + " uvs for " + std::to_string(n) + " vertices";
  if (!colors.empty() && colors.size() != n)
    return "mesh '" + name + "': " + std::to_string(colors.size()) + " colours for " + std::to_string(n) + " vertices";
  if (indices.size() % 3 != 0)
    return "mesh '" + name + "': " + std::to_string(indices.size()) + " indices is not whole triangles";
  for (std::size_t i = 0; i < indices.size(); ++i)
    if (indices[i] >= n)
      return "mesh '" + name + "': index " + std::to_string(indices[i]) + " at " + std::to_string(i) +
             " is past the last vertex";
  return {};
}

}  // namespace cc
