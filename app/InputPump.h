#pragma once
// Hands posted input (InputEvents: an input script's events, the self-playing driver's keys and
// taps) to the window's own event mapping, as SDL events, at the start of each frame's input
// step: added before the UI's event system, so the UI sees a posted press in the same frame.
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/Input.h"
#include "app/InputScript.h"
#include "platform/core/EngineSystem.h"
#include "platform/drive/InputEvents.h"

union SDL_Event;

namespace app {

class InputPump : public cc::EngineSystem {
 public:
  explicit InputPump(Input& input) : input_(input) {}

  void play(InputScript script) { script_ = std::move(script); }  // from the run's first frame
  void processInput() override;

  // A tap that found no button stops the run: the reason, naming the buttons that were shown.
  const std::string& error() const { return error_; }

  // The SDL events a posted event stands for (a tap is a press and a release). Empty, with
  // the reason in error, when a tap's button is not on the screen.
  std::vector<SDL_Event> translate(const cc::InputEvent& e, std::string& error);

 private:
  Input& input_;
  std::optional<InputScript> script_;
  long long frame_ = 0;
  glm::vec2 mouse_{0.0f};  // where the posted mouse is, for the motion's relative move
  std::string error_;
};

}  // namespace app
