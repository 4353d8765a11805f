#pragma once
// Input that does not come from a device: a replayed input script, or the self-playing driver
// that plays as a person does. Each event names what a device would send (an SDL key name, a
// gamepad button or axis name, a point in window pixels). The application turns every posted
// event into the window's own event at the next input step and hands it to the same mapping the
// devices go through, so a posted key press and a real one cannot be told apart.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace cc {

struct InputEvent {
  enum class Type { KeyDown, KeyUp, PointerDown, PointerUp, PointerMove, PadDown, PadUp, PadAxis, Tap };
  Type type = Type::KeyDown;
  // KeyDown/KeyUp: an SDL key name ("Escape", "W", "Left"); PadDown/PadUp: a gamepad button
  // ("start", "a", "y"); PadAxis: an axis ("leftx", "righttrigger"); Tap: a button's label.
  std::string name;
  glm::vec2 point{0.0f};  // window pixels from the top-left (pointer events)
  int pointer = -1;       // -1 the mouse; 0 and above, a finger
  float value = 0.0f;     // PadAxis: -1..1 (sticks, y down as the pad reports it) or 0..1 (triggers)
};

class InputEvents {
 public:
  static void post(InputEvent e);         // delivered at the next input step, in posting order
  static std::vector<InputEvent> take();  // the posted events, oldest first; leaves none
  static void clear();
};

}  // namespace cc
