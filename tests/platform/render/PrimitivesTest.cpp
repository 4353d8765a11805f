// The generated shapes are sound meshes: indices in range, outward winding that agrees with the
// normals, closed surfaces where the shape is solid, and bounds that fit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshMerge.h"
#include "platform/render/Primitives.h"

namespace cc {
namespace {

// Generates each shape and judges the mesh by its geometry alone. The shared helpers divide the
// work: one checks indices, normals, winding and bounds, one checks that edges pair up into a
// closed surface, and one measures volume, whose sign shows which way the faces point. The table
// test runs all three on the solid shapes, while the plane, being open, gets only the first. The
// merge tests put combined meshes through the same helpers, and the last test checks the messages
// of validate() itself.
constexpr float kPi = std::numbers::pi_v<float>;

using Key = std::tuple<long, long, long>;
// Rounds to a ten-thousandth of a unit, so vertices at one place that differ in normal or texture
// coordinate count as the same corner: 0.5 and 0.50001 both give 5000.
Key key(const glm::vec3& p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

// Adds up the signed tetrahedra between the origin and each triangle. For a closed surface the
// parts outside cancel, leaving the volume: 24 for a 2 x 3 x 4 box, or -24 if its faces were wound
// inward.
float signedVolume(const Mesh& m) {
  double v = 0;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

// Every edge (by position) is used once in each direction: the surface is closed and all its
// faces are wound the same way.
void expectClosedAndConsistent(const Mesh& m, const std::string& what) {
  std::map<std::pair<Key, Key>, int> directed;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
    for (int e = 0; e < 3; ++e) {
      // The remainder wraps the third corner back to the first, giving edges 0-1, 1-2 and 2-0.
      const Key from = key(m.positions[m.indices[i + e]]), to = key(m.positions[m.indices[i + (e + 1) % 3]]);
      ++directed[{from, to}];
    }
  int bad = 0;
  for (auto& [edge, n] : directed) {
    auto back = directed.find({edge.second, edge.first});
    // Neighbouring faces wound alike walk their common edge in opposite directions. A hole leaves
    // an edge with no reverse, and a flipped face makes the same direction occur twice.
    if (n != 1 || back == directed.end() || back->second != 1) ++bad;
  }
  EXPECT_EQ(bad, 0) << what << ": edges not shared by exactly one opposite face";
}

void expectSound(const Mesh& m, const std::string& what) {
  // Comes first because a failed ASSERT returns from this helper, so the loops below never index
  // with a value out of range.
  ASSERT_EQ(m.validate(), "") << what;
  ASSERT_GT(m.triangleCount(), 0u) << what;
  for (const glm::vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << what;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const std::uint32_t ia = m.indices[i], ib = m.indices[i + 1], ic = m.indices[i + 2];
    const glm::vec3 face = glm::cross(m.positions[ib] - m.positions[ia], m.positions[ic] - m.positions[ia]);
    // Checked before normalising, as a zero-length vector has no direction.
    ASSERT_GT(glm::length(face), 1e-7f) << what << ": degenerate triangle " << i / 3;
    const glm::vec3 n = glm::normalize(face);
    // Smooth normals may lean away from the face, but each must stay less than 90 degrees from it.
    for (std::uint32_t v : {ia, ib, ic})
      ASSERT_GT(glm::dot(n, m.normals[v]), 0.0f) << what << ": triangle " << i / 3 << " wound against its normals";
  }
  Bounds fit;
  for (const glm::vec3& p : m.positions) fit.encapsulate(p);
  EXPECT_EQ(m.bounds().min, fit.min) << what;
  EXPECT_EQ(m.bounds().max, fit.max) << what;
}

// A box of that size with every edge rounded to radius r: the core, its six slabs, twelve
// quarter cylinders and eight eighths of a sphere.
float roundedVolume(const glm::vec3& size, float r) {
  // For size 2 x 3 x 4 and r = 0.4 the core is 1.2 x 2.2 x 3.2, and the parts add up to about
  // 22.85, against 24 with sharp edges.
  const glm::vec3 c = size - glm::vec3(2.0f * r);
  return c.x * c.y * c.z + 2.0f * r * (c.x * c.y + c.y * c.z + c.z * c.x) + kPi * r * r * (c.x + c.y + c.z) +
         4.0f / 3.0f * kPi * r * r * r;
}

struct Case {
  std::string name;
  std::function<Mesh()> make;
  glm::vec3 halfExtents;        // bounds are symmetric about the origin
  std::optional<float> volume;  // closed shapes
  float volumeTolerance;        // relative
};

TEST(Primitives, AreSoundClosedAndFitTheirBounds) {
  const float r = 0.5f;
  // Flat shapes have exact volumes and tight tolerances. The cylinder is measured as the 12-sided
  // prism it really is: 12 triangles of 0.0625 times the height 2 make 1.5. The other round shapes
  // are compared with the ideal solid, so their tolerance leaves room for the facets. Capsule
  // height includes both caps: height 3 and radius 0.5 leave a straight part of 2.
  const std::vector<Case> cases{
      {"box",
       [] {
         return primitive::box({2, 3, 4});
       },
       {1, 1.5f, 2},
       24.0f,
       1e-5f},
      {"wedge",
       [] {
         return primitive::wedge({2, 1, 4});
       },
       {1, 0.5f, 2},
       4.0f,
       1e-5f},
      {"cylinder",
       [] { return primitive::cylinder(0.5f, 2.0f, 12); },
       {0.5f, 1, 0.5f},
       6.0f * 0.25f * std::sin(2 * kPi / 12) * 2.0f,
       1e-4f},
      {"sphere", [] { return primitive::sphere(0.5f, 32, 24); }, {0.5f, 0.5f, 0.5f}, 4.0f / 3 * kPi * r * r * r, 0.03f},
      {"capsule",
       [] { return primitive::capsule(0.5f, 3.0f, 32, 8); },
       {0.5f, 1.5f, 0.5f},
       kPi * r * r * 2.0f + 4.0f / 3 * kPi * r * r * r,
       0.03f},
      {"rounded box",
       [] {
         return primitive::roundedBox({2, 3, 4}, 0.4f, 3);
       },
       {1, 1.5f, 2},
       roundedVolume({2, 3, 4}, 0.4f),
       0.01f},
      {"rounded box round on its thinnest side",
       [] {
         // The radius asked for is 0.5, but the side is only 0.5 thick, so it is held to half of
         // that; the expected volume uses 0.25.
         return primitive::roundedBox({1, 0.5f, 0.8f}, 0.5f, 2);
       },
       {0.5f, 0.25f, 0.4f},
       roundedVolume({1, 0.5f, 0.8f}, 0.25f),
       0.03f},
      {"capsule without a straight part",
       [] { return primitive::capsule(0.5f, 1.0f, 16, 6); },
       {0.5f, 0.5f, 0.5f},
       4.0f / 3 * kPi * r * r * r,
       0.06f},
  };
  for (const Case& c : cases) {
    const Mesh m = c.make();
    expectSound(m, c.name);
    EXPECT_NEAR(m.bounds().max.x, c.halfExtents.x, 1e-4f) << c.name;
    EXPECT_NEAR(m.bounds().max.y, c.halfExtents.y, 1e-4f) << c.name;
    EXPECT_NEAR(m.bounds().max.z, c.halfExtents.z, 1e-4f) << c.name;
    EXPECT_NEAR(m.bounds().min.y, -c.halfExtents.y, 1e-4f) << c.name;
    expectClosedAndConsistent(m, c.name);
    EXPECT_NEAR(signedVolume(m), *c.volume, *c.volume * c.volumeTolerance) << c.name << " (positive: faces point out)";
  }
}

TEST(Primitives, PlaneFacesUpAndCoversItsArea) {
  const Mesh m = primitive::plane(10, 6, 4);
  expectSound(m, "plane");
  float area = 0;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const glm::vec3 face = glm::cross(m.positions[m.indices[i + 1]] - m.positions[m.indices[i]],
                                      m.positions[m.indices[i + 2]] - m.positions[m.indices[i]]);
    EXPECT_GT(face.y, 0.0f);
    area += 0.5f * glm::length(face);
  }
  EXPECT_NEAR(area, 60.0f, 1e-3f);
  // Four cells along each side need 5 x 5 vertices.
  EXPECT_EQ(m.vertexCount(), 25u);
  EXPECT_EQ(m.bounds().size(), glm::vec3(10, 0, 6));
}

TEST(Primitives, WedgeRisesTowardItsBack) {
  const Mesh m = primitive::wedge({2, 1, 4});
  // The highest points are all at the back edge; the front edge is on the floor.
  for (const glm::vec3& p : m.positions) {
    // Heights run from -0.5 to 0.5 and depths from -2 to 2, so both thresholds sit just inside the
    // extremes.
    if (p.y > 0.49f) {
      EXPECT_NEAR(p.z, 2.0f, 1e-5f);
    }
    if (p.z < -1.99f) {
      EXPECT_NEAR(p.y, -0.5f, 1e-5f);
    }
  }
}

TEST(Primitives, FaceTexturesAreUpright) {
  // On a side of the box the top edge has v = 0, as texture rows run from the top; a rounded
  // box's sides keep the picture that way, its round edges taking the picture's borders.
  const Mesh m = primitive::box();
  for (std::size_t i = 0; i < m.vertexCount(); ++i)
    if (std::abs(m.normals[i].y) < 0.5f) {
      EXPECT_EQ(m.uvs[i].y, m.positions[i].y > 0 ? 0.0f : 1.0f);
    }
  const Mesh round = primitive::roundedBox({1, 2, 1}, 0.2f, 2);
  // The narrow limit picks vertices whose normals are level, leaving out those on the round edges
  // that tilt up or down.
  for (std::size_t i = 0; i < round.vertexCount(); ++i)
    if (std::abs(round.normals[i].y) < 0.01f) {
      // The height is 2, so v runs from 0 at y = 1 to 1 at y = -1; where the flat side ends, at y
      // = 0.8, it is 0.1.
      EXPECT_NEAR(round.uvs[i].y, 0.5f - round.positions[i].y / 2.0f, 1e-5f) << "vertex " << i;
    }
}

TEST(MeshMerge, KeepsPartsPlacedColouredAndFacingOut) {
  const Mesh box = primitive::box();
  const glm::mat4 right = glm::translate(glm::mat4(1.0f), {2, 0, 0});
  // A negative scale turns the winding inside out, so the merge has to reverse these triangles.
  // Without that the two unit boxes would measure 1 and -1, and the total below would be 0 instead
  // of 2.
  const glm::mat4 mirroredLeft = glm::scale(glm::translate(glm::mat4(1.0f), {-2, 0, 0}), {-1, 1, 1});
  const std::vector<MeshPart> parts{{&box, right, std::nullopt}, {&box, mirroredLeft, colors::red}};
  const Mesh merged = mergeMeshes(parts, "pair");

  expectSound(merged, "merged");
  expectClosedAndConsistent(merged, "merged");
  EXPECT_NEAR(signedVolume(merged), 2.0f, 1e-4f);  // the mirrored box still faces out
  EXPECT_EQ(merged.vertexCount(), 2 * box.vertexCount());
  EXPECT_EQ(merged.triangleCount(), 2 * box.triangleCount());
  EXPECT_NEAR(merged.bounds().min.x, -2.5f, 1e-5f);
  EXPECT_NEAR(merged.bounds().max.x, 2.5f, 1e-5f);
  ASSERT_EQ(merged.colors.size(), merged.vertexCount());
  // One coloured part gives the whole mesh colours, and the part without one is filled in white.
  EXPECT_EQ(merged.colors.front(), colors::white);
  EXPECT_EQ(merged.colors.back(), colors::red);
}

TEST(MeshMerge, NormalsFollowNonUniformScale) {
  const Mesh s = primitive::sphere(0.5f, 8, 6);
  // Normals stretched like positions would tilt the wrong way and lose unit length; expectSound
  // checks the length and that they still agree with the faces.
  const std::vector<MeshPart> parts{{&s, glm::scale(glm::mat4(1.0f), {4, 1, 1}), std::nullopt}};
  const Mesh flat = mergeMeshes(parts);
  expectSound(flat, "stretched sphere");
}

TEST(MeshValidate, NamesWhatIsWrong) {
  Mesh m("bad");
  m.addVertex({0, 0, 0}, {0, 1, 0}, {0, 0});
  m.addTriangle(0, 0, 7);
  EXPECT_EQ(m.validate(), "mesh 'bad': index 7 at 2 is past the last vertex");
  // Removes the bad index itself, so what remains is in range and only the count is wrong.
  m.indices.pop_back();
  EXPECT_EQ(m.validate(), "mesh 'bad': 2 indices is not whole triangles");
}

}  // namespace
}  // namespace cc
