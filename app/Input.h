#pragma once
// Turns the window's SDL events into the game's input: presses and drags for the UI's event
// system (the mouse acts as a finger), keys and gamepads for the driving kit's input state,
// text for the focused text field. Gamepads can be plugged in and out while playing. Posted
// events (an input script, the self-playing driver) are turned into SDL events and come through
// here too (InputPump), so there is one mapping for every source.
#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace app {

class Input {
 public:
  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Width and height of the window in points: touch positions arrive as fractions of it.
  void handle(const SDL_Event& e, float windowWidth, float windowHeight);
  void focusLost();  // nothing stays held while the window is in the background

 private:
  std::map<int, _SDL_GameController*> pads_;  // by joystick instance id
  bool mouseHeld_ = false;
};

}  // namespace app
