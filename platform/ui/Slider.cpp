/*
 * Keeps a value inside its bounds and mirrors it in the anchors of the fill and handle. A press or
 * drag becomes a fraction of the slider's screen rectangle, which passes through
 * setNormalizedValue and setValue to set(), where the value is stored. The bound setters also go
 * through set(), to pull the current value into the new range.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace cc {

void Slider::setMinValue(float v) {
  if (std::isnan(v)) return;
  min_ = v;
  set(value_, true);
  // set() returns early when the value survives the new bound, yet its fraction still shifts: with
  // value 5 and max 10, raising min from 0 to 4 turns 0.5 into about 0.17.
  updateVisuals();
}

void Slider::setMaxValue(float v) {
  if (std::isnan(v)) return;
  max_ = v;
  set(value_, true);
  updateVisuals();
}

void Slider::setWholeNumbers(bool on) {
  whole_ = on;
  set(value_, true);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const {
  if (max_ == min_) return 0.0f;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
  if (std::isnan(t)) return;
  setValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::onEnable() {
  Selectable::onEnable();
  updateVisuals();
}

void Slider::set(float v, bool notify) {
  if (std::isnan(v)) return;
  // std::clamp needs ordered bounds, and min_ can exceed max_, for instance between two bound
  // setters.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  if (whole_) v = std::round(v);
  if (v == value_) return;
  value_ = v;
  // Runs before the event, so listeners find the fill and handle already moved.
  updateVisuals();
  if (notify) onValueChanged.invoke(value_);
}

void Slider::setFromPointer(glm::vec2 p) {
  const RectTransform* r = rectTransform();
  if (!r) return;
  const Rect area = r->screenRect();
  float t = 0.0f;
  switch (direction) {
    case Direction::LeftToRight: t = area.width() > 0 ? (p.x - area.min.x) / area.width() : 0.0f; break;
    case Direction::RightToLeft: t = area.width() > 0 ? (area.max.x - p.x) / area.width() : 0.0f; break;
    // Screen y grows downward, so the bottom edge is area.max.y: for y from 100 to 300, a press at
    // 150 gives 0.75.
    case Direction::BottomToTop: t = area.height() > 0 ? (area.max.y - p.y) / area.height() : 0.0f; break;
    case Direction::TopToBottom: t = area.height() > 0 ? (p.y - area.min.y) / area.height() : 0.0f; break;
  }
  setNormalizedValue(t);
}

void Slider::updateVisuals() {
  ++detail::uiChangeCount();
  const float t = normalizedValue();
  const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = horizontal ? 0 : 1;
  // Only the value's axis moves: across it the fill and the thumb keep the place they were given
  // (a track thinner than the slider, a thumb of its own size).
  if (RectTransform* fill = fillRect.get()) {
    // Reversed with t = 0.25, the fill spans 0.75 to 1.
    fill->anchorMin[axis] = reversed ? 1.0f - t : 0.0f;
    fill->anchorMax[axis] = reversed ? 1.0f : t;
  }
  if (RectTransform* handle = handleRect.get()) {
    const float at = reversed ? 1.0f - t : t;
    handle->anchorMin[axis] = at;
    handle->anchorMax[axis] = at;
  }
}

}  // namespace cc
