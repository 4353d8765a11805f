/*
 * Turns a triangle list into a Bullet BVH shape for a static collider. Setting a new mesh stores
 * the arrays and reports the change, so the shape is rebuilt from them later. The build checks the
 * indices, scales the vertices, copies them into a Bullet mesh and records its inner edges; bad
 * indices give null and a log line.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsInternal.h"

namespace cc {

MeshCollider::MeshCollider(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {}

void MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  settingsChanged();
}

std::unique_ptr<physics_detail::BuiltShape> MeshCollider::buildShape(const glm::vec3& lossyScale) const {
  const std::string& who = gameObject().name();
  if (indices_.empty() || indices_.size() % 3 != 0) {
    Log::line("The mesh collider of " + who + " has " + std::to_string(indices_.size()) +
              " indices, not a whole number of triangles; it makes no shape");
    return nullptr;
  }
  // The lambda below reads vertices_ unchecked, so each index must be under the vertex count: with
  // 4 vertices, 3 passes and 4 is refused.
  for (std::uint32_t i : indices_)
    if (i >= vertices_.size()) {
      Log::line("The mesh collider of " + who + " refers to vertex " + std::to_string(i) + " of " +
                std::to_string(vertices_.size()) + "; it makes no shape");
      return nullptr;
    }
  auto out = std::make_unique<physics_detail::BuiltShape>();
  out->mesh = std::make_unique<btTriangleMesh>(true, false);
  // The scale goes into a copy of the vertices: the shape keeps its own.
  auto at = [&](std::uint32_t i) { return physics_detail::toBt(vertices_[i] * lossyScale); };
  for (size_t t = 0; t < indices_.size(); t += 3)
    out->mesh->addTriangle(at(indices_[t]), at(indices_[t + 1]), at(indices_[t + 2]), false);
  auto shape = std::make_unique<btBvhTriangleMeshShape>(out->mesh.get(), true, true);
  // Without this a box sliding over two flat triangles trips on the edge between them.
  out->edges = std::make_unique<btTriangleInfoMap>();
  // The shape keeps plain pointers to the triangle mesh and to this map, so all three leave
  // together in one BuiltShape.
  btGenerateInternalEdgeInfo(shape.get(), out->edges.get());
  out->shape = std::move(shape);
  return out;
}

}  // namespace cc
