#pragma once
// Places the active children of its object in a row, a column or a grid, at each UI pass, so
// controls built at run time (item buttons, cart entries, level icons) line up by themselves.
//
// Children are placed from the top-left corner inside the padding, in child order, each at
// its own size (sizeDelta; cellSize in a grid), spacing apart; across the row (column) they are
// aligned by crossAlignment. A grid fills rows of `columns` cells (or, with columns 0, columns of
// `rows` cells, for lists that scroll sideways). With fitContent the group's own size along
// its axis (both axes in a grid) is set to hold its children, as a scroll view's content needs.
#include <glm/glm.hpp>

#include "platform/ui/UiBehaviour.h"

namespace cc {

class LayoutGroup : public UiBehaviour {
 public:
  enum class Axis { Horizontal, Vertical, Grid };
  enum class Align { Start, Center, End };

  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  Axis axis = Axis::Horizontal;
  float spacing = 0.0f;
  Padding padding;
  Align crossAlignment = Align::Center;
  glm::vec2 cellSize{100.0f, 100.0f};  // grid
  int columns = 0;                     // grid: cells per row; 0 uses rows instead
  int rows = 1;                        // grid with columns 0: cells per column
  bool fitContent = false;

  LayoutGroup() : UiBehaviour(kLayoutGroup) {}
  explicit LayoutGroup(Axis a, float space = 0.0f) : UiBehaviour(kLayoutGroup), axis(a), spacing(space) {}
  LayoutGroup(const LayoutGroup&) = default;

  // The size (canvas units, own units) the children need, padding included.
  glm::vec2 contentSize() const;
  // Sets this element's size to contentSize() where fitContent asks, given its parent's size.
  void fit(glm::vec2 parentSize) const;
  // Places the children inside this element's rectangle of the given size.
  void place(glm::vec2 ownSize) const;
};

}  // namespace cc
