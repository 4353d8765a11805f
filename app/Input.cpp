/*
 * Sorts SDL events by type and passes them to two receivers: the InputState for the driving and
 * the EventSystem for the UI. The lookup helpers turn SDL codes into the game's own and return
 * false for codes the game has no use for. Some keys and the pad's south button reach both
 * receivers. There may be no EventSystem, so it is tested before use, while the InputState still
 * gets its part. mouseHeld_ carries the mouse's press from one event to the next, and pads_ owns
 * the opened controllers.
 */
#include "app/Input.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/drive/InputState.h"
#include "platform/ui/EventSystem.h"

namespace app {
namespace {

// Matches the keycode, which follows the user's keyboard layout, not the key's place. On false,
// out is left unset, so callers must test the result before reading it.
bool keyFor(SDL_Keycode k, cc::Key& out) {
  switch (k) {
    case SDLK_UP: out = cc::Key::Up; return true;
    case SDLK_DOWN: out = cc::Key::Down; return true;
    case SDLK_LEFT: out = cc::Key::Left; return true;
    case SDLK_RIGHT: out = cc::Key::Right; return true;
    case SDLK_w: out = cc::Key::W; return true;
    case SDLK_a: out = cc::Key::A; return true;
    case SDLK_s: out = cc::Key::S; return true;
    case SDLK_d: out = cc::Key::D; return true;
    case SDLK_f: out = cc::Key::F; return true;
    case SDLK_h: out = cc::Key::H; return true;
    case SDLK_c: out = cc::Key::C; return true;
    case SDLK_p: out = cc::Key::P; return true;
    case SDLK_m: out = cc::Key::M; return true;
    case SDLK_r: out = cc::Key::R; return true;
    case SDLK_ESCAPE: out = cc::Key::Escape; return true;
    case SDLK_SPACE: out = cc::Key::Space; return true;
    case SDLK_LSHIFT: out = cc::Key::LeftShift; return true;
    default: return false;
  }
}

// Left, Right, Escape and Space are in this table and in keyFor's, so one press of them goes to
// both the driving and the UI.
bool uiKeyFor(SDL_Keycode k, cc::UiKey& out) {
  switch (k) {
    case SDLK_BACKSPACE: out = cc::UiKey::Backspace; return true;
    case SDLK_DELETE: out = cc::UiKey::Delete; return true;
    case SDLK_LEFT: out = cc::UiKey::Left; return true;
    case SDLK_RIGHT: out = cc::UiKey::Right; return true;
    case SDLK_HOME: out = cc::UiKey::Home; return true;
    case SDLK_END: out = cc::UiKey::End; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: out = cc::UiKey::Enter; return true;
    case SDLK_ESCAPE: out = cc::UiKey::Escape; return true;
    case SDLK_SPACE: out = cc::UiKey::Space; return true;
    default: return false;
  }
}

// SDL names the face buttons by letter, the game by place: A is South, B is East. Buttons without
// a case, such as the D-pad's, give false and are dropped.
bool padButtonFor(Uint8 b, cc::PadButton& out) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: out = cc::PadButton::South; return true;
    case SDL_CONTROLLER_BUTTON_B: out = cc::PadButton::East; return true;
    case SDL_CONTROLLER_BUTTON_X: out = cc::PadButton::West; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = cc::PadButton::North; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = cc::PadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: out = cc::PadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = cc::PadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = cc::PadButton::RightShoulder; return true;
    default: return false;
  }
}

// Scales to about -1 to 1: 16384 gives 0.5, and the lowest raw value, -32768, lands just past -1.
// SDL counts a stick pushed down as positive, so the Y axes are passed with invert set to make up
// positive.
float axisValue(Sint16 raw, bool invert) {
  const float v = static_cast<float>(raw) / 32767.0f;
  return invert ? -v : v;
}

}  // namespace

Input::Input() = default;

// The controllers must be closed while SDL's controller subsystem is still up, so this object has
// to go before SDL is shut down.
Input::~Input() {
  for (auto& [_, pad] : pads_) SDL_GameControllerClose(pad);
}

// A key let go while another window has the focus sends no release here, so without the clear it
// could stay held. A mouse press in progress is cancelled, not released, so the UI can tell it
// from a finished click.
void Input::focusLost() {
  cc::InputState::current().clear();
  if (auto* es = cc::EventSystem::current(); es && mouseHeld_) es->pointerCancel();
  mouseHeld_ = false;
}

void Input::handle(const SDL_Event& e, float windowWidth, float windowHeight) {
  cc::InputState& in = cc::InputState::current();
  cc::EventSystem* ui = cc::EventSystem::current();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also make mouse events out of touches. They are skipped because the finger cases
      // below already deliver the same press.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseHeld_ = true;
      if (ui) ui->pointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseHeld_ = false;
      if (ui) ui->pointerUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      if (ui) ui->pointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      // Only a held mouse adds to the drag; a plain move goes to the UI alone.
      if (mouseHeld_) in.addPointerDrag(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      if (!ui) break;
      const glm::vec2 p{e.tfinger.x * windowWidth, e.tfinger.y * windowHeight};
      // Keeps the low 31 bits, so the id fits an int and is never negative.
      const int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
      // A press on the touch controls themselves makes the hints theirs (DrivingControls), not
      // a tap on whatever button.
      if (e.type == SDL_FINGERDOWN) ui->pointerDown(p, id);
      if (e.type == SDL_FINGERUP) ui->pointerUp(p, id);
      if (e.type == SDL_FINGERMOTION) ui->pointerMove(p, id);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      cc::Key k;
      if (keyFor(e.key.keysym.sym, k)) {
        in.setKey(k, down);
        if (down) in.used(cc::InputDevice::Keyboard);
      }
      cc::UiKey uk;
      // SDL repeats the key-down while a key is held, and repeats are not filtered, so a held
      // Backspace reaches the text field again and again.
      if (down && ui && uiKeyFor(e.key.keysym.sym, uk)) ui->keyDown(uk);
      break;
    }
    case SDL_TEXTINPUT:
      if (ui) ui->textInput(e.text.text);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // In this event, which is a device index; in the removal event it is the instance id. The
      // map is keyed by instance id so that the removal can find its pad.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
        // The InputState is shared by all devices, so this is not limited to the pad that was
        // pulled out.
        in.clear();
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      cc::PadButton b;
      if (padButtonFor(e.cbutton.button, b)) {
        in.setButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
        in.used(cc::InputDevice::Gamepad);
        // The pad's south button is its Enter: it presses a panel's main button.
        if (b == cc::PadButton::South && e.type == SDL_CONTROLLERBUTTONDOWN && ui) ui->keyDown(cc::UiKey::Enter);
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      // 16000 is a little under half of the full 32767. A smaller move still sets its axis below
      // but does not make the pad the device in use.
      if (std::abs(e.caxis.value) > 16000) in.used(cc::InputDevice::Gamepad);  // a real push, not drift
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: in.setAxis(cc::PadAxis::LeftX, axisValue(e.caxis.value, false)); break;
        case SDL_CONTROLLER_AXIS_LEFTY: in.setAxis(cc::PadAxis::LeftY, axisValue(e.caxis.value, true)); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: in.setAxis(cc::PadAxis::RightX, axisValue(e.caxis.value, false)); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: in.setAxis(cc::PadAxis::RightY, axisValue(e.caxis.value, true)); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
          in.setAxis(cc::PadAxis::TriggerLeft, axisValue(e.caxis.value, false));
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          in.setAxis(cc::PadAxis::TriggerRight, axisValue(e.caxis.value, false));
          break;
        default: break;
      }
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusLost();
      break;
    default: break;
  }
}

}  // namespace app
