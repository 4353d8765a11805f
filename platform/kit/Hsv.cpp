/*
 * Converts by splitting the hue circle into six sectors; in each, one channel holds the maximum,
 * one the minimum and one moves between them.
 */
#include "platform/kit/Hsv.h"

#include <algorithm>
#include <cmath>

namespace cc {
namespace {
// NaN and both infinities become 0, so the sector cast below gets a finite number.
float clamp01(float x) { return std::isfinite(x) ? std::clamp(x, 0.f, 1.f) : 0.f; }
}  // namespace

glm::vec3 hsvToRgb(const Hsv& in) {
  const float s = clamp01(in.s), v = clamp01(in.v);
  float h = clamp01(in.h) * 6.f;
  // Hue 1 must wrap to sector 0; left at 6 it would reach the default case with f = 0 and give
  // magenta.
  if (h >= 6.f) h = 0.f;
  const int sector = static_cast<int>(h);
  const float f = h - static_cast<float>(sector);
  const float p = v * (1.f - s);
  const float q = v * (1.f - s * f);
  const float t = v * (1.f - s * (1.f - f));
  switch (sector) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

Hsv rgbToHsv(const glm::vec3& in) {
  const float r = clamp01(in.r), g = clamp01(in.g), b = clamp01(in.b);
  const float max = std::max({r, g, b});
  const float min = std::min({r, g, b});
  const float chroma = max - min;
  Hsv out;
  out.v = max;
  out.s = max > 0.f ? chroma / max : 0.f;
  if (chroma > 0.f) {
    float h;
    if (max == r)
      h = (g - b) / chroma;
    else if (max == g)
      h = 2.f + (b - r) / chroma;
    else
      h = 4.f + (r - g) / chroma;
    h /= 6.f;
    // Red with more blue than green comes out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083, so
    // 0.917.
    if (h < 0.f) h += 1.f;
    out.h = h >= 1.f ? 0.f : h;
  }
  return out;
}

}  // namespace cc
