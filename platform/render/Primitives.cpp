/*
 * Builds each mesh by adding vertices with normals and texture coordinates, then triangles that
 * index them, and last recalculates the bounds. Flat faces get vertices of their own, so their
 * edges stay sharp, while round surfaces are grids whose quads share vertices and shade smoothly.
 * Triangles run clockwise as seen from outside, which makes the cross product of their first two
 * edges point outward. Sphere and capsule differ only in the rows they hand to revolve().
 */
#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace cc::primitive {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A flat rectangle with outward normal n; right and up are the directions a viewer outside
// sees as right and up (right = n × up in this left-handed world).
void addQuad(Mesh& m, const glm::vec3& center, const glm::vec3& n, const glm::vec3& up, float halfRight, float halfUp) {
  const glm::vec3 right = glm::cross(n, up);
  const glm::vec3 r = right * halfRight, u = up * halfUp;
  const std::uint32_t bl = m.addVertex(center - r - u, n, {0, 1});
  const std::uint32_t br = m.addVertex(center + r - u, n, {1, 1});
  const std::uint32_t tr = m.addVertex(center + r + u, n, {1, 0});
  const std::uint32_t tl = m.addVertex(center - r + u, n, {0, 0});
  m.addTriangle(bl, tl, tr);
  m.addTriangle(bl, tr, br);
}

// Joins two rows of vertices (top row above bottom row, both running left to right as seen
// from outside) into quads. Degenerate halves at a pole (coincident corners) are left out.
void stitch(Mesh& m, std::uint32_t top, std::uint32_t bottom, int columns, bool topIsPole, bool bottomIsPole) {
  // Each row needs columns + 1 consecutive vertices, because column i also reads i + 1. At a top
  // pole tl and tr coincide, so only the second triangle has area; at a bottom pole bl and br
  // coincide, so only the first has.
  for (int i = 0; i < columns; ++i) {
    const std::uint32_t tl = top + i, tr = top + i + 1, bl = bottom + i, br = bottom + i + 1;
    if (!topIsPole) m.addTriangle(bl, tl, tr);
    if (!bottomIsPole) m.addTriangle(bl, tr, br);
  }
}

// Direction on the unit sphere: polar angle theta from +Y, azimuth phi from +X toward +Z
// (increasing phi moves right as seen from outside).
glm::vec3 spherical(float theta, float phi) {
  return {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
}

// A fan from one centre vertex to a rim of segments + 1 vertices, the last lying on the first. The
// angle grows from +X toward +Z, anticlockwise as seen from above, so the upper cap takes its rim
// corners in reverse order.
void addDisc(Mesh& m, float y, float radius, int segments, bool up) {
  const glm::vec3 n{0, up ? 1.0f : -1.0f, 0};
  const std::uint32_t c = m.addVertex({0, y, 0}, n, {0.5f, 0.5f});
  const std::uint32_t first = static_cast<std::uint32_t>(m.vertexCount());
  for (int i = 0; i <= segments; ++i) {
    const float phi = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float x = std::cos(phi), z = std::sin(phi);
    m.addVertex({radius * x, y, radius * z}, n, {0.5f + 0.5f * x, 0.5f - 0.5f * z});
  }
  for (int i = 0; i < segments; ++i) {
    const std::uint32_t a = first + i, b = first + i + 1;
    if (up)
      m.addTriangle(c, b, a);
    else
      m.addTriangle(c, a, b);
  }
}

void finish(Mesh& m) { m.recalculateBounds(); }

}  // namespace

// A corner needs three different normals, so the six sides share no vertices and the box has 24.
// The two half sizes follow each side's own right and up: on +X right runs along Z, hence h.z and
// h.y.
Mesh box(const glm::vec3& size) {
  Mesh m("Box");
  const glm::vec3 h = size * 0.5f;
  addQuad(m, {h.x, 0, 0}, {1, 0, 0}, {0, 1, 0}, h.z, h.y);
  addQuad(m, {-h.x, 0, 0}, {-1, 0, 0}, {0, 1, 0}, h.z, h.y);
  addQuad(m, {0, 0, h.z}, {0, 0, 1}, {0, 1, 0}, h.x, h.y);
  addQuad(m, {0, 0, -h.z}, {0, 0, -1}, {0, 1, 0}, h.x, h.y);
  addQuad(m, {0, h.y, 0}, {0, 1, 0}, {0, 0, 1}, h.x, h.z);
  addQuad(m, {0, -h.y, 0}, {0, -1, 0}, {0, 0, -1}, h.x, h.z);
  finish(m);
  return m;
}

Mesh roundedBox(const glm::vec3& size, float radius, int steps) {
  const glm::vec3 h = size * 0.5f;
  // A radius beyond the smallest half side would give the inner box below a negative size. A 1 × 1
  // × 0.4 box asked for 0.5 gets 0.2.
  radius = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  if (radius <= 0.0f) return box(size);
  steps = std::max(steps, 1);
  const glm::vec3 inner = h - glm::vec3(radius);
  // Positions along one side of the plain box whose projections onto the round fall at even
  // angles; the flat middle is a single quad.
  auto along = [&](float in) {
    // The tangent turns even angles into positions on a flat side. With in = 0.3, radius = 0.2 and
    // steps = 2 the offsets are 0.2 × tan 22.5° = 0.083 and 0.2 × tan 45° = 0.2, giving -0.5,
    // -0.383, -0.3, 0.3, 0.383, 0.5. The outermost lie on the plain box's edge at 45°, where the
    // neighbouring side also ends, so the sides meet.
    std::vector<float> c;
    for (int i = steps; i >= 1; --i)
      c.push_back(-(in + radius * std::tan(0.25f * kPi * static_cast<float>(i) / static_cast<float>(steps))));
    c.push_back(-in);
    // Without a flat middle -in and in are the same place, and a second entry would make a column
    // of no width.
    if (in > 1e-6f) c.push_back(in);
    for (int i = 1; i <= steps; ++i)
      c.push_back(in + radius * std::tan(0.25f * kPi * static_cast<float>(i) / static_cast<float>(steps)));
    return c;
  };
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  auto component = [](const glm::vec3& v, const glm::vec3& axis) { return std::abs(glm::dot(v, axis)); };
  // The same six sides as box(): outward normal and the direction that is up on the picture.
  const glm::vec3 sides[6][2] = {{{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
                                 {{0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, -1}}};
  Mesh m("Rounded box");
  for (const auto& side : sides) {
    const glm::vec3 n = side[0], up = side[1], right = glm::cross(n, up);
    // right can point along a negative axis (-Z on the -X side), so sizes are read with the
    // unsigned axis to stay positive.
    glm::vec3 absRight{}, absUp{};
    for (const glm::vec3& a : axes) {
      if (component(right, a) > 0.5f) absRight = a;
      if (component(up, a) > 0.5f) absUp = a;
    }
    const float hn = component(h, n), hr = glm::dot(h, absRight), hu = glm::dot(h, absUp);
    const std::vector<float> cr = along(glm::dot(inner, absRight)), cu = along(glm::dot(inner, absUp));
    const std::uint32_t first = static_cast<std::uint32_t>(m.vertexCount());
    for (float u : cu)
      for (float r : cr) {
        const glm::vec3 onBox = n * hn + right * r + up * u;
        // The nearest point of the inner box. In the flat middle only the part along n differs
        // from onBox, so the normal is n; near an edge or corner two or three parts differ and the
        // normal tilts between the sides.
        const glm::vec3 core = glm::clamp(onBox, -inner, inner);
        const glm::vec3 normal = glm::normalize(onBox - core);
        // The texture follows the flat positions, not the rounded ones: r = -hr gives 0 and r = hr
        // gives 1, so the side shows the whole picture.
        m.addVertex(core + normal * radius, normal, {(r + hr) / (2.0f * hr), (hu - u) / (2.0f * hu)});
      }
    const std::uint32_t columns = static_cast<std::uint32_t>(cr.size());
    auto wound = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
      // Even at a corner the surface leans only about 55° away from n, so the sign of this product
      // tells which order of corners faces outward.
      const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
      if (glm::dot(face, n) >= 0.0f)
        m.addTriangle(a, b, c);
      else
        m.addTriangle(a, c, b);
    };
    for (std::uint32_t j = 0; j + 1 < cu.size(); ++j)
      for (std::uint32_t i = 0; i + 1 < columns; ++i) {
        const std::uint32_t a = first + j * columns + i, b = a + 1, c = a + columns + 1, d = a + columns;
        wound(a, b, c);
        wound(a, c, d);
      }
  }
  finish(m);
  return m;
}

Mesh cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  Mesh m("Cylinder");
  const float hy = height * 0.5f;
  const std::uint32_t top = static_cast<std::uint32_t>(m.vertexCount());
  // Each row ends on a repeat of its first position, so the texture can run on to 1 instead of
  // jumping back to 0 in the last column. With 16 segments the lower row therefore starts 17
  // vertices after the upper one.
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i <= segments; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(segments);
      const float phi = 2.0f * kPi * t;
      const glm::vec3 n{std::cos(phi), 0, std::sin(phi)};
      m.addVertex({radius * n.x, row == 0 ? hy : -hy, radius * n.z}, n, {t, row == 0 ? 0.0f : 1.0f});
    }
  stitch(m, top, top + segments + 1, segments, false, false);
  addDisc(m, hy, radius, segments, true);
  addDisc(m, -hy, radius, segments, false);
  finish(m);
  return m;
}

namespace {
// Rows of a round body: each row is a polar angle and a vertical offset of its ring.
struct Row {
  float theta;
  float yOffset;
};

// Rows must run from the top pole to the bottom pole, since the first and last strips are stitched
// as poles and the texture is measured between them. The vertical coordinate follows height, not
// angle: on a sphere of radius 0.5 the ring at 60° lies at y = 0.25 and gets (0.5 - 0.25) / 1 =
// 0.25.
Mesh revolve(const char* name, float radius, int segments, const std::vector<Row>& rows) {
  Mesh m(name);
  const float top = rows.front().yOffset + radius, bottom = rows.back().yOffset - radius;
  for (const Row& r : rows)
    for (int i = 0; i <= segments; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(segments);
      const glm::vec3 n = spherical(r.theta, 2.0f * kPi * t);
      glm::vec3 p = n * radius;
      p.y += r.yOffset;
      m.addVertex(p, n, {t, (top - p.y) / (top - bottom)});
    }
  const std::uint32_t stride = static_cast<std::uint32_t>(segments + 1);
  for (std::size_t j = 0; j + 1 < rows.size(); ++j)
    stitch(m, static_cast<std::uint32_t>(j) * stride, static_cast<std::uint32_t>(j + 1) * stride, segments, j == 0,
           j + 2 == rows.size());
  finish(m);
  return m;
}
}  // namespace

Mesh sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  // A single ring would be one strip with a pole at both ends, for which stitch() adds no
  // triangles.
  rings = std::max(rings, 2);
  std::vector<Row> rows;
  for (int j = 0; j <= rings; ++j) rows.push_back({kPi * static_cast<float>(j) / static_cast<float>(rings), 0.0f});
  return revolve("Sphere", radius, segments, rows);
}

Mesh capsule(float radius, float height, int segments, int capRings) {
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  // Radius 0.5 and height 2 give 0.5, so the two equators lie at y = 0.5 and -0.5 and the strip
  // between them is the straight wall. A height under twice the radius gives 0 and the shape
  // becomes a sphere of that radius.
  const float half = std::max(height * 0.5f - radius, 0.0f);  // centre of each hemisphere
  std::vector<Row> rows;
  for (int j = 0; j <= capRings; ++j)
    rows.push_back({0.5f * kPi * static_cast<float>(j) / static_cast<float>(capRings), half});
  // With no straight part the two equators coincide: one of them is enough.
  for (int j = half > 0.0f ? 0 : 1; j <= capRings; ++j)
    rows.push_back({0.5f * kPi + 0.5f * kPi * static_cast<float>(j) / static_cast<float>(capRings), -half});
  return revolve("Capsule", radius, segments, rows);
}

Mesh plane(float width, float depth, int divisions) {
  divisions = std::max(divisions, 1);
  Mesh m("Plane");
  const glm::vec3 n{0, 1, 0};
  for (int j = 0; j <= divisions; ++j)
    for (int i = 0; i <= divisions; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(divisions);
      const float w = static_cast<float>(j) / static_cast<float>(divisions);
      m.addVertex({(u - 0.5f) * width, 0, (w - 0.5f) * depth}, n, {u, 1.0f - w});
    }
  const std::uint32_t stride = static_cast<std::uint32_t>(divisions + 1);
  for (int j = 0; j < divisions; ++j)
    for (int i = 0; i < divisions; ++i) {
      // Rows advance toward +Z, so the next row, one stride later, is the upper edge of the quad
      // as seen from above. With 4 divisions the stride is 5 and the first quad uses vertices 0,
      // 1, 5 and 6.
      const std::uint32_t bl = j * stride + i, br = bl + 1, tl = bl + stride, tr = tl + 1;
      m.addTriangle(bl, tl, tr);
      m.addTriangle(bl, tr, br);
    }
  finish(m);
  return m;
}

Mesh wedge(const glm::vec3& size) {
  Mesh m("Wedge");
  const glm::vec3 h = size * 0.5f;
  addQuad(m, {0, -h.y, 0}, {0, -1, 0}, {0, 0, -1}, h.x, h.z);
  addQuad(m, {0, 0, h.z}, {0, 0, 1}, {0, 1, 0}, h.x, h.y);
  const glm::vec3 along = glm::normalize(glm::vec3(0, size.y, size.z));
  // Swapping the two parts of the slope and negating one gives a direction at right angles to it,
  // facing up and toward -Z. For height 3 and depth 4 the slope is (0, 0.6, 0.8), the normal (0,
  // 0.8, -0.6) and the half length 2.5. The slope's middle is the origin, so the quad is centred
  // there.
  const glm::vec3 slopeNormal = glm::normalize(glm::vec3(0, size.z, -size.y));
  addQuad(m, {0, 0, 0}, slopeNormal, along, h.x, 0.5f * glm::length(glm::vec2(size.y, size.z)));
  for (int side = -1; side <= 1; side += 2) {
    const float x = h.x * static_cast<float>(side);
    const glm::vec3 n{static_cast<float>(side), 0, 0};
    // Side triangle: front-bottom, back-bottom, back-top; uv as the side seen from outside.
    const float uFront = side > 0 ? 1.0f : 0.0f, uBack = 1.0f - uFront;
    const std::uint32_t a = m.addVertex({x, -h.y, -h.z}, n, {uFront, 1});
    const std::uint32_t b = m.addVertex({x, -h.y, h.z}, n, {uBack, 1});
    const std::uint32_t c = m.addVertex({x, h.y, h.z}, n, {uBack, 0});
    if (side > 0)
      m.addTriangle(a, c, b);
    else
      m.addTriangle(a, b, c);
  }
  finish(m);
  return m;
}

}  // namespace cc::primitive
