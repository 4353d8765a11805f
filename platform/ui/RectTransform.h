#pragma once
// The placement of a UI element inside its parent's rectangle.
//
// Canvas units have y up: anchor (0, 0) is the parent's bottom-left corner and (1, 1) its
// top-right. The anchors mark a point or a box on the parent (anchorMin, anchorMax); the
// element's size is the anchor box's size plus sizeDelta (so with both anchors at one point
// sizeDelta is simply the size); the pivot (0..1 across the element) is where anchoredPosition
// puts the element, measured from the anchor box's point at the pivot's fraction. The object's
// Transform local scale (x, y) scales the element about its pivot, children included.
// Rotation is not used by the UI.
//
// An object between two elements that has no RectTransform passes its parent's rectangle on
// unchanged. The canvas object's own rectangle is always the whole canvas.
#include <glm/glm.hpp>

#include "platform/core/Transform.h"

#include "platform/ui/Rect.h"
#include "platform/ui/UiBehaviour.h"

namespace cc {

class RectTransform;

// Where an element's local units land on its canvas: canvas = offset + scale × local; its own
// rectangle is [localMin, localMax] in local units (the pivot is local 0).
struct UiFrame {
  glm::vec2 scale{1.0f}, offset{0.0f};
  glm::vec2 localMin{0.0f}, localMax{0.0f};

  static UiFrame root(glm::vec2 canvasSize) { return {glm::vec2(1.0f), glm::vec2(0.0f), glm::vec2(0.0f), canvasSize}; }
  inline UiFrame child(const RectTransform& r) const;  // the frame of an element placed in this one
  Rect canvasRect() const { return Rect::fromCorners(offset + scale * localMin, offset + scale * localMax); }
  // Canvas rect to screen pixels (y down), for a canvas of scale k on a screen screenHeight high.
  static Rect toScreen(const Rect& c, float k, float screenHeight) {
    return Rect::fromCorners({c.min.x * k, screenHeight - c.min.y * k}, {c.max.x * k, screenHeight - c.max.y * k});
  }
};

class RectTransform : public UiBehaviour {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  RectTransform() : UiBehaviour(kRectTransform) {}
  RectTransform(glm::vec2 aMin, glm::vec2 aMax, glm::vec2 position, glm::vec2 size, glm::vec2 pv = glm::vec2(0.5f))
      : UiBehaviour(kRectTransform),
        anchorMin(aMin),
        anchorMax(aMax),
        pivot(pv),
        anchoredPosition(position),
        sizeDelta(size) {}

  // Fills the parent, inset by the given canvas units on each side.
  void stretch(float left = 0, float right = 0, float top = 0, float bottom = 0);
  // The corners' distances from the anchor box's corners (bottom-left, top-right).
  glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
  void setOffsetMin(glm::vec2 v);
  void setOffsetMax(glm::vec2 v);

  // The element on the screen, in pixels, y down; the screen defaults to Canvas::screenSize().
  // Positions set by layout groups and scroll views are those of the last UI pass.
  Rect screenRect() const;
  Rect screenRect(glm::vec2 screenSize) const;
  // Its own size in its own units (before scaling), given the screen.
  glm::vec2 size(glm::vec2 screenSize) const;

 private:
  UiFrame frame(glm::vec2 screenSize, float& k) const;
};

UiFrame UiFrame::child(const RectTransform& r) const {
  const glm::vec2 parentSize = localMax - localMin;
  const glm::vec2 size = (r.anchorMax - r.anchorMin) * parentSize + r.sizeDelta;
  const glm::vec2 pivotAt = localMin + parentSize * glm::mix(r.anchorMin, r.anchorMax, r.pivot) + r.anchoredPosition;
  const glm::vec3& s = r.transform().localScale();
  return {scale * glm::vec2(s.x, s.y), offset + scale * pivotAt, -size * r.pivot, size * (glm::vec2(1.0f) - r.pivot)};
}

}  // namespace cc
