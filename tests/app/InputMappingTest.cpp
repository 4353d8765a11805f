// The window's mapping from SDL events to the game's input: keys, gamepad buttons and sticks,
// the mouse and fingers on the UI, and what losing the focus lets go of.
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/Input.h"
#include "platform/core/Engine.h"
#include "platform/drive/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiFactory.h"

namespace {

using cc::InputState;

// Builds a key event carrying only its type and key symbol, without a scancode, modifiers or
// repeat count.
SDL_Event key(bool down, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  return e;
}
SDL_Event padButton(bool down, SDL_GameControllerButton b) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = static_cast<Uint8>(b);
  return e;
}
// The value is SDL's raw signed 16-bit reading, not a fraction: 32767 is a full push one way,
// -32767 the other.
SDL_Event padAxis(SDL_GameControllerAxis a, Sint16 v) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(a);
  e.caxis.value = v;
  return e;
}
// Builds a motion event or, for other types, a left-button event. Motion reports 5 to the right in
// xrel whatever x is, and the drag check below relies on that number. Pass SDL_TOUCH_MOUSEID as
// which for the mouse event SDL makes out of a finger.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = 5;
    e.motion.which = which;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
  }
  return e;
}
// Here x and y are fractions of the window, as SDL reports fingers, while mouse() takes pixels. A
// caller divides a screen point by the 1920 x 1080 that send() passes, so x = 960 becomes 0.5.
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.fingerId = id;
  return e;
}

// The input state is shared by the whole process, so it is cleared before and after each test; a
// key left held by one test would otherwise show up in the next.
class InputMapping : public ::testing::Test {
 protected:
  void SetUp() override { InputState::current().clear(); }
  void TearDown() override { InputState::current().clear(); }
  void send(const SDL_Event& e) { input.handle(e, 1920.0f, 1080.0f); }
  app::Input input;
};

TEST_F(InputMapping, KeysAreHeldFromDownToUp) {
  cc::Engine engine;
  const struct {
    SDL_Keycode sym;
    cc::Key key;
  } cases[] = {{SDLK_w, cc::Key::W},
               {SDLK_a, cc::Key::A},
               {SDLK_s, cc::Key::S},
               {SDLK_d, cc::Key::D},
               {SDLK_UP, cc::Key::Up},
               {SDLK_DOWN, cc::Key::Down},
               {SDLK_LEFT, cc::Key::Left},
               {SDLK_RIGHT, cc::Key::Right},
               {SDLK_f, cc::Key::F},
               {SDLK_h, cc::Key::H},
               {SDLK_c, cc::Key::C},
               {SDLK_p, cc::Key::P},
               {SDLK_m, cc::Key::M},
               {SDLK_r, cc::Key::R},
               {SDLK_ESCAPE, cc::Key::Escape},
               {SDLK_SPACE, cc::Key::Space},
               {SDLK_LSHIFT, cc::Key::LeftShift}};
  for (const auto& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.sym));
    // Start from another device, so that finding Keyboard afterwards proves the key press made the
    // switch.
    InputState::current().used(cc::InputDevice::Touch);
    send(key(true, c.sym));
    EXPECT_TRUE(InputState::current().held(c.key));
    EXPECT_EQ(InputState::current().lastDevice(), cc::InputDevice::Keyboard);
    send(key(false, c.sym));
    // Let go in the same frame as the press: the frame still sees the tap, the next does not.
    EXPECT_TRUE(InputState::current().held(c.key));
    // Two frames pass before the check: one that still sees the tap and one that no longer does.
    engine.frame(1.0f / 60);
    engine.frame(1.0f / 60);
    EXPECT_FALSE(InputState::current().held(c.key));
  }
  send(key(true, SDLK_q));  // a key the game does not use changes nothing
  // Every key pressed in the loop above has been let go, so a key found held here could only come
  // from the unmapped one.
  for (int k = 0; k < static_cast<int>(cc::Key::Count); ++k)
    EXPECT_FALSE(InputState::current().held(static_cast<cc::Key>(k)));
}

TEST_F(InputMapping, GamepadButtonsAndSticks) {
  cc::Engine engine;
  const struct {
    SDL_GameControllerButton sdl;
    cc::PadButton button;
  } buttons[] = {
      {SDL_CONTROLLER_BUTTON_A, cc::PadButton::South},     {SDL_CONTROLLER_BUTTON_B, cc::PadButton::East},
      {SDL_CONTROLLER_BUTTON_X, cc::PadButton::West},      {SDL_CONTROLLER_BUTTON_Y, cc::PadButton::North},
      {SDL_CONTROLLER_BUTTON_START, cc::PadButton::Start}, {SDL_CONTROLLER_BUTTON_BACK, cc::PadButton::Back}};
  for (const auto& c : buttons) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.sdl));
    InputState::current().used(cc::InputDevice::Keyboard);
    send(padButton(true, c.sdl));
    EXPECT_TRUE(InputState::current().held(c.button));
    EXPECT_EQ(InputState::current().lastDevice(), cc::InputDevice::Gamepad);
    engine.frame(1.0f / 60);  // held for a frame, then let go
    send(padButton(false, c.sdl));
    // No frame is needed after this release: the press has already lasted one, unlike the key taps
    // above, which stay held until a frame has seen them.
    EXPECT_FALSE(InputState::current().held(c.button));
  }
  // SDL's stick y grows downwards, so its sign is turned while x keeps its own: 32767 on the left
  // stick's y reads -1, and -32767 on the right one's reads 1. A trigger runs from 0 at rest to 1.
  const struct {
    SDL_GameControllerAxis sdl;
    Sint16 raw;
    cc::PadAxis axis;
    float value;  // as the game reads it: sticks up positive
  } axes[] = {{SDL_CONTROLLER_AXIS_LEFTX, -32767, cc::PadAxis::LeftX, -1.0f},
              {SDL_CONTROLLER_AXIS_LEFTY, 32767, cc::PadAxis::LeftY, -1.0f},
              {SDL_CONTROLLER_AXIS_RIGHTX, 32767, cc::PadAxis::RightX, 1.0f},
              {SDL_CONTROLLER_AXIS_RIGHTY, -32767, cc::PadAxis::RightY, 1.0f},
              {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, cc::PadAxis::TriggerRight, 1.0f},
              {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0, cc::PadAxis::TriggerLeft, 0.0f}};
  for (const auto& c : axes) {
    SCOPED_TRACE(SDL_GameControllerGetStringForAxis(c.sdl));
    send(padAxis(c.sdl, c.raw));
    // The tolerance leaves room for scaling by 32767 or by 32768, where a full push reads 0.99997.
    EXPECT_NEAR(InputState::current().axis(c.axis), c.value, 1e-3);
  }
  // A stick resting a little off centre is not a player picking up the pad.
  InputState::current().used(cc::InputDevice::Keyboard);
  // 3000 of 32767 is about 9% of a full push. Only the last device is checked, not what the axis
  // reads.
  send(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000));
  EXPECT_EQ(InputState::current().lastDevice(), cc::InputDevice::Keyboard);
}

TEST_F(InputMapping, TheMouseAndFingersPressTheUi) {
  cc::Engine engine;
  auto* events = engine.addSystem<cc::EventSystem>();
  cc::GameObject* canvas = cc::ui::canvas(engine, "Canvas");
  cc::Button* button = cc::ui::button(engine, "Go", canvas, {{0, 0}, {0, 0}, {100, 100}, {200, 100}, {0, 0}}, "Go");
  cc::Button* pedal = cc::ui::button(engine, "Gas", canvas, {{0, 0}, {0, 0}, {1000, 100}, {200, 100}, {0, 0}}, "Gas");
  int clicks = 0;
  button->onClick.addListener([&] { ++clicks; });
  engine.frame(1.0f / 60);
  // Aim at the centres of the rects on screen, read after a frame, instead of repeating the layout
  // numbers above.
  const glm::vec2 go = button->rectTransform()->screenRect().center();
  const glm::vec2 gas = pedal->rectTransform()->screenRect().center();
  (void)events;

  // A click on a button in a keyboard game is not a switch to the touch controls.
  InputState::current().used(cc::InputDevice::Keyboard);
  // Press and release both arrive before the frame runs, and must still make exactly one click.
  send(mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(go.x), static_cast<int>(go.y)));
  send(mouse(SDL_MOUSEBUTTONUP, static_cast<int>(go.x), static_cast<int>(go.y)));
  engine.frame(1.0f / 60);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(InputState::current().lastDevice(), cc::InputDevice::Keyboard);

  // SDL also reports a finger as a mouse; only the finger counts, or one tap would click twice.
  send(finger(SDL_FINGERDOWN, go.x / 1920.0f, go.y / 1080.0f, 7));
  // The mouse events are the finger's doubles, sent between and after its own as a real tap may
  // bring them. The count goes from 1 to 2; a 3 would mean the double had clicked as well.
  send(mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(go.x), static_cast<int>(go.y), SDL_TOUCH_MOUSEID));
  send(finger(SDL_FINGERUP, go.x / 1920.0f, go.y / 1080.0f, 7));
  send(mouse(SDL_MOUSEBUTTONUP, static_cast<int>(go.x), static_cast<int>(go.y), SDL_TOUCH_MOUSEID));
  engine.frame(1.0f / 60);
  EXPECT_EQ(clicks, 2);

  // Two fingers hold two controls; a held mouse drag is a look-around drag.
  send(finger(SDL_FINGERDOWN, gas.x / 1920.0f, gas.y / 1080.0f, 1));
  // The pedal is read after a frame each time: pressed while the finger stays down, released once
  // it has lifted.
  engine.frame(1.0f / 60);
  EXPECT_TRUE(pedal->isPressed());
  send(finger(SDL_FINGERUP, gas.x / 1920.0f, gas.y / 1080.0f, 1));
  engine.frame(1.0f / 60);
  EXPECT_FALSE(pedal->isPressed());
  send(mouse(SDL_MOUSEBUTTONDOWN, 900, 900));
  send(mouse(SDL_MOUSEMOTION, 905, 900));
  // Read straight after the motion, with no frame between. The 5 is the event's xrel, which here
  // equals the move from 900 to 905.
  EXPECT_EQ(InputState::current().pointerDrag().x, 5.0f);
}

// Holds one input of each kind, a key, a pad button and an axis, and runs no frame at all. The
// focus event alone must clear them, even the key pressed within this same frame, which an
// ordinary release would leave held until a frame had seen it.
TEST_F(InputMapping, LosingTheFocusLetsGoOfEverything) {
  send(key(true, SDLK_w));
  send(padButton(true, SDL_CONTROLLER_BUTTON_START));
  send(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  send(lost);
  EXPECT_FALSE(InputState::current().held(cc::Key::W));
  EXPECT_FALSE(InputState::current().held(cc::PadButton::Start));
  EXPECT_EQ(InputState::current().axis(cc::PadAxis::TriggerRight), 0.0f);
  // The pad events were sent after the key, so Gamepad was the last device before the focus went,
  // and clearing what is held must not reset it.
  EXPECT_EQ(InputState::current().lastDevice(), cc::InputDevice::Gamepad);  // the hints stay as they were
}

}  // namespace
