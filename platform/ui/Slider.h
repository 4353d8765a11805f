#pragma once
// A value between minValue and maxValue, set by code or by pressing and dragging along the
// slider. The value is always held inside the range (rounded to whole numbers when asked);
// onValueChanged fires with the new value whenever it changes, whoever changed it, except
// through setValueWithoutNotify. fillRect and handleRect, when set, are moved to show it.
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace cc {

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  Slider() = default;
  Slider(const Slider&) = default;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return whole_; }
  void setMinValue(float v);  // the value is brought into the new range (and notified)
  void setMaxValue(float v);
  void setWholeNumbers(bool on);

  float value() const { return value_; }
  void setValue(float v);  // NaN is ignored
  void setValueWithoutNotify(float v);
  float normalizedValue() const;  // 0 at minValue, 1 at maxValue
  void setNormalizedValue(float t);

  void onEnable() override;

 private:
  void pointerDown(glm::vec2 screenPoint) override { setFromPointer(screenPoint); }
  void pointerDrag(glm::vec2 screenPoint) override { setFromPointer(screenPoint); }
  bool takesDrag() const override { return true; }
  void setFromPointer(glm::vec2 screenPoint);
  void set(float v, bool notify);
  void updateVisuals();

  float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
  bool whole_ = false;
};

}  // namespace cc
