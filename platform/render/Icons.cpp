/*
 * Paints each pictogram straight into the texture from a few discs, polygons, rectangles and thick
 * lines, all laid out as fractions of the given size around the centre, so the same drawing works
 * at any resolution. Within an icon the order of calls matters, since later shapes are drawn over
 * earlier ones. Rims, holes and doors are shaded from the one colour passed in. Nothing is kept
 * between calls.
 */
#include "platform/render/Icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace cc::icons {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Alpha is left alone, so the shaded parts of a translucent icon are as translucent as the rest.
Color darker(const Color& c, float k) { return Color(glm::vec3(c) * k, c.a); }

// Rotates p about the origin by degrees, counter-clockwise as seen on screen (y points down).
glm::vec2 turn(glm::vec2 p, float degrees) {
  // The signs of the sine terms suit y pointing down: (1, 0) turned by 90 becomes (0, -1), which
  // is up on screen.
  const float r = degrees * kPi / 180.0f;
  return {p.x * std::cos(r) + p.y * std::sin(r), -p.x * std::sin(r) + p.y * std::cos(r)};
}
}  // namespace

void star(Texture& t, glm::vec2 center, float size, const Color& c) {
  std::array<glm::vec2, 10> pts;
  const float outer = size * 0.5f, inner = outer * 0.45f;
  for (int i = 0; i < 10; ++i) {
    // Starts at -90 degrees, straight up with y down, and steps by 36 degrees; even points are
    // tips and odd ones the notches between them.
    const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
    const float r = i % 2 == 0 ? outer : inner;
    // The 0.08 is scaled by r too, so it lowers the star slightly to balance it about the centre.
    // At size 100 the top tip lies 46 above and the lowest tips about 44.5 below, instead of 50
    // and 40.5.
    pts[static_cast<std::size_t>(i)] = center + glm::vec2(std::cos(a), std::sin(a) + 0.08f) * r;
  }
  t.fillPolygon(pts, c);
}

void coin(Texture& t, glm::vec2 center, float size, const Color& c) {
  const float r = size * 0.5f;
  // The dark disc goes first; the face drawn over it at 0.82 of the radius leaves the rim, 9
  // pixels wide at size 100.
  t.fillCircle(center, r, darker(c, 0.75f));
  t.fillCircle(center, r * 0.82f, c);
  t.strokeCircle(center, r * 0.55f, r * 0.1f, darker(c, 0.85f));
}

void lock(Texture& t, glm::vec2 center, float size, const Color& c) {
  const float s = size;
  // The shackle is a full ring drawn before the body. The body starts just below the ring's centre
  // and covers its lower half, leaving an arch.
  t.strokeCircle(center + glm::vec2(0, -s * 0.12f), s * 0.22f, s * 0.1f, darker(c, 0.8f));
  t.fillRoundedRect(center.x - s * 0.36f, center.y - s * 0.1f, s * 0.72f, s * 0.56f, s * 0.08f, c);
  const Color hole = darker(c, 0.35f);
  t.fillCircle(center + glm::vec2(0, s * 0.12f), s * 0.07f, hole);
  // The slot starts inside the round part of the keyhole (0.14 against a lower edge of 0.19), so
  // the two join without a gap.
  t.fillRect(center.x - s * 0.03f, center.y + s * 0.14f, s * 0.06f, s * 0.16f, hole);
}

void arrow(Texture& t, glm::vec2 center, float size, float degrees, const Color& c) {
  const float s = size * 0.5f;
  // Outline of an arrow pointing right about the origin: the shaft ends at 0.1 s, where the head
  // widens to 0.6 s either side and runs to its tip at s.
  const std::array<glm::vec2, 7> shape{glm::vec2{-s, -s * 0.22f}, {s * 0.1f, -s * 0.22f}, {s * 0.1f, -s * 0.6f}, {s, 0},
                                       {s * 0.1f, s * 0.6f},      {s * 0.1f, s * 0.22f},  {-s, s * 0.22f}};
  std::array<glm::vec2, 7> pts;
  // Turning comes before moving to the centre, so the arrow spins about its own middle.
  for (std::size_t i = 0; i < shape.size(); ++i) pts[i] = center + turn(shape[i], degrees);
  t.fillPolygon(pts, c);
}

void check(Texture& t, glm::vec2 center, float size, const Color& c) {
  const float s = size * 0.5f, w = size * 0.16f;
  // Both strokes share b, the low corner of the tick. At size 100 the points are (-35, 0), (-10,
  // 25) and (37.5, -27.5) from the centre.
  const glm::vec2 a = center + glm::vec2(-s * 0.7f, 0), b = center + glm::vec2(-s * 0.2f, s * 0.5f),
                  d = center + glm::vec2(s * 0.75f, -s * 0.55f);
  t.drawLine(a, b, w, c);
  t.drawLine(b, d, w, c);
}

void cross(Texture& t, glm::vec2 center, float size, const Color& c) {
  const float s = size * 0.36f, w = size * 0.16f;
  t.drawLine(center + glm::vec2(-s, -s), center + glm::vec2(s, s), w, c);
  t.drawLine(center + glm::vec2(-s, s), center + glm::vec2(s, -s), w, c);
}

void play(Texture& t, glm::vec2 center, float size, const Color& c) {
  const float s = size * 0.5f;
  const std::array<glm::vec2, 3> pts{center + glm::vec2(-s * 0.55f, -s * 0.75f), center + glm::vec2(s * 0.8f, 0),
                                     center + glm::vec2(-s * 0.55f, s * 0.75f)};
  t.fillPolygon(pts, c);
}

void pause(Texture& t, glm::vec2 center, float size, const Color& c) {
  const float s = size;
  // The bars span -0.32 to -0.1 and 0.1 to 0.32 of the size, mirror images with a gap of 0.2
  // between them.
  t.fillRoundedRect(center.x - s * 0.32f, center.y - s * 0.38f, s * 0.22f, s * 0.76f, s * 0.04f, c);
  t.fillRoundedRect(center.x + s * 0.1f, center.y - s * 0.38f, s * 0.22f, s * 0.76f, s * 0.04f, c);
}

void heart(Texture& t, glm::vec2 center, float size, const Color& c) {
  const float s = size * 0.5f, r = s * 0.48f;
  // The two lobes overlap slightly at the middle (radius 0.48 s, centres 0.45 s out); the polygon
  // below fills the space under them down to the point.
  t.fillCircle(center + glm::vec2(-s * 0.45f, -s * 0.25f), r, c);
  t.fillCircle(center + glm::vec2(s * 0.45f, -s * 0.25f), r, c);
  const std::array<glm::vec2, 4> pts{center + glm::vec2(-s * 0.9f, -s * 0.05f), center + glm::vec2(0, -s * 0.2f),
                                     center + glm::vec2(s * 0.9f, -s * 0.05f), center + glm::vec2(0, s * 0.85f)};
  t.fillPolygon(pts, c);
}

void house(Texture& t, glm::vec2 center, float size, const Color& c) {
  const float s = size * 0.5f;
  const std::array<glm::vec2, 5> pts{center + glm::vec2(-s * 0.7f, s * 0.8f), center + glm::vec2(-s * 0.7f, -s * 0.05f),
                                     center + glm::vec2(0, -s * 0.8f), center + glm::vec2(s * 0.7f, -s * 0.05f),
                                     center + glm::vec2(s * 0.7f, s * 0.8f)};
  t.fillPolygon(pts, c);
  // The door ends at 0.3 + 0.5 = 0.8 s, level with the foot of the walls.
  t.fillRect(center.x - s * 0.18f, center.y + s * 0.3f, s * 0.36f, s * 0.5f, darker(c, 0.45f));
}

void blob(Texture& t, glm::vec2 center, float size, const Color& c) {
  const float r = size * 0.5f;
  // Rounded outward so that pixels the disc only partly touches are visited too; the end values
  // are exclusive.
  const int x0 = static_cast<int>(std::floor(center.x - r)), x1 = static_cast<int>(std::ceil(center.x + r));
  const int y0 = static_cast<int>(std::floor(center.y - r)), y1 = static_cast<int>(std::ceil(center.y + r));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // Measured from the pixel's middle, as a fraction of the radius: 0 at the centre, 1 at the
      // edge.
      const float d = glm::length(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - center) / r;
      const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
      // a * (2 - a) equals 1 - d * d inside the disc, so halfway out the opacity is still 0.75 of
      // c's. Corners of the square beyond the radius are written as fully clear.
      t.setPixel(x, y, Color(c.r, c.g, c.b, c.a * a * (2.0f - a)));
    }
}

}  // namespace cc::icons
