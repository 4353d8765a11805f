/*
 * Paints into an array of four bytes per pixel, with rows running from the top. The fill,
 * gradient, checker and noise methods write whole pixels, while the shape methods each describe
 * their outline as a signed distance, negative inside, and hand it with a bounding box to
 * paintShape(). That turns distance into coverage and blends each pixel at most once, so a
 * translucent shape has an even tone. Each write ends in markChanged().
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cc {
namespace {

// Signed distance to a rounded rectangle: the box is shrunk by radius, measured, and grown back.
// With half = (10, 5), radius 2 and a point 12 to the right of the centre, q = (4, -3) and the
// result is 4 + 0 - 2 = 2 outside. At the centre q = (-8, -3) gives 0 - 3 - 2 = -5.
float boxDistance(glm::vec2 p, glm::vec2 center, glm::vec2 half, float radius) {
  const glm::vec2 q = glm::abs(p - center) - half + glm::vec2(radius);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // t is the nearest place along the segment, held to its ends. A segment of no length counts as
  // the point a, which avoids dividing by zero.
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

std::uint32_t hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

}  // namespace

Texture::Texture(std::string name, int width, int height, const Color& fillColor)
    : name_(std::move(name)),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
  fill(fillColor);
}

std::shared_ptr<Texture> Texture::create(std::string name, int width, int height, const Color& fillColor) {
  return std::make_shared<Texture>(std::move(name), width, height, fillColor);
}

Color Texture::getPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return colors::clear;
  // With a width of 8, pixel (3, 2) starts at byte (2 × 8 + 3) × 4 = 76.
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return fromRgba8(p[0], p[1], p[2], p[3]);
}

void Texture::setPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const auto rgba = toRgba8(c);
  std::copy(rgba.begin(), rgba.end(), &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4]);
  markChanged();
}

void Texture::blendPixel(int x, int y, const Color& c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0.0f) return;
  const Color dst = getPixel(x, y);
  // Colours are stored without their alpha multiplied in, so the weighted sum is divided by the
  // resulting alpha. Half-covering white over opaque black gives alpha 1 and grey 0.5; over a
  // clear pixel it gives alpha 0.5 and still pure white, so rims don't darken.
  const float outA = a + dst.a * (1.0f - a);
  Color out{0.0f};
  if (outA > 0.0f) {
    const glm::vec3 rgb = (glm::vec3(c) * a + glm::vec3(dst) * dst.a * (1.0f - a)) / outA;
    out = Color(rgb, outA);
  }
  setPixel(x, y, out);
}

void Texture::fill(const Color& c) {
  const auto rgba = toRgba8(c);
  for (std::size_t i = 0; i < pixels_.size(); i += 4) std::copy(rgba.begin(), rgba.end(), &pixels_[i]);
  markChanged();
}

void Texture::verticalGradient(const Color& top, const Color& bottom) {
  for (int y = 0; y < height_; ++y) {
    // Dividing by height - 1 lets the last row reach the bottom colour exactly; a single row takes
    // the top colour.
    const float t = height_ > 1 ? static_cast<float>(y) / static_cast<float>(height_ - 1) : 0.0f;
    for (int x = 0; x < width_; ++x) setPixel(x, y, glm::mix(top, bottom, t));
  }
}

void Texture::horizontalGradient(const Color& left, const Color& right) {
  for (int x = 0; x < width_; ++x) {
    const float t = width_ > 1 ? static_cast<float>(x) / static_cast<float>(width_ - 1) : 0.0f;
    for (int y = 0; y < height_; ++y) setPixel(x, y, glm::mix(left, right, t));
  }
}

void Texture::checker(int cellPixels, const Color& a, const Color& b) {
  cellPixels = std::max(cellPixels, 1);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) setPixel(x, y, ((x / cellPixels + y / cellPixels) % 2 == 0) ? a : b);
}

void Texture::addNoise(float amount, std::uint32_t seed) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      // The value depends only on seed and position, so the same call gives the same pattern. One
      // offset between -amount and +amount is added to red, green and blue alike, and alpha is
      // kept.
      const std::uint32_t h = hash(seed * 0x9E3779B9U ^
                                   hash(static_cast<std::uint32_t>(y) * 73856093U ^ static_cast<std::uint32_t>(x)));
      const float d = (static_cast<float>(h & 0xFFFF) / 65535.0f * 2.0f - 1.0f) * amount;
      Color c = getPixel(x, y);
      c = Color(glm::clamp(glm::vec3(c) + d, 0.0f, 1.0f), c.a);
      setPixel(x, y, c);
    }
}

template <class Distance>
void Texture::paintShape(float x0, float y0, float x1, float y1, const Color& c, Distance&& signedDistance) {
  // Clamped while still floats: a shape far off the texture (or a NaN from bad data) must not
  // overflow the conversion to int. One pixel of margin for the anti-aliased rim.
  if (std::isnan(x0) || std::isnan(y0) || std::isnan(x1) || std::isnan(y1)) return;
  // A shape wholly off the texture ends with an empty loop: at x0 = 1000 on a width of 64 this
  // gives 66, so ix0 = 65 is already past ix1 = 63.
  const auto inside = [](float v, int size) {
    return static_cast<int>(std::clamp(v, -2.0f, static_cast<float>(size) + 2.0f));
  };
  const int ix0 = std::max(0, inside(std::floor(x0), width_) - 1);
  const int iy0 = std::max(0, inside(std::floor(y0), height_) - 1);
  const int ix1 = std::min(width_ - 1, inside(std::ceil(x1), width_) + 1);
  const int iy1 = std::min(height_ - 1, inside(std::ceil(y1), height_) + 1);
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x) {
      // Distance is measured from the pixel's centre. A centre on the outline (d = 0) is half
      // covered, one half a pixel inside is fully covered, and one half a pixel outside is left
      // alone.
      const float d = signedDistance(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (coverage > 0.0f) blendPixel(x, y, c, coverage);
    }
}

void Texture::fillRect(float x, float y, float w, float h, const Color& c) { fillRoundedRect(x, y, w, h, 0.0f, c); }

void Texture::fillRoundedRect(float x, float y, float w, float h, float radius, const Color& c) {
  if (w <= 0.0f || h <= 0.0f) return;
  const glm::vec2 half{w * 0.5f, h * 0.5f};
  const glm::vec2 center{x + half.x, y + half.y};
  // At most half the shorter side: a 20 × 10 rectangle asked for 50 gets 5 and has semicircular
  // ends.
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  paintShape(x, y, x + w, y + h, c, [&](glm::vec2 p) { return boxDistance(p, center, half, radius); });
}

void Texture::fillCircle(glm::vec2 center, float radius, const Color& c) {
  if (radius <= 0.0f) return;
  paintShape(center.x - radius, center.y - radius, center.x + radius, center.y + radius, c,
             [&](glm::vec2 p) { return glm::length(p - center) - radius; });
}

void Texture::strokeCircle(glm::vec2 center, float radius, float thickness, const Color& c) {
  if (thickness <= 0.0f) return;
  const float outer = radius + thickness * 0.5f;
  // Distance from the circle's line less half the thickness. With radius 10 and thickness 4 the
  // ring spans 8 to 12, and a point at 11 gives 1 - 2 = -1, inside.
  paintShape(center.x - outer, center.y - outer, center.x + outer, center.y + outer, c,
             [&](glm::vec2 p) { return std::abs(glm::length(p - center) - radius) - thickness * 0.5f; });
}

void Texture::fillPolygon(std::span<const glm::vec2> points, const Color& c) {
  if (points.size() < 3) return;
  glm::vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
  for (const glm::vec2& p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
  paintShape(lo.x, lo.y, hi.x, hi.y, c, [&](glm::vec2 p) {
    float d = std::numeric_limits<float>::max();
    bool inside = false;
    // j trails i and starts at the last point, so the outline closes itself.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const glm::vec2 a = points[j], b = points[i];
      d = std::min(d, segmentDistance(p, a, b));
      // Each edge crossed by a ray toward +X flips the flag, so an area enclosed twice counts as
      // outside. Comparing with > on both ends counts a corner shared by two edges once when the
      // outline passes through it, and skips level edges, whose division would be by zero.
      if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
    }
    return inside ? -d : d;
  });
}

void Texture::drawLine(glm::vec2 a, glm::vec2 b, float thickness, const Color& c) {
  if (thickness <= 0.0f) return;
  const float r = thickness * 0.5f;
  const glm::vec2 lo = glm::min(a, b) - r, hi = glm::max(a, b) + r;
  // Everything within r of the segment is painted, so the ends are round and a = b draws a dot.
  paintShape(lo.x, lo.y, hi.x, hi.y, c, [&](glm::vec2 p) { return segmentDistance(p, a, b) - r; });
}

}  // namespace cc
