#pragma once
// The picked colour of a colour picker, and how a player picks it: a square whose horizontal
// axis is saturation and whose vertical axis is value, beside a strip of hues.
//
// Points on the square and the strip are normalized, 0 to 1, with (0, 0) at the square's
// lower left (grey-black) and 0 at the strip's start (red); outside points are clamped. The
// picker holds its hue, saturation and value apart from the colour so that dragging through
// grey or black does not lose the hue. Listeners hear every change of the colour, whether the
// player picked it or code set it, and are not told when a pick leaves it as it was.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/kit/Hsv.h"

namespace cc {

class ColorPicker : public Component {
 public:
  using Listener = std::function<void(const glm::vec4& rgba)>;

  ColorPicker() = default;  // opaque white
  explicit ColorPicker(const glm::vec4& rgba) { setColor(rgba); }

  std::vector<Listener> onColorChanged;  // called in order, with the new colour

  const glm::vec4& color() const { return rgba_; }  // red, green, blue, alpha, each 0 to 1
  const Hsv& hsv() const { return hsv_; }
  void setColor(const glm::vec4& rgba);  // parts clamped to 0..1
  void setHsv(const Hsv& hsv);           // parts clamped to 0..1; alpha stays
  void setAlpha(float alpha);            // clamped to 0..1

  void pickSquare(const glm::vec2& point);                    // saturation := x, value := y
  void pickHue(float point);                                  // hue := point
  glm::vec2 squarePoint() const { return {hsv_.s, hsv_.v}; }  // the marker on the square
  float huePoint() const { return hsv_.h; }                   // the marker on the strip
  glm::vec3 hueColor() const;                                 // the full colour of the current hue: the square's tint

 private:
  void changed(const glm::vec4& before);

  glm::vec4 rgba_{1.f};
  Hsv hsv_{0.f, 0.f, 1.f};
};

}  // namespace cc
