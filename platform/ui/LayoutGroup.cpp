/*
 * Works out the size a group's children need and writes their anchors, sizes and positions.
 * contentSize and place use the same child list and grid shape, so the measured size matches the
 * placement. fit writes the group's own size from contentSize; with fitContent on, it has to run
 * before the caller works out the ownSize it gives to place.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace cc {
namespace {

// Children that are switched off or have no RectTransform take no cell and leave no gap.
// activeSelf ignores the ancestors, so a group under an inactive parent still measures its
// children.
std::vector<RectTransform*> laidOutChildren(const Transform& t) {
  std::vector<RectTransform*> out;
  for (const Transform* c : t.children())
    if (c->gameObject().activeSelf())
      if (RectTransform* r = UiBehaviour::rectOf(c->gameObject())) out.push_back(r);
  return out;
}

float align(LayoutGroup::Align a, float room) {
  switch (a) {
    case LayoutGroup::Align::Start: return 0.0f;
    case LayoutGroup::Align::Center: return room * 0.5f;
    case LayoutGroup::Align::End: return room;
  }
  return 0.0f;
}

// Grid shape for n cells: (columns, rows).
glm::ivec2 gridShape(const LayoutGroup& g, int n) {
  // Division rounds up so a part-filled row counts: 7 cells in 3 columns need (7 + 2) / 3 = 3
  // rows.
  if (g.columns > 0) return {g.columns, (n + g.columns - 1) / g.columns};
  const int r = std::max(g.rows, 1);
  return {(n + r - 1) / r, std::min(n, r)};
}

}  // namespace

glm::vec2 LayoutGroup::contentSize() const {
  const std::vector<RectTransform*> kids = laidOutChildren(transform());
  const glm::vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
  if (kids.empty()) return pad;
  const int n = static_cast<int>(kids.size());
  if (axis == Axis::Grid) {
    const glm::ivec2 shape = gridShape(*this, n);
    // There is one gap fewer than there are cells: 3 columns of 100 with spacing 10 take 320.
    return pad + glm::vec2(shape) * cellSize + glm::vec2(glm::max(shape - 1, glm::ivec2(0))) * spacing;
  }
  const int along = axis == Axis::Horizontal ? 0 : 1;
  glm::vec2 size{0.0f};
  for (const RectTransform* r : kids) {
    // Sizes add up along the axis, while across it the largest child decides.
    size[along] += r->sizeDelta[along];
    size[1 - along] = std::max(size[1 - along], r->sizeDelta[1 - along]);
  }
  size[along] += spacing * static_cast<float>(n - 1);
  return pad + size;
}

void LayoutGroup::fit(glm::vec2 parentSize) const {
  if (!fitContent) return;
  RectTransform* self = rectTransform();
  if (!self) return;
  const glm::vec2 want = contentSize();
  for (int a = 0; a < 2; ++a) {
    const bool fitsAxis = axis == Axis::Grid || (a == 0) == (axis == Axis::Horizontal);
    // sizeDelta is what the element adds to its anchor span, so the span is subtracted: a wanted
    // 500 with anchors 0 to 1 in a parent of 400 gives 100. The other axis of a row or column is
    // left alone.
    if (fitsAxis) self->sizeDelta[a] = want[a] - (self->anchorMax[a] - self->anchorMin[a]) * parentSize[a];
  }
}

void LayoutGroup::place(glm::vec2 ownSize) const {
  const std::vector<RectTransform*> kids = laidOutChildren(transform());
  const glm::vec2 inner{ownSize.x - padding.left - padding.right, ownSize.y - padding.top - padding.bottom};
  const glm::ivec2 shape = axis == Axis::Grid ? gridShape(*this, static_cast<int>(kids.size())) : glm::ivec2(0);
  float cursor = 0.0f;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    RectTransform* r = kids[i];
    // Anchored at the top-left corner so sizeDelta is the size; y grows up, so down is minus.
    r->anchorMin = r->anchorMax = glm::vec2(0.0f, 1.0f);
    glm::vec2 topLeft{0.0f};
    if (axis == Axis::Grid) {
      r->sizeDelta = cellSize;
      const int idx = static_cast<int>(i);
      // With columns set, cells fill row by row: index 4 of 3 columns lands in column 1, row 1.
      // Otherwise they fill column by column: index 3 with 2 rows also lands in column 1, row 1.
      const int col = columns > 0 ? idx % columns : idx / std::max(shape.y, 1);
      const int row = columns > 0 ? idx / columns : idx % std::max(shape.y, 1);
      topLeft = {static_cast<float>(col) * (cellSize.x + spacing), static_cast<float>(row) * (cellSize.y + spacing)};
    } else if (axis == Axis::Horizontal) {
      // A child larger than the room gives a negative value, so when centred it sticks out equally
      // on both sides.
      topLeft = {cursor, align(crossAlignment, inner.y - r->sizeDelta.y)};
      cursor += r->sizeDelta.x + spacing;
    } else {
      topLeft = {align(crossAlignment, inner.x - r->sizeDelta.x), cursor};
      cursor += r->sizeDelta.y + spacing;
    }
    const glm::vec2 size = r->sizeDelta;
    // Moves from the top-left corner to the pivot: a 100 by 40 child at the corner with a centred
    // pivot and no padding gets (50, -20).
    r->anchoredPosition = {padding.left + topLeft.x + size.x * r->pivot.x,
                           -(padding.top + topLeft.y + size.y * (1.0f - r->pivot.y))};
  }
}

}  // namespace cc
