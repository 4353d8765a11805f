/*
 * Raises a button's click listeners, from a pointer click or from code; press() also refuses an
 * unusable button and selects it first.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"

namespace cc {

bool Button::press() {
  if (!isShown() || !interactable()) return false;
  if (EventSystem* es = EventSystem::current()) es->setSelectedGameObject(&gameObject());
  onClick.invoke();
  return true;
}

void Button::click() { onClick.invoke(); }

}  // namespace cc
