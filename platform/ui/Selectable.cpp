/*
 * Keeps a control's press count and interactable flag, and derives its state and tint from them.
 * The event system calls holdBegin and holdEnd for each pointer; both refresh the tint before
 * raising an event, so listeners see the new look. Enabling applies the current tint, and
 * disabling resets it to white.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace cc {

// pressCount_ is left out, so a copy made during a press starts unpressed.
Selectable::Selectable(const Selectable& other)
    : UiBehaviour(other),
      targetGraphic(other.targetGraphic),
      colors(other.colors),
      onPointerDown(other.onPointerDown),
      onPointerUp(other.onPointerUp),
      interactable_(other.interactable_) {}

void Selectable::setInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  // The flag is already off, so isPressed ends through holdEnd with the disabled tint showing, and
  // onPointerUp fires once however many pointers were down.
  if (!on)
    while (pressCount_ > 0) holdEnd();
  applyTint();
}

Selectable::State Selectable::state() const {
  if (!interactable_) return State::Disabled;
  return isPressed() ? State::Pressed : State::Normal;
}

Color Selectable::tint() const {
  switch (state()) {
    case State::Disabled: return colors.disabled;
    case State::Pressed: return colors.pressed;
    case State::Normal: break;
  }
  return colors.normal;
}

Graphic* Selectable::target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject().getComponent<Graphic>();
}

Image* Selectable::image() const { return dynamic_cast<Image*>(target()); }

bool Selectable::isShown() const {
  if (!isActiveAndEnabled()) return false;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (const Canvas* c = t->gameObject().getComponent<Canvas>(); c && !c->enabled()) return false;
  return true;
}

void Selectable::onEnable() { applyTint(); }

void Selectable::onDisable() {
  pressCount_ = 0;
  if (Graphic* g = target()) g->tint_ = cc::colors::white;
}

void Selectable::holdBegin() {
  ++pressCount_;
  applyTint();
  if (pressCount_ == 1) onPointerDown.invoke();
}

void Selectable::holdEnd() {
  // setInteractable or onDisable may have emptied the count already; a release arriving later must
  // not take it below zero.
  if (pressCount_ == 0) return;
  --pressCount_;
  applyTint();
  if (pressCount_ == 0) onPointerUp.invoke();
}

void Selectable::applyTint() {
  if (Graphic* g = target()) g->tint_ = tint();
}

}  // namespace cc
