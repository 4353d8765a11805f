#pragma once
// Triangle mesh data: what the renderer uploads and the physics builds static colliders from.
//
// Conventions every mesh of the game follows (the primitives and the merge helper keep them):
//   - indices are triangles, three per face, into the vertex arrays;
//   - a triangle (a, b, c) is wound so that glm::cross(b - a, c - a) points out of the surface,
//     along the vertex normals; in this left-handed world that is clockwise as seen from
//     outside, so a renderer that keeps the left-handed view culls counter-clockwise faces;
//   - uv (0, 0) is the top-left of a texture and v grows downward, as texture rows do
//     (Texture.h), so a face shows its picture upright when its top edge has v = 0;
//   - colors is either empty or one colour per vertex (the merge helper fills it so that parts
//     of different colours can be drawn in one call with one material).
// After changing the arrays call recalculateBounds() (or markChanged() if the bounds held) so
// the renderer knows to upload the mesh again.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Bounds.h"
#include "platform/render/Color.h"

namespace cc {

class Mesh {
 public:
  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<Color> colors;
  std::vector<std::uint32_t> indices;

  Mesh() = default;
  explicit Mesh(std::string n) : name(std::move(n)) {}

  std::size_t vertexCount() const { return positions.size(); }
  std::size_t triangleCount() const { return indices.size() / 3; }
  const Bounds& bounds() const { return bounds_; }

  void recalculateBounds();   // from the positions; also counts as a change
  void recalculateNormals();  // smooth normals: area-weighted face normals summed per vertex
  void markChanged() { ++revision_; }
  std::uint64_t revision() const { return revision_; }  // grows with every change

  // Adds a vertex and returns its index (normal and uv are required; colour only if the mesh
  // has colours already).
  std::uint32_t addVertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv);
  void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // Every colour set to c (fills the colour array if it was empty).
  void setColor(const Color& c);

  // Empty if the arrays agree with each other and every index is in range; otherwise a line
  // that says what is wrong, for a clear log message about bad generated data.
  std::string validate() const;

 private:
  Bounds bounds_;
  std::uint64_t revision_ = 0;
};

}  // namespace cc
