/*
 * Flattens the canvas hierarchy into a drawing list in one recursive pass that also alters the
 * scene, tinting controls, running layout groups and moving scroll content. collect starts one
 * visit per root canvas, and each visit settles its object's frame before descending, because the
 * children's frames derive from it. hitTest needs only the finished list.
 */
#include "platform/ui/UiTree.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace cc {
namespace {
struct ScrollContext {
  ScrollRect* scroll;
  Rect ownCanvasRect;
};
}  // namespace

// State shared by the visits under one root canvas. scrolls and path act as stacks: visit pushes
// before an object's children and pops after them, so they describe only the ancestors.
struct UiTree::Walk {
  glm::vec2 screen;
  float k;
  int order;
  std::vector<UiElement>* out;
  std::vector<ScrollContext> scrolls;
  std::vector<std::pair<const RectTransform*, Rect>> path;  // canvas rects of the elements above
};

// Moves a scroll view's content so the view shows the part its normalized position asks for.
void UiTree::placeContent(ScrollRect& s, const Rect& view, RectTransform& content, const UiFrame& parent,
                          UiFrame& frame, float k) {
  const Rect c = frame.canvasRect();
  glm::vec2 shift{0.0f};
  const glm::vec2 pos = s.normalizedPosition();
  if (s.horizontal) {
    // Position 0 lines up the left edges and 1 the right: content 300 wide in a view 100 wide
    // starting at 0, at 0.5, wants its left edge at 0 - 0.5 * 200 = -100.
    const float want = c.width() > view.width() ? view.min.x - pos.x * (c.width() - view.width()) : view.min.x;
    shift.x = want - c.min.x;
  }
  if (s.vertical) {
    // With y up, content shorter than the view hangs from its top edge instead of resting on the
    // bottom.
    const float want = c.height() > view.height() ? view.min.y - pos.y * (c.height() - view.height())
                                                  : view.max.y - c.height();
    shift.y = want - c.min.y;
  }
  // The shift is in canvas units but anchoredPosition is in the parent's, hence the division; an
  // axis scaled to nearly zero is skipped to avoid dividing by it.
  for (int a = 0; a < 2; ++a)
    if (std::abs(parent.scale[a]) > 1e-6f) content.anchoredPosition[a] += shift[a] / parent.scale[a];
  // The frame was computed before the move, so it is derived again for the children to follow.
  if (shift != glm::vec2(0.0f)) frame = parent.child(content);
  s.contentPixels_ = c.size() * k;
  s.viewPixels_ = view.size() * k;
}

void UiTree::visit(GameObject& go, const UiFrame& parentFrame, const Rect& clip, Walk& w, bool isRoot) {
  RectTransform* rt = nullptr;
  LayoutGroup* layout = nullptr;
  ScrollRect* scroll = nullptr;
  bool masks = false;
  // Marks where this object's own graphics begin, both to drop them and to fill in their rects
  // later.
  const std::size_t firstGraphic = w.out->size();
  // Graphics are added as found, then given their rect below; one cast per component.
  for (const auto& c : go.components()) {
    UiBehaviour* u = UiBehaviour::from(c.get());
    if (!u) continue;
    const unsigned kind = u->uiKind();
    if (kind & UiBehaviour::kCanvas) {
      if (!isRoot && !u->enabled()) {
        // Graphics listed before the canvas component was reached must go too.
        w.out->resize(firstGraphic);
        return;  // a switched-off canvas hides everything under it
      }
    } else if (kind & UiBehaviour::kRectTransform) {
      rt = static_cast<RectTransform*>(u);
    } else if (!u->enabled()) {
      continue;
    } else if (kind & UiBehaviour::kGraphic) {
      w.out->push_back({static_cast<Graphic*>(u), {}, clip, w.k, w.order});
    } else if (kind & UiBehaviour::kSelectable) {
      static_cast<Selectable*>(u)->applyTint();
    } else if (kind & UiBehaviour::kLayoutGroup) {
      layout = static_cast<LayoutGroup*>(u);
    } else if (kind & UiBehaviour::kScrollRect) {
      scroll = static_cast<ScrollRect*>(u);
    } else if (kind & UiBehaviour::kRectMask) {
      masks = true;
    }
  }

  UiFrame frame = parentFrame;
  if (rt && !isRoot) {
    // fit runs before the frame is derived so that a size it changes counts; place waits for the
    // resulting size.
    if (layout) layout->fit(parentFrame.localMax - parentFrame.localMin);
    frame = parentFrame.child(*rt);
    // Searches from the innermost scroll view outwards, since the content may lie several levels
    // below it.
    for (auto it = w.scrolls.rbegin(); it != w.scrolls.rend(); ++it) {
      if (it->scroll->content.get() != rt) continue;
      Rect view = it->ownCanvasRect;
      // The view is the viewport's rect if that is an ancestor, else the scroll view's own.
      // Objects without a RectTransform are null in path and must not match an unset viewport.
      for (auto& [r, rect] : w.path)
        if (r && r == it->scroll->viewport.get()) view = rect;
      placeContent(*it->scroll, view, *rt, parentFrame, frame, w.k);
      break;
    }
  }
  if (layout) layout->place(frame.localMax - frame.localMin);

  const Rect canvasRect = frame.canvasRect();
  const Rect screenRect = UiFrame::toScreen(canvasRect, w.k, w.screen.y);
  for (std::size_t i = firstGraphic; i < w.out->size(); ++i) (*w.out)[i].rect = screenRect;

  const Transform& t = go.transform();
  if (t.childCount() == 0) return;
  // Narrows the clip for children only; the object's own graphics keep the clip it was given.
  const Rect childClip = (masks || scroll) ? clip.intersect(screenRect) : clip;
  if (scroll) w.scrolls.push_back({scroll, canvasRect});
  w.path.emplace_back(rt, canvasRect);
  for (const Transform* child : t.children())
    if (child->gameObject().activeSelf()) visit(child->gameObject(), frame, childClip, w, false);
  w.path.pop_back();
  if (scroll) w.scrolls.pop_back();
}

void UiTree::collect(glm::vec2 screen, std::vector<UiElement>& out) {
  out.clear();
  std::vector<Canvas*> roots;
  for (Canvas* c : Canvas::all())
    if (c->isRootCanvas()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  const Rect whole{{0.0f, 0.0f}, screen};
  for (Canvas* c : roots) {
    Walk w{screen, c->scaleFor(screen), c->sortOrder, &out, {}, {}};
    visit(c->gameObject(), UiFrame::root(c->sizeFor(screen)), whole, w, true);
  }
}

int UiTree::hitTest(const std::vector<UiElement>& elements, glm::vec2 p) {
  // The test reads i before the decrement, so three elements are tried as 2, 1, 0 and an empty
  // list falls through to -1.
  for (int i = static_cast<int>(elements.size()); i-- > 0;) {
    const UiElement& e = elements[static_cast<std::size_t>(i)];
    if (e.graphic->raycastTarget && e.rect.contains(p) && e.clip.contains(p)) return i;
  }
  return -1;
}

}  // namespace cc
