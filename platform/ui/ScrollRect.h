#pragma once
// A scroll view: content larger than the view, moved to show part of it. The view is the
// viewport's rectangle (the scroll view's own when no viewport is set), and everything under the
// scroll view is clipped to it.
//
// The normalized positions say which part shows and are held in 0..1: horizontally 0 shows
// the content's left end and 1 its right end; vertically 0 the bottom and 1 the top. The
// content is moved to match at each UI pass. Dragging a pointer across the view scrolls it;
// a press that turns into a drag is no longer a click.
#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace cc {

class ScrollRect : public UiBehaviour {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = false;
  UiEvent<glm::vec2> onValueChanged;  // (horizontal, vertical) normalized position

  ScrollRect() : UiBehaviour(kScrollRect) {}
  ScrollRect(const ScrollRect&) = default;

  float horizontalNormalizedPosition() const { return position_.x; }
  float verticalNormalizedPosition() const { return position_.y; }
  glm::vec2 normalizedPosition() const { return position_; }
  void setHorizontalNormalizedPosition(float v);  // clamped to 0..1; NaN is ignored
  void setVerticalNormalizedPosition(float v);

 private:
  friend class UiTree;
  friend class EventSystem;
  void setPosition(glm::vec2 p);
  // A drag of delta screen pixels, with the content and view sizes in pixels as last laid out.
  void dragBy(glm::vec2 delta);

  glm::vec2 position_{0.0f, 1.0f};                    // start at the left and at the top
  glm::vec2 contentPixels_{0.0f}, viewPixels_{0.0f};  // from the last UI pass
};

}  // namespace cc
