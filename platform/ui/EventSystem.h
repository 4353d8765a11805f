#pragma once
// Pointer, touch and key input for the UI, delivered at the frame's input step (Engine.h).
//
// The window (or a test, or the self-playing autopilot) queues what happened; processInput
// delivers it in order. Points are screen pixels from the top-left. The mouse is pointer
// kMouse; each finger of a touch screen has its own id, and each pointer is followed on its
// own, so two fingers can hold two pedals.
//
// A press goes to the topmost graphic under the point that takes presses (UiTree), then to the
// nearest enabled control at or above it:
//   - no control: the selection is cleared (a focused text input ends its edit);
//   - a control that is not interactable: nothing happens, and nothing beneath it is pressed;
//   - otherwise the control becomes the selected object and is held down; a slider takes its
//     value from the point, a text input takes the focus.
// Coming up over the same control makes a click: the selected object is set to the control
// again, then its listeners run. A finger that went down on a pedal holds the pedal it is on at
// each input step instead (Selectable::holdsWhileOver). Moving a held pointer more than dragThreshold inside a scroll
// view scrolls it and the press no longer clicks; moving a held slider drags its value.
//
// Game code finds the event system of the running engine through EventSystem::current(); the
// application adds one (engine.addSystem<EventSystem>()).
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiTree.h"

namespace cc {

// Enter and Space with no text input focused press the shown default button (Button::isDefault);
// Space is otherwise typed, as text.
enum class UiKey { Backspace, Delete, Left, Right, Home, End, Enter, Escape, Space };

class EventSystem : public EngineSystem {
 public:
  static constexpr int kMouse = -1;
  float dragThreshold = 10.0f;  // pixels a held pointer moves before it is a drag

  static EventSystem* current();  // the running engine's, or nullptr if it has none

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void setSelectedGameObject(GameObject* go);  // a focused input that loses the selection ends its edit

  // Pointer input, queued for the next input step.
  void pointerDown(glm::vec2 screenPoint, int pointerId = kMouse);
  void pointerMove(glm::vec2 screenPoint, int pointerId = kMouse);
  void pointerUp(glm::vec2 screenPoint, int pointerId = kMouse);
  void pointerCancel(int pointerId = kMouse);               // the pointer went away: no click
  void tap(glm::vec2 screenPoint, int pointerId = kMouse);  // down and up at one point
  // Taps the middle of the object's rectangle, as a player would; false if it has none.
  bool tapOn(const GameObject& target, int pointerId = kMouse);

  // Keyboard for the focused text input, queued likewise.
  void textInput(std::string_view utf8);
  void keyDown(UiKey key);
  InputField* focusedInputField() const { return focused_.get(); }

  // The object of the topmost graphic that takes presses at the point, or nullptr; the UI as it
  // is now.
  GameObject* raycast(glm::vec2 screenPoint);
  bool isPointerDown(int pointerId = kMouse) const;

  void processInput() override;
  void sceneLoaded() override;  // the old scene's presses and queued input are dropped

 private:
  friend class InputField;

  struct Event {
    enum Kind { Down, Move, Up, Cancel, Text, Key } kind;
    int pointer = kMouse;
    glm::vec2 point{0.0f};
    std::string text;
    UiKey key = UiKey::Enter;
  };
  struct Pointer {
    int id = kMouse;
    glm::vec2 downAt{0.0f}, last{0.0f};
    Ref<Selectable> pressed;
    Ref<ScrollRect> scroll;
    bool dragging = false;
    bool clickable = true;
    bool slides = false;  // went down on a pedal: holds the pedal under it (Selectable::holdsWhileOver)
  };

  void handle(const Event& e);
  void down(int id, glm::vec2 p);
  void move(int id, glm::vec2 p);
  void up(int id, glm::vec2 p);
  void cancel(int id);
  void holdPedalUnder(Pointer& pt);
  void key(UiKey k);
  void pressDefaultButton();
  GameObject* hit(glm::vec2 p);  // against the list of this input step, rebuilt when stale
  Pointer* find(int id);

  std::vector<Event> queue_;
  std::vector<Pointer> pointers_;  // pointers that are down
  std::vector<UiElement> elements_;
  bool stale_ = true;
  Ref<GameObject> selected_;
  Ref<InputField> focused_;
};

}  // namespace cc
