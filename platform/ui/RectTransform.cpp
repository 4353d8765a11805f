/*
 * Works out where UI elements land on the screen. Every size and screen query goes through frame,
 * which climbs the parents to find the canvas and then composes one UiFrame per RectTransform on
 * the way back down. The offset setters go the other way, turning a wanted corner into sizeDelta
 * and anchoredPosition.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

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

UiFrame RectTransform::frame(glm::vec2 screen, float& k) const {
  // The chain from the outermost canvas (or the topmost object, if no canvas holds this one)
  // down to this element.
  std::vector<const GameObject*> chain;
  std::size_t rootIndex = 0;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    chain.push_back(&t->gameObject());
    // No break here: a canvas further up replaces a nested one.
    if (t->gameObject().getComponent<Canvas>()) rootIndex = chain.size() - 1;
  }
  const Canvas* canvas = chain[rootIndex]->getComponent<Canvas>();
  if (!canvas) rootIndex = chain.size() - 1;
  k = canvas ? canvas->scaleFor(screen) : 1.0f;
  UiFrame f = UiFrame::root(screen / k);
  // Starts below the root, whose own RectTransform is skipped because root() already gives it the
  // whole area.
  for (std::size_t i = rootIndex; i-- > 0;)
    if (const RectTransform* r = rectOf(*chain[i])) f = f.child(*r);
  return f;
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
