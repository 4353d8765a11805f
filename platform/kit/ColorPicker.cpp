#include "platform/kit/ColorPicker.h"

#include <algorithm>
#include <cmath>

namespace cc {
namespace {
float clamp01(float x) { return std::isfinite(x) ? std::clamp(x, 0.f, 1.f) : 0.f; }
}  // namespace

void ColorPicker::setColor(const glm::vec4& rgba) {
  const glm::vec4 before = rgba_;
  rgba_ = {clamp01(rgba.r), clamp01(rgba.g), clamp01(rgba.b), clamp01(rgba.a)};
  const Hsv next = rgbToHsv(glm::vec3(rgba_));
  // Grey has no hue and black no saturation: keep the markers where the player left them.
  if (next.v > 0.f) {
    if (next.s > 0.f) hsv_.h = next.h;
    hsv_.s = next.s;
  }
  hsv_.v = next.v;
  changed(before);
}

void ColorPicker::setHsv(const Hsv& hsv) {
  const glm::vec4 before = rgba_;
  hsv_ = {clamp01(hsv.h), clamp01(hsv.s), clamp01(hsv.v)};
  rgba_ = glm::vec4(hsvToRgb(hsv_), rgba_.a);
  changed(before);
}

void ColorPicker::setAlpha(float alpha) {
  const glm::vec4 before = rgba_;
  rgba_.a = clamp01(alpha);
  changed(before);
}

void ColorPicker::pickSquare(const glm::vec2& point) { setHsv({hsv_.h, point.x, point.y}); }

void ColorPicker::pickHue(float point) { setHsv({point, hsv_.s, hsv_.v}); }

glm::vec3 ColorPicker::hueColor() const { return hsvToRgb({hsv_.h, 1.f, 1.f}); }

void ColorPicker::changed(const glm::vec4& before) {
  if (rgba_ == before) return;
  // A listener may add listeners; those hear the next change, not this one.
  const std::vector<Listener> listeners = onColorChanged;
  const glm::vec4 now = rgba_;
  for (const Listener& listener : listeners)
    if (listener) listener(now);
}

}  // namespace cc
