#pragma once
// The UI pass: walks every active, enabled canvas and lists what it shows, in drawing order,
// with each graphic's place on the screen. The drawing code draws the list front to back as
// given; the event system tests presses against the same list from the end, so what is drawn
// on top is what a press lands on.
//
// Order: canvases by sort order (ties: creation order); inside a canvas, depth-first in
// hierarchy order, an object before its children. On the way the pass runs the layout groups
// and scroll views, so positions are those of this moment, and gives every control's graphic
// its pressed or disabled tint.
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

namespace cc {

class GameObject;
class ScrollRect;

struct UiElement {
  Graphic* graphic = nullptr;
  Rect rect;            // screen pixels, y down
  Rect clip;            // shown, and pressable, only inside this
  float scale = 1.0f;   // pixels per canvas unit (font sizes are in canvas units)
  int canvasOrder = 0;  // sort order of its canvas
};

class UiTree {
 public:
  static void collect(glm::vec2 screenSize, std::vector<UiElement>& out);  // replaces out
  // Index of the topmost element that takes presses and holds the point, or -1.
  static int hitTest(const std::vector<UiElement>& elements, glm::vec2 screenPoint);

 private:
  struct Walk;
  static void visit(GameObject& go, const UiFrame& parentFrame, const Rect& clip, Walk& w, bool isRoot);
  static void placeContent(ScrollRect& s, const Rect& view, RectTransform& content, const UiFrame& parent,
                           UiFrame& frame, float k);
};

}  // namespace cc
