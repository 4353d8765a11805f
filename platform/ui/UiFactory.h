#pragma once
// Builders for the usual shapes of UI, so a scene layout (and a test) says what it wants in
// one line: a canvas, a panel, a label, a button with its label, a slider with its fill and
// handle, a text input, a horizontal scroll list. Each returns the main component; the parts
// are named children ("Text", "Fill", "Handle", "Placeholder", "Viewport", "Content") that the
// layout can restyle. They work inside and outside Engine::layout.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace cc::ui {

// Where an element goes: anchors, pivot, position and size as RectTransform takes them.
struct Place {
  glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f, 100.0f};
  glm::vec2 pivot{0.5f};

  // At a point of the parent (anchor), offset by position, of a fixed size.
  static Place at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    return {anchor, anchor, position, size, glm::vec2(0.5f)};
  }
  // Filling the parent, inset on each side.
  static Place fill(float inset = 0.0f) {
    return {glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f), glm::vec2(-2.0f * inset), glm::vec2(0.5f)};
  }
};

GameObject* canvas(Engine& e, std::string name, int sortOrder = 0, glm::vec2 referenceResolution = {1920.0f, 1080.0f});
GameObject* element(Engine& e, std::string name, GameObject* parent, const Place& place);  // a RectTransform only
Image* image(Engine& e, std::string name, GameObject* parent, const Place& place, const Color& color = colors::white,
             std::shared_ptr<Sprite> sprite = nullptr);
Text* text(Engine& e, std::string name, GameObject* parent, const Place& place, std::string content, int fontSize = 32);
Button* button(Engine& e, std::string name, GameObject* parent, const Place& place, std::string label = {});
Toggle* toggle(Engine& e, std::string name, GameObject* parent, const Place& place, bool on = true);
Slider* slider(Engine& e, std::string name, GameObject* parent, const Place& place, float min = 0.0f, float max = 1.0f);
InputField* inputField(Engine& e, std::string name, GameObject* parent, const Place& place,
                       std::string placeholderText = {});
// A sideways list: the returned scroll view's content carries a fitting horizontal layout group.
ScrollRect* horizontalList(Engine& e, std::string name, GameObject* parent, const Place& place, float spacing = 20.0f);

}  // namespace cc::ui
