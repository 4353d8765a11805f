#pragma once
// An on/off switch: each click flips it. Its graphic (the check mark) is shown while it is on.
#include "platform/ui/Selectable.h"

namespace cc {

class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  Toggle() = default;
  Toggle(const Toggle&) = default;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);  // raises onValueChanged when it changes
  void setIsOnWithoutNotify(bool on);

  void onEnable() override;

 private:
  void click() override { setIsOn(!isOn_); }
  void showGraphic();

  bool isOn_ = true;
};

}  // namespace cc
