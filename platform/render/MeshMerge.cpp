/*
 * Copies each part's vertices through its transform onto the end of one mesh and shifts its
 * indices to match. mergeMeshes reserves space and then appends the parts one by one. appendMesh
 * marks the change but leaves the bounds alone, so a direct caller must recalculate them
 * afterwards.
 */
#include "platform/render/MeshMerge.h"

namespace cc {

void appendMesh(Mesh& into, const MeshPart& part) {
  if (!part.mesh) return;
  const Mesh& src = *part.mesh;
  const bool wantColors = !into.colors.empty() || part.color || !src.colors.empty();
  // When the first colour arrives, vertices already merged are filled in as white, so new colours
  // line up with their own vertices.
  if (wantColors && into.colors.size() != into.positions.size())
    into.colors.resize(into.positions.size(), colors::white);

  const glm::mat3 linear(part.transform);
  // Keeps normals perpendicular under uneven scale: scaling x by 2 scales a normal's x by 0.5.
  // Lengths change, hence the normalising below.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  // A scale of (-1, 1, 1) gives determinant -1; swapping b and c then restores the outward
  // winding.
  const bool mirrored = glm::determinant(linear) < 0.0f;
  // Taken before any vertex is added: with 24 vertices present, the part's index 3 becomes 27.
  const std::uint32_t base = static_cast<std::uint32_t>(into.positions.size());

  for (std::size_t i = 0; i < src.positions.size(); ++i) {
    into.positions.push_back(glm::vec3(part.transform * glm::vec4(src.positions[i], 1.0f)));
    const glm::vec3 n = i < src.normals.size() ? normalMatrix * src.normals[i] : glm::vec3(0, 1, 0);
    const float len = glm::length(n);
    into.normals.push_back(len > 0.0f ? n / len : glm::vec3(0, 1, 0));
    into.uvs.push_back(i < src.uvs.size() ? src.uvs[i] : glm::vec2(0.0f));
    if (wantColors)
      into.colors.push_back(part.color ? *part.color : i < src.colors.size() ? src.colors[i] : colors::white);
  }
  for (std::size_t i = 0; i + 2 < src.indices.size(); i += 3) {
    const std::uint32_t a = base + src.indices[i], b = base + src.indices[i + 1], c = base + src.indices[i + 2];
    if (mirrored)
      into.addTriangle(a, c, b);
    else
      into.addTriangle(a, b, c);
  }
  into.markChanged();
}

Mesh mergeMeshes(std::span<const MeshPart> parts, std::string name) {
  Mesh out(std::move(name));
  std::size_t vertices = 0, indices = 0;
  for (const MeshPart& p : parts)
    if (p.mesh) vertices += p.mesh->vertexCount(), indices += p.mesh->indices.size();
  out.positions.reserve(vertices);
  out.normals.reserve(vertices);
  out.uvs.reserve(vertices);
  out.indices.reserve(indices);
  for (const MeshPart& p : parts) appendMesh(out, p);
  out.recalculateBounds();
  return out;
}

}  // namespace cc
