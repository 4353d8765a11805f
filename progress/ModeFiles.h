#pragma once
// Which progress file belongs to which game mode.
#include <optional>
#include <string_view>

#include "state/Keys.h"

// The base name of a mode's progress file ("simple" for "PizzaDelivery", "parking" for
// "Ramps"); none for any other mode, which has no file of its own.
inline std::optional<std::string_view> progressFileOf(std::string_view mode) {
  if (mode == modes::PizzaDelivery) return progressFiles::simple;
  if (mode == modes::Ramps) return progressFiles::parking;
  return std::nullopt;
}
