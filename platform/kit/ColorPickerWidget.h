#pragma once
// The on-screen face of a ColorPicker, built from UI widgets: a saturation/value square
// (tinted with the current hue, whitened to the left, darkened to the bottom), a hue strip
// beside it and a swatch of the picked colour below. Pressing or dragging on the square or
// the strip picks; the markers and the swatch follow the picker whoever changed it.
//
//     cc::ColorPicker* picker = cc::ui::colorPicker(engine, "Picker", panel, place);
//     picker->onColorChanged.push_back([shop](const glm::vec4&) { shop->color_changer(); });
#include <glm/glm.hpp>
#include <string>

#include "platform/kit/ColorPicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

namespace cc {

// The square or the strip: turns a press or drag on its rectangle into a pick.
class ColorPickArea : public Selectable {
 public:
  enum class Part { Square, HueStrip };

  Part part = Part::Square;
  Ref<ColorPicker> picker;

  ColorPickArea() { colors.pressed = colors.normal; }  // the colours must not darken while held
  ColorPickArea(const ColorPickArea&) = default;

  // Where a screen point falls on the area: (0, 0) lower left, (1, 1) upper right, clamped.
  glm::vec2 normalizedPoint(glm::vec2 screenPoint) const;

 private:
  void pointerDown(glm::vec2 screenPoint) override { pick(screenPoint); }
  void pointerDrag(glm::vec2 screenPoint) override { pick(screenPoint); }
  bool takesDrag() const override { return true; }
  void pick(glm::vec2 screenPoint);
};

// Keeps the widget's pictures in step with its picker, every frame after the updates.
class ColorPickerView : public Component {
 public:
  Ref<ColorPicker> picker;
  Ref<Image> squareTint;  // the square's base: the current hue at full strength
  Ref<RectTransform> squareMarker;
  Ref<RectTransform> hueMarker;
  Ref<Image> swatch;

  void onEnable() override { refresh(); }
  void onLateUpdate() override { refresh(); }
  void refresh();  // puts the picker's state on the pictures now
};

namespace ui {

// A colour picker widget at place under parent; returns the picker, on the widget's root.
ColorPicker* colorPicker(Engine& e, std::string name, GameObject* parent, const Place& place);

}  // namespace ui
}  // namespace cc
