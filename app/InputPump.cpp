/*
 * Sends posted input down the same path as real input. Each frame processInput lets the script
 * post what is due, takes the queued events, and has translate turn them into SDL events for
 * Input::handle. frame_ counts the calls from 0 and is the script's clock, so processInput must
 * run once a frame. mouse_ keeps the last posted mouse point between events.
 */
#include "app/InputPump.h"

#include <SDL.h>

#include <cmath>

#include "platform/app/Application.h"
#include "platform/app/ContentJson.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ShownControls.h"

namespace app {

namespace {

using Type = cc::InputEvent::Type;

// No SDL_TEXTINPUT is made, so a posted letter key can drive the game but types nothing into a
// text field.
SDL_Event keyEvent(bool down, const std::string& name) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = SDL_GetKeyFromName(name.c_str());
  e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
  return e;
}

SDL_Event padButton(bool down, const std::string& name) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = static_cast<Uint8>(SDL_GameControllerGetButtonFromString(name.c_str()));
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

SDL_Event padAxis(const std::string& name, float value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(SDL_GameControllerGetAxisFromString(name.c_str()));
  // 0.5 becomes 16384 and -1 becomes -32767, which Input scales back to about the same values. The
  // sign is SDL's: -1 on a Y axis is up.
  e.caxis.value = static_cast<Sint16>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
  return e;
}

}  // namespace

std::vector<SDL_Event> InputPump::translate(const cc::InputEvent& ev, std::string& error) {
  const glm::vec2 screen = cc::Canvas::screenSize();
  auto pointer = [&](Type type, glm::vec2 p, int id) {
    SDL_Event e{};
    if (id >= 0) {
      e.type = type == Type::PointerDown ? SDL_FINGERDOWN : type == Type::PointerUp ? SDL_FINGERUP : SDL_FINGERMOTION;
      e.tfinger.fingerId = id;
      // Touches travel as fractions of the screen: x 320 on a width of 1280 is sent as 0.25, and
      // handle, given the same size, turns it back into 320.
      e.tfinger.x = p.x / screen.x;
      e.tfinger.y = p.y / screen.y;
      e.tfinger.pressure = type == Type::PointerUp ? 0.0f : 1.0f;
      return e;
    }
    const glm::ivec2 at(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    if (type == Type::PointerMove) {
      e.type = SDL_MOUSEMOTION;
      e.motion.x = at.x;
      e.motion.y = at.y;
      // Both ends are rounded before subtracting, so the steps add up to the whole move: from 10.4
      // to 12.6 is 13 - 10 = 3.
      e.motion.xrel = at.x - static_cast<int>(std::lround(mouse_.x));
      e.motion.yrel = at.y - static_cast<int>(std::lround(mouse_.y));
    } else {
      e.type = type == Type::PointerDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == Type::PointerDown ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = at.x;
      e.button.y = at.y;
    }
    mouse_ = p;
    return e;
  };
  switch (ev.type) {
    case Type::KeyDown:
    case Type::KeyUp: return {keyEvent(ev.type == Type::KeyDown, ev.name)};
    case Type::PadDown:
    case Type::PadUp: return {padButton(ev.type == Type::PadDown, ev.name)};
    case Type::PadAxis: return {padAxis(ev.name, ev.value)};
    case Type::PointerDown:
    case Type::PointerUp:
    case Type::PointerMove: return {pointer(ev.type, ev.point, ev.pointer)};
    case Type::Tap: {
      const std::vector<cc::ShownButton> shown = cc::shownButtons();
      const cc::ShownButton* b = cc::findShownButton(shown, ev.name);
      if (!b) {
        error = "no shown, pressable button is labelled \"" + cc::excerpt(ev.name) + "\"; the buttons shown are:";
        bool any = false;
        for (const cc::ShownButton& s : shown) {
          if (s.text.empty()) continue;
          error += (any ? ", \"" : " \"") + s.text + "\"" + (s.interactable ? "" : " (not pressable)");
          any = true;
        }
        if (!any) error += " none with a label";
        return {};
      }
      const glm::vec2 c = b->rect.center();
      // A braced list is evaluated left to right, so the press comes before the release.
      return {pointer(Type::PointerDown, c, ev.pointer), pointer(Type::PointerUp, c, ev.pointer)};
    }
  }
  return {};
}

void InputPump::processInput() {
  if (script_) script_->postDue(frame_);
  const glm::vec2 screen = cc::Canvas::screenSize();
  for (const cc::InputEvent& ev : cc::InputEvents::take()) {
    std::string why;
    const std::vector<SDL_Event> events = translate(ev, why);
    // Only the first failure is kept and asks the application to quit; the frame's other events
    // are still handled. A logic_error on the way is swallowed, and the reason stays in error_.
    if (!why.empty() && error_.empty()) {
      error_ = "input at frame " + std::to_string(frame_) + ": " + why;
      try {
        cc::Application::current().quit();
      } catch (const std::logic_error&) {
      }
    }
    for (const SDL_Event& e : events) input_.handle(e, screen.x, screen.y);
  }
  ++frame_;
}

}  // namespace app
