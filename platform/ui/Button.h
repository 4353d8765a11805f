#pragma once
// A push button. A click (a pointer going down and coming up on the button, without turning
// into a scroll drag) sets the event system's selected object to the button, then raises
// onClick. Screens that route many buttons through one operation read the pressed button's
// name from EventSystem::current()->currentSelectedGameObject().
#include "platform/ui/Selectable.h"

namespace cc {

class Button : public Selectable {
 public:
  UiEvent<> onClick;
  // The main button of its panel: Enter (Space, the pad's south button) presses it while it is
  // shown and no text input has the keyboard; of several shown, the one drawn on top.
  bool isDefault = false;

  Button() = default;
  Button(const Button&) = default;

  // Clicks the button from code as a tap on it would (selected object, then onClick); does
  // nothing and returns false while it is hidden, switched off, under a switched-off canvas
  // or not interactable.
  bool press();

 private:
  void click() override;
};

}  // namespace cc
