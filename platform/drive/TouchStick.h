#pragma once
// The on-screen stick of the on-foot controls: while a finger holds it, the finger's offset from
// the stick's centre (up to half the stick's size) is the rider's move; let go, it is zero. It
// writes OnFootInput::touchStick as the finger moves, which the input adds to the keys and the
// gamepad.
#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/drive/CharacterComponents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace cc {

class TouchStick : public Selectable {
 public:
  Ref<OnFootInput> input;
  // Optional, instead of input: the stick moves the OnFootInput of this object's active child.
  // The character in use is shown after the screen is laid out (the player may have chosen any
  // of them), so it is looked up as the stick is used.
  Ref<GameObject> riders;
  Ref<RectTransform> knob;  // optional: a child moved with the finger, so the stick shows its state

  TouchStick() = default;
  TouchStick(const TouchStick&) = default;

  glm::vec2 value() const { return value_; }  // x right, y up, length at most 1
  void onCreate() override;                   // lets go with the finger
  void onUpdate() override;                   // keeps the input in step (zero once let go)
  void onDisable() override;                  // hidden with the on-foot controls: the rider stops

 private:
  void pointerDown(glm::vec2 screenPoint) override { follow(screenPoint); }
  void pointerDrag(glm::vec2 screenPoint) override { follow(screenPoint); }
  bool takesDrag() const override { return true; }
  void follow(glm::vec2 screenPoint);
  void hand();  // gives the value to the input at once, before this frame's updates read it
  OnFootInput* target() const;

  glm::vec2 value_{0.0f};
  Ref<OnFootInput> handedTo_;  // the input the value last went to, let go when the rider changes
};

}  // namespace cc
