/*
 * Finds UI components on an object by scanning its component list and testing kind bits.
 */
#include "platform/ui/UiBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace cc {

UiBehaviour* UiBehaviour::from(Component* c) { return detail::componentAs<UiBehaviour>(c); }

// The first match wins; the static_cast relies on kRectTransform being set only by RectTransform.
RectTransform* UiBehaviour::rectOf(const GameObject& go) {
  for (const auto& c : go.components())
    if (UiBehaviour* u = from(c.get()); u && (u->uiKind() & kRectTransform)) return static_cast<RectTransform*>(u);
  return nullptr;
}

RectTransform* UiBehaviour::rectTransform() const { return rectOf(gameObject()); }

}  // namespace cc
