#pragma once
// The low-poly shapes the generated art is built from. Every primitive is centred on its own
// origin (its bounds are symmetric about 0), uses the conventions of Mesh.h, and has flat
// faces where it has edges (box, wedge, caps) and smooth normals on curved surfaces.
#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace cc::primitive {

Mesh box(const glm::vec3& size = glm::vec3(1.0f));
// A box with its edges and corners rounded off to radius (at most half its smallest side);
// steps is the number of facets per eighth of a turn of the round, so 2 gives four per edge.
// Each side maps the whole texture upright, as box() does.
Mesh roundedBox(const glm::vec3& size, float radius, int steps = 2);
// Upright along Y, caps included.
Mesh cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16);
Mesh sphere(float radius = 0.5f, int segments = 16, int rings = 12);
// Upright along Y; height is the whole length, caps included (at least 2 × radius).
Mesh capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int capRings = 6);
// Facing +Y at y = 0, width along X, depth along Z, divided into divisions × divisions quads.
Mesh plane(float width = 10.0f, float depth = 10.0f, int divisions = 1);
// A ramp: the bottom and the back (+Z) faces are full, the top slopes from the bottom front edge
// (-Z) up to the top back edge, so a vehicle driving toward +Z climbs it.
Mesh wedge(const glm::vec3& size = glm::vec3(1.0f));

}  // namespace cc::primitive
