#pragma once
// A screen-sized canvas with an event system, and a journal for what listeners saw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiFactory.h"

namespace cc::test {

// Canvas units equal pixels on the 1920 × 1080 screen; y runs up in the canvas and down on
// the screen, so a point at canvas (x, y) is pressed at screen (x, 1080 - y).
class UiScene : public ::testing::Test {
 protected:
  std::vector<std::string> seen;  // before the engine: listeners may write while it shuts down
  Engine engine;
  EventSystem* events = engine.addSystem<EventSystem>();
  GameObject* canvas = nullptr;

  void SetUp() override {
    Canvas::setScreenSize({1920, 1080});
    canvas = ui::canvas(engine, "Canvas");
  }
  void TearDown() override { Canvas::setScreenSize({1920, 1080}); }

  // A button of 200 × 100 with its bottom-left corner at canvas (x, y).
  Button* buttonAt(const std::string& name, float x, float y, GameObject* parent = nullptr) {
    return ui::button(engine, name, parent ? parent : canvas, {{0, 0}, {0, 0}, {x, y}, {200, 100}, {0, 0}}, name);
  }
  // Records "<name of the selected object>" each time the button is clicked.
  void recordClicks(Button* b) {
    b->onClick.addListener([this] {
      GameObject* sel = EventSystem::current()->currentSelectedGameObject();
      seen.push_back(sel ? sel->name() : "<none>");
    });
  }
  static glm::vec2 screen(float x, float y) { return {x, 1080.0f - y}; }
  void tap(float x, float y) {
    events->tap(screen(x, y));
    engine.frame(1.0f / 60);
  }
};

}  // namespace cc::test
