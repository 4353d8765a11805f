// The executable's side of the browser page (app/web/page.js is the other): opening links in a
// new tab, noting the first frame shown, and three read-only probes the page's tests use to find
// what is on the screen.
#include <emscripten.h>
#include <spawn.h>

#include <cerrno>
#include <iostream>

#include <string>
#include <vector>

#include "app/Platform.h"
#include "app/StateSnapshot.h"
#include "app/WindowSystem.h"
#include "levelplay/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/drive/CharacterComponents.h"
#include "platform/drive/DrivingControls.h"
#include "platform/drive/TouchStick.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTree.h"

namespace app::platform {

std::function<bool(std::string_view)> linkOpener() {
  return [](std::string_view url) {
    const std::string text(url);
    // noopener: the store page gets no handle on the game's tab (and window.open then
    // answers null whether or not a tab opened, so there is nothing to check).
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, text.c_str());
    return true;
  };
}

void framePresented() {
  static bool first = true;
  if (!first) return;
  first = false;
  EM_ASM({
    if (Module['onFirstFrame']) Module['onFirstFrame']();
  });
}

// A page cannot be run headless: the browser is what lacks the drawing, and the page says so.
void noWindow(const std::string& error) {
  std::cerr << "crust-courier: " << error << '\n';
  EM_ASM({
    if (Module['ccNoWebGL2']) Module['ccNoWebGL2']();
  });
}

}  // namespace app::platform

namespace {
std::string answer;  // the probes' last answer; valid until the next call
}

extern "C" {

// A page starts no programs: the desktop's link launcher (never used here, links go through
// linkOpener) gets "not supported" from this browser libc, which lacks the call.
int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*, char* const[],
                 char* const[]) {
  return ENOSYS;
}

// "x y w h" (CSS pixels, y down) of the text that reads exactly label and is drawn last, so on
// top of any other with the same words (a dialog over its screen), or "".
EMSCRIPTEN_KEEPALIVE const char* cc_web_find_text(const char* label) {
  answer.clear();
  std::vector<cc::UiElement> elements;
  cc::UiTree::collect(cc::Canvas::screenSize(), elements);
  for (const cc::UiElement& e : elements) {
    if (e.graphic->graphicType() != cc::Graphic::Type::Text || e.rect.empty() || e.clip.empty()) continue;
    if (static_cast<const cc::Text&>(*e.graphic).text != label) continue;
    const glm::vec2 size = e.rect.size();
    answer = std::to_string(e.rect.min.x) + ' ' + std::to_string(e.rect.min.y) + ' ' + std::to_string(size.x) + ' ' +
             std::to_string(size.y);
  }
  return answer.c_str();
}

// The run's state as --state writes it, with the vehicle's three driving inputs as the controls
// left them this frame ("drive": forward, back, steer; null off the play screen), the rider on
// foot ("on_foot") and the 3D view's scale ("view_scale"), or "" before the first scene.
EMSCRIPTEN_KEEPALIVE const char* cc_web_state() {
  cc::Engine* engine = cc::Engine::current();
  if (!engine) return "";
  nlohmann::json s = app::stateSnapshot(*engine);
  const cc::DrivingControls* controls = cc::DrivingControls::instance();
  s["drive"] = controls ? nlohmann::json{{"forward", controls->forwardInput()},
                                         {"back", controls->backInput()},
                                         {"steer", controls->steerInput()}}
                        : nlohmann::json(nullptr);
  // On foot: where the rider stands, the move its input reads, and the on-screen stick (where it
  // is drawn, in CSS pixels, and how far it is pushed); null off the play screen.
  nlohmann::json foot = nullptr;
  if (const GameManager* gm = GameManager::Ins.get(); gm && gm->ActivePlayer) {
    const glm::vec3 at = gm->ActivePlayer->transform().position();
    const auto* in = gm->ActivePlayer->getComponent<cc::OnFootInput>();
    foot = {{"position", {at.x, at.y, at.z}},
            {"move", in ? nlohmann::json{in->move.x, in->move.y} : nlohmann::json(nullptr)},
            {"stick", nullptr}};
    for (const cc::TouchStick* stick : engine->findObjectsOfType<cc::TouchStick>()) {
      const cc::RectTransform* place = stick->rectTransform();
      if (!place) continue;
      const cc::Rect r = place->screenRect();
      foot["stick"] = {{"x", r.min.x},
                       {"y", r.min.y},
                       {"w", r.width()},
                       {"h", r.height()},
                       {"value", {stick->value().x, stick->value().y}}};
    }
  }
  s["on_foot"] = std::move(foot);
  // How sharp the 3D view is drawn, as a share of the canvas's pixels on each axis.
  const auto* drawing = engine->system<app::WindowSystem>();
  s["view_scale"] = drawing ? nlohmann::json(drawing->resolutionScale()) : nlohmann::json(nullptr);
  answer = s.dump();
  return answer.c_str();
}

// The scene that is open now, or "" before the first.
EMSCRIPTEN_KEEPALIVE const char* cc_web_scene() {
  cc::Engine* engine = cc::Engine::current();
  answer = engine ? engine->scenes().activeName() : std::string();
  return answer.c_str();
}
}
