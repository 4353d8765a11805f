#pragma once
// Something the UI draws: a text or an image. A graphic is drawn and takes presses only while
// its component is enabled and its object active under an enabled canvas; raycastTarget false
// lets presses through to whatever lies beneath.
#include "platform/render/Color.h"
#include "platform/ui/UiBehaviour.h"

namespace cc {

class Graphic : public UiBehaviour {
 public:
  enum class Type { Text, Image };

  Color color = colors::white;
  bool raycastTarget = true;

  virtual Type graphicType() const = 0;
  // The colour to draw with: color tinted by the control that uses this graphic (pressed or
  // disabled looks), white tint when none does.
  Color drawColor() const { return color * tint_; }

 protected:
  Graphic() : UiBehaviour(kGraphic) {}
  Graphic(const Graphic& other) : UiBehaviour(other), color(other.color), raycastTarget(other.raycastTarget) {}

 private:
  friend class Selectable;
  Color tint_ = colors::white;
};

}  // namespace cc
