#include "platform/ui/UiBehaviour.h"

#include <cstdint>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace cc {

UiBehaviour* UiBehaviour::from(Component* c) {
  if (!c) return nullptr;
  // A small direct-mapped cache keyed by the type's type_info object; a collision only costs
  // the dynamic_cast it replaces.
  struct Entry {
    const std::type_info* type = nullptr;
    bool ui = false;
  };
  static Entry cache[128];
  const std::type_info* type = &typeid(*c);
  Entry& e = cache[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 127];
  if (e.type != type) e = {type, dynamic_cast<UiBehaviour*>(c) != nullptr};
  return e.ui ? static_cast<UiBehaviour*>(c) : nullptr;
}

RectTransform* UiBehaviour::rectOf(const GameObject& go) {
  for (const auto& c : go.components())
    if (UiBehaviour* u = from(c.get()); u && (u->uiKind() & kRectTransform)) return static_cast<RectTransform*>(u);
  return nullptr;
}

RectTransform* UiBehaviour::rectTransform() const { return rectOf(gameObject()); }

}  // namespace cc
