/*
 * Lists the buttons and texts on screen by filtering the elements UiTree::collect gathers for the
 * current screen size. Both lists keep the order of that collection, and an element clipped away
 * entirely is dropped. findShownButton then searches a list the caller already holds.
 */
#include "platform/ui/ShownControls.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTree.h"

namespace cc {

std::vector<ShownButton> shownButtons() {
  std::vector<UiElement> elements;
  UiTree::collect(Canvas::screenSize(), elements);
  std::vector<ShownButton> out;
  for (const UiElement& e : elements) {
    GameObject& go = e.graphic->gameObject();
    Button* b = go.getComponent<Button>();
    // Only the button's target graphic counts, so another graphic cannot add a second entry.
    if (!b || b->target() != e.graphic) continue;
    const Rect r = e.rect.intersect(e.clip);
    if (r.empty()) continue;
    const Text* label = go.getComponentInChildren<Text>();
    out.push_back({b, label ? label->text : std::string(), r, b->interactable() && b->isShown()});
  }
  return out;
}

std::vector<std::string> shownTexts() {
  std::vector<UiElement> elements;
  UiTree::collect(Canvas::screenSize(), elements);
  std::vector<std::string> out;
  for (const UiElement& e : elements)
    if (e.graphic->graphicType() == Graphic::Type::Text && !e.rect.intersect(e.clip).empty())
      if (const auto* t = static_cast<const Text*>(e.graphic); !t->text.empty()) out.push_back(t->text);
  return out;
}

const ShownButton* findShownButton(const std::vector<ShownButton>& shown, const std::string& text) {
  // Runs backwards because later entries are drawn on top. The result points into shown, so it
  // must not outlive that vector.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if (it->interactable && it->text == text) return &*it;
  return nullptr;
}

}  // namespace cc
