#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace cc {

void ScrollRect::setHorizontalNormalizedPosition(float v) { setPosition({v, position_.y}); }
void ScrollRect::setVerticalNormalizedPosition(float v) { setPosition({position_.x, v}); }

void ScrollRect::setPosition(glm::vec2 p) {
  if (std::isnan(p.x)) p.x = position_.x;
  if (std::isnan(p.y)) p.y = position_.y;
  p = glm::clamp(p, glm::vec2(0.0f), glm::vec2(1.0f));
  if (p == position_) return;
  position_ = p;
  ++detail::uiChangeCount();
  onValueChanged.invoke(position_);
}

void ScrollRect::dragBy(glm::vec2 delta) {
  glm::vec2 p = position_;
  const glm::vec2 room = contentPixels_ - viewPixels_;
  // Dragging right pulls the content right, toward its left end; screen y grows downward, so
  // dragging down shows more of the top.
  if (horizontal && room.x > 0.0f) p.x -= delta.x / room.x;
  if (vertical && room.y > 0.0f) p.y += delta.y / room.y;
  setPosition(p);
}

}  // namespace cc
