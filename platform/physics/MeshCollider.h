#pragma once
// A static triangle mesh, for terrain and ramps. Bullet cannot move a concave mesh, so a mesh
// collider never rides on a rigid body: under one it is left out, with a log line. Keep the
// triangles a few metres across: on triangles tens of metres wide Bullet's contacts get
// imprecise and a box landing on one skids sideways.
#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace cc {

class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  MeshCollider(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  // Three indices per triangle, vertices in the object's space. Bad data makes no shape (logged).
  void setMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);

 private:
  std::unique_ptr<physics_detail::BuiltShape> buildShape(const glm::vec3& lossyScale) const override;
  bool staticOnly() const override { return true; }
  std::vector<glm::vec3> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace cc
