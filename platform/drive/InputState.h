#pragma once
// The player's raw input as the driving kit reads it: keys held, gamepad sticks, triggers and
// buttons. The window feeds it from its events (frame step 4); tests and headless runs set it
// directly. One shared state, reset by the window when it loses focus. Readers that act on a
// press (not a hold) keep a PressEdge.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>

namespace cc {

enum class Key : std::uint8_t { Up, Down, Left, Right, W, A, S, D, F, H, C, P, M, R, Escape, Space, LeftShift, Count };
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
enum class PadButton : std::uint8_t { South, East, West, North, Back, Start, LeftShoulder, RightShoulder, Count };
// The kind of device a player last used: the screen's hints follow it.
enum class InputDevice : std::uint8_t { Keyboard = 1, Touch = 2, Gamepad = 3 };

class InputState {
 public:
  struct Held {
    bool down = false;
    std::uint64_t since = 0;         // frame count when it went down
    std::uint64_t releaseAfter = 0;  // let go already, but held until this frame (0: not let go)
  };

  static InputState& current();  // the one the game reads

  void setKey(Key k, bool held);  // a key went down or up
  bool held(Key k) const;         // held now
  void setButton(PadButton b, bool held);
  bool held(PadButton b) const;
  void setAxis(PadAxis a, float v);  // sticks -1..1 (y up positive), triggers 0..1
  float axis(PadAxis a) const;       // with a small dead zone on the sticks
  // A drag over the scene (not over a control), in pixels, right and down positive; what is
  // added during a frame reads back in that frame only.
  void addPointerDrag(float dx, float dy);
  glm::vec2 pointerDrag() const;
  void clear();  // nothing held (focus lost, a new test)
  // The device the player touched last; the session's chosen one until anything is used.
  InputDevice lastDevice() const { return lastDevice_; }
  void used(InputDevice d) { lastDevice_ = d; }

 private:
  std::array<Held, static_cast<int>(Key::Count)> keys_{};
  std::array<Held, static_cast<int>(PadButton::Count)> buttons_{};
  std::array<float, static_cast<int>(PadAxis::Count)> axes_{};
  glm::vec2 drag_{0.0f};
  std::uint64_t dragFrame_ = ~std::uint64_t{0};
  InputDevice lastDevice_ = InputDevice::Touch;
};

// A press as one reader sees it: true the first time it finds the key down after finding it up.
// Each reader keeps its own, so it does not matter when in the frame the key went down.
class PressEdge {
 public:
  bool operator()(bool down) {
    const bool pressed = down && !wasDown_;
    wasDown_ = down;
    return pressed;
  }

 private:
  bool wasDown_ = false;
};

}  // namespace cc
