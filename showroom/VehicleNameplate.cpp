/*
 * Copies the current vehicle's name into the label, leaving the old text when the index is out of
 * range.
 */
#include "showroom/VehicleNameplate.h"

void VehicleNameplate::onLateUpdate() {
  if (!showroom || !label) return;
  const int i = showroom->index;
  if (i >= 0 && static_cast<std::size_t>(i) < names.size()) label->text = names[static_cast<std::size_t>(i)];
}
