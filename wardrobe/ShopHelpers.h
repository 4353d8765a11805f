#pragma once
// Small steps the shop's views share: optional scene references are tested before use, and
// numbers shown in labels are read back as whole decimal numbers only.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSteps.h"

namespace shop {

using cc::ui::parseInt;
using cc::ui::setText;
using cc::ui::show;

inline void setNumber(const cc::Ref<cc::Text>& label, std::int64_t n) { setText(label, std::to_string(n)); }

inline bool isIndex(std::int64_t i, std::size_t size) { return i >= 0 && static_cast<std::uint64_t>(i) < size; }

inline cc::GameObject* childOf(cc::GameObject* go, int i) {
  if (!go || i < 0 || i >= go->transform().childCount()) return nullptr;
  return &go->transform().child(i).gameObject();
}

inline cc::Text* childText(cc::GameObject* go, int i) {
  cc::GameObject* child = childOf(go, i);
  return child ? child->getComponent<cc::Text>() : nullptr;
}

inline void setChildText(cc::GameObject* go, int i, const std::string& text) {
  if (cc::Text* t = childText(go, i)) t->text = text;
}

// The control just pressed, as the event system remembers it.
inline cc::GameObject* selectedObject() {
  cc::EventSystem* events = cc::EventSystem::current();
  return events ? events->currentSelectedGameObject() : nullptr;
}

inline std::string selectedName() {
  cc::GameObject* go = selectedObject();
  return go ? go->name() : std::string();
}

}  // namespace shop
