#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace cc {

void RectTransform::stretch(float left, float right, float top, float bottom) {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  // Right and top insets are negated because offsets count rightward and upward from the anchor
  // corner.
  setOffsetMin({left, bottom});
  setOffsetMax({-right, -top});
}

void RectTransform::setOffsetMin(glm::vec2 v) {
  // Moving this corner by d leaves the opposite one in place: with pivot 0.5 and d = 10, the size
  // loses 10 and the position gains 5.
  const glm::vec2 d = v - offsetMin();
  sizeDelta -= d;
  anchoredPosition += d * (glm::vec2(1.0f) - pivot);
}

void RectTransform::setOffsetMax(glm::vec2 v) {
  const glm::vec2 d = v - offsetMax();
  sizeDelta += d;
  anchoredPosition += d * pivot;
}

namespace {

// The frame of the element on t, from the frame of top (an ancestor of t, or t itself) down.
UiFrame frameFrom(const Transform& t, const Transform& top, const UiFrame& topFrame) {
  if (&t == &top) return topFrame;
  const UiFrame above = frameFrom(*t.parent(), top, topFrame);
  const RectTransform* r = UiBehaviour::rectOf(t.gameObject());
  return r ? above.child(*r) : above;
}

}  // namespace

UiFrame RectTransform::frame(glm::vec2 screen, float& k) const {
  // From the outermost canvas (or the topmost object, if no canvas holds this one) down to this
  // element. Asked every frame for the touch controls: no allocation on the way.
  const Transform* top = &transform();
  const Canvas* canvas = nullptr;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    if (const Canvas* c = t->gameObject().getComponent<Canvas>()) {
      canvas = c;
      top = t;
    } else if (!canvas) {
      top = t;
    }
  }
  k = canvas ? canvas->scaleFor(screen) : 1.0f;
  return frameFrom(transform(), *top, UiFrame::root(screen / k));
}

Rect RectTransform::screenRect() const { return screenRect(Canvas::screenSize()); }

Rect RectTransform::screenRect(glm::vec2 screen) const {
  float k = 1.0f;
  const UiFrame f = frame(screen, k);
  return UiFrame::toScreen(f.canvasRect(), k, screen.y);
}

glm::vec2 RectTransform::size(glm::vec2 screen) const {
  float k = 1.0f;
  const UiFrame f = frame(screen, k);
  return f.localMax - f.localMin;
}

}  // namespace cc
