#pragma once
// The base of the controls a press acts on (Button, Toggle, Slider, InputField).
//
// The event system hands a press to the nearest enabled Selectable at or above the graphic it
// lands on. A control that is not interactable swallows the press and does nothing; one that
// is hidden or switched off is not there at all. While a pointer that went down on the control
// stays down, the control is pressed (isPressed): on-screen pedals read this every frame.
// onPointerDown and onPointerUp fire when that starts and ends.
#include "platform/core/Object.h"
#include "platform/render/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiEvent.h"

#include <glm/glm.hpp>

namespace cc {

class Image;

class Selectable : public UiBehaviour {
 public:
  enum class State { Normal, Pressed, Disabled };

  // Tints multiplied into the target graphic's colour for each state.
  struct ColorBlock {
    Color normal = cc::colors::white;
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  };

  Ref<Graphic> targetGraphic;  // empty: the graphic on the same object
  ColorBlock colors;
  // A pedal: held by whichever finger is on it, as long as it is there. A thumb that went down
  // on one slides onto the next and holds that one instead, and a finger still down when the
  // control is shown again (the game resumed) holds it without being lifted first. A pedal's
  // press never makes a click once the finger has moved off it.
  bool holdsWhileOver = false;
  UiEvent<> onPointerDown;
  UiEvent<> onPointerUp;

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);  // off also ends a press in progress (no click follows)
  bool isPressed() const { return pressCount_ > 0; }
  State state() const;
  Color tint() const;
  Graphic* target() const;  // targetGraphic, else the graphic on this object
  Image* image() const;     // target() as an image, if it is one
  // Active and enabled, and no canvas above it switched off: the player can see it.
  bool isShown() const;

  void onEnable() override;
  void onDisable() override;

 protected:
  Selectable() : UiBehaviour(kSelectable) {}
  Selectable(const Selectable& other);

 private:
  friend class EventSystem;
  friend class UiTree;
  // The event system's side: a pointer went down on the control, moved while held down, or
  // the press made a click; holdBegin/holdEnd count the pointers holding it.
  virtual void pointerDown(glm::vec2 /*screenPoint*/) {}
  virtual void pointerDrag(glm::vec2 /*screenPoint*/) {}
  virtual void click() {}
  virtual bool takesDrag() const { return false; }  // drags move the control, not a scroll view
  void holdBegin();
  void holdEnd();
  void applyTint();

  bool interactable_ = true;
  int pressCount_ = 0;  // pointers holding the control down
};

}  // namespace cc
