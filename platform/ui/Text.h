#pragma once
// A text label. Line breaks ('\n') start new lines; with wrap on, long lines also break at
// spaces to fit the width. Sizes are in canvas units.
#include <string>

#include "platform/ui/Graphic.h"

namespace cc {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  static constexpr Color kDefaultColor{0.196f, 0.196f, 0.196f, 1.0f};

  std::string text;
  int fontSize = 32;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  bool wrap = true;
  // A thin ring drawn round every glyph (none while its alpha is 0): light text ringed in dark
  // reads on any background, a white wall as well as the night sky.
  Color outline{0.0f, 0.0f, 0.0f, 0.0f};

  Text() { color = kDefaultColor; }
  explicit Text(std::string t, int size = 32, const Color& c = kDefaultColor) : text(std::move(t)), fontSize(size) {
    color = c;
  }

  Type graphicType() const override { return Type::Text; }
};

}  // namespace cc
