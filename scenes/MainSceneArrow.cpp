// The guidance arrow's model: a flat, thick arrow (a shaft and a broad head, point along +Z)
// in the arrow's colour over a slightly larger dark rim, so its outline reads against a bright
// sky or a white floor alike. ArrowLook keeps its face toward the camera.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "levelplay/ArrowLook.h"
#include "platform/render/Mesh.h"
#include "scenes/MainSceneParts.h"

namespace mainscene {

namespace {

// A triangle wound so that its face points along `out`.
void face(cc::Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& out) {
  if (glm::dot(glm::cross(b - a, c - a), out) < 0) std::swap(b, c);
  const std::uint32_t i = m.addVertex(a, out, {0, 0});
  const std::uint32_t j = m.addVertex(b, out, {1, 0});
  const std::uint32_t k = m.addVertex(c, out, {0, 1});
  m.addTriangle(i, j, k);
}

std::shared_ptr<cc::Mesh> arrowMesh() {
  static std::shared_ptr<cc::Mesh> mesh = [] {
    auto m = std::make_shared<cc::Mesh>("Guidance arrow");
    const float shaft = 0.17f, head = 0.48f, tail = -0.55f, neck = 0.0f, tip = 0.55f, half = 0.08f;
    // The outline, going round once.
    const std::array<glm::vec2, 7> outline{
        {{-shaft, tail}, {shaft, tail}, {shaft, neck}, {head, neck}, {0.0f, tip}, {-head, neck}, {-shaft, neck}}};
    for (float side : {1.0f, -1.0f}) {
      const float y = half * side;
      const glm::vec3 up(0, side, 0);
      face(*m, {-shaft, y, tail}, {shaft, y, tail}, {shaft, y, neck}, up);
      face(*m, {-shaft, y, tail}, {shaft, y, neck}, {-shaft, y, neck}, up);
      face(*m, {head, y, neck}, {0, y, tip}, {-head, y, neck}, up);
    }
    const glm::vec2 middle(0.0f, 0.0f);
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const glm::vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
      const glm::vec2 along = glm::normalize(q - p);
      glm::vec2 n(along.y, -along.x);
      if (glm::dot(n, (p + q) * 0.5f - middle) < 0) n = -n;
      // The shaft's side edges at the neck point inward from the middle; their faces point out
      // from the shaft all the same.
      if (std::abs(p.y - q.y) < 1e-6f && std::abs(p.y - neck) < 1e-6f) n = glm::vec2(0, -1);
      const glm::vec3 out(n.x, 0, n.y);
      const glm::vec3 a(p.x, -half, p.y), b(q.x, -half, q.y), c(q.x, half, q.y), d(p.x, half, p.y);
      face(*m, a, b, c, out);
      face(*m, a, c, d, out);
    }
    m->recalculateBounds();
    return m;
  }();
  return mesh;
}

// A flat chevron lying on the ground, pointing along +Z: two arms meeting at the point.
std::shared_ptr<cc::Mesh> chevronMesh() {
  static std::shared_ptr<cc::Mesh> mesh = [] {
    auto m = std::make_shared<cc::Mesh>("Road chevron");
    const glm::vec3 up(0, 1, 0);
    for (float side : {1.0f, -1.0f}) {
      const glm::vec3 tip(0, 0, 0.55f), end(0.85f * side, 0, -0.3f), endIn(0.85f * side, 0, -0.8f), tipIn(0, 0, 0.05f);
      face(*m, tip, end, endIn, up);
      face(*m, tip, endIn, tipIn, up);
    }
    m->recalculateBounds();
    return m;
  }();
  return mesh;
}

}  // namespace

std::vector<cc::GameObject*> roadChevrons(Kit& kit, int count, const cc::Color& color) {
  cc::GameObject* root = kit.object("Road chevrons", nullptr);
  std::vector<cc::GameObject*> out;
  for (int i = 0; i < count; ++i) {
    cc::GameObject* c = kit.object("Chevron " + std::to_string(i), root);
    kit.shape("Paint", c, chevronMesh(), glm::vec3(0.0f), glm::vec3(2.2f), color);
    c->setActive(false);
    out.push_back(c);
  }
  return out;
}

cc::GameObject* guidanceArrow(Kit& kit, const std::string& name, cc::GameObject* parent, const glm::vec3& at,
                              float size, const cc::Color& color) {
  cc::GameObject* a = kit.object(name, parent, at);
  cc::GameObject* model = kit.object("Arrow model", a);
  model->addComponent<ArrowLook>()->heightAboveGround = at.y;
  kit.shape("Face", model, arrowMesh(), {0.0f, 0.02f * size, 0.0f}, glm::vec3(size), color);
  kit.shape("Rim", model, arrowMesh(), {0.0f, -0.03f * size, -0.02f * size}, {1.22f * size, 0.7f * size, 1.16f * size},
            cc::hexColor(0x1a1a1a));
  return a;
}

}  // namespace mainscene
