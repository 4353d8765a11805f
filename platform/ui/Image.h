#pragma once
// A picture: a sprite tinted by colour (no sprite draws a plain rectangle of the colour).
//
// A Filled image shows only fillAmount of itself (0..1, always held in that range): from the
// left (or right, fillOrigin 1) for Horizontal, from the bottom (top, fillOrigin 1) for
// Vertical, and as a pie from the top, clockwise, for Radial360. Sliced keeps the sprite's
// border pixels unstretched.
#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace cc {

class Image : public Graphic {
 public:
  enum class ImageType { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  // A border drawn inside the edge (none while its alpha is 0), in canvas units: a control
  // with a border unlike its fill stands out on any background.
  Color outline{0.0f, 0.0f, 0.0f, 0.0f};
  float outlineWidth = 4.0f;

  Image() = default;
  explicit Image(const Color& c, std::shared_ptr<Sprite> s = nullptr) : sprite(std::move(s)) { color = c; }

  Type graphicType() const override { return Type::Image; }
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float v);  // clamped to 0..1; NaN reads as 0

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace cc
