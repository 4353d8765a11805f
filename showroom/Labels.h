#pragma once
// Small steps the showroom's screens share: optional scene references are tested before use,
// and numbers shown in labels are read back as whole decimal numbers only.
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSteps.h"

namespace showroom {

using cc::ui::show;
using cc::ui::setText;

// The whole text as a decimal integer (an optional minus sign, digits, nothing else).
inline bool parseInt(std::string_view text, std::int32_t& out) {
  if (text.empty()) return false;
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return false;
  out = value;
  return true;
}

// The number a label shows; false (and out unchanged) when it is absent or shows no number.
inline bool labelNumber(const cc::Ref<cc::Text>& label, std::int32_t& out) {
  return label && parseInt(label->text, out);
}

}  // namespace showroom
