#pragma once
// Merging several meshes, each with its own placement, into one mesh, so a whole prop or a
// block of the town is one draw call. Per-part colours end up in the vertex colours, so parts
// that differ only in colour can share one material.
#include <optional>
#include <span>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace cc {

struct MeshPart {
  const Mesh* mesh = nullptr;
  glm::mat4 transform{1.0f};   // part space to merged space
  std::optional<Color> color;  // overrides the part's own vertex colours
};

// Appends part to into: positions transformed, normals by the inverse transpose, winding
// flipped for mirroring transforms so faces still point outward. into gets vertex colours
// (white where a part has none) as soon as any part brings a colour.
void appendMesh(Mesh& into, const MeshPart& part);
// All parts in order; the result's bounds are computed.
Mesh mergeMeshes(std::span<const MeshPart> parts, std::string name = "Merged");

}  // namespace cc
