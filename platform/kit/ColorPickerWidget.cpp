/*
 * Builds the picker widget as a tree of images and links it both ways to one ColorPicker. Input
 * runs from a pick area through normalizedPoint to pickSquare or pickHue; output runs through
 * refresh, where the view reads the picker's state. The areas hold no link to the view, so a
 * colour set by code reaches the screen along the same path as a press.
 */
#include "platform/kit/ColorPickerWidget.h"

#include <algorithm>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/kit/Hsv.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace cc {
namespace {

// Long side of each generated texture; the short side is one pixel, stretched by the image that
// shows it.
constexpr int kGradientPixels = 64;

std::shared_ptr<Sprite> gradient(const std::string& name, bool horizontal, const Color& from, const Color& to) {
  auto tex = Texture::create(name, horizontal ? kGradientPixels : 1, horizontal ? 1 : kGradientPixels);
  // With a repeating wrap, filtering at an edge would blend in the colour of the opposite end.
  tex->wrap = Texture::Wrap::Clamp;
  tex->mipmaps = false;
  if (horizontal)
    tex->horizontalGradient(from, to);
  else
    tex->verticalGradient(from, to);
  return Sprite::create(name, tex);
}

// Hue 0 at the bottom row up to hue 1 at the top, as the strip picks.
std::shared_ptr<Sprite> hueStrip() {
  auto tex = Texture::create("ColorPicker.Hues", 1, kGradientPixels);
  tex->wrap = Texture::Wrap::Clamp;
  tex->mipmaps = false;
  for (int y = 0; y < kGradientPixels; ++y) {
    // Sampled at pixel centres: row 0 gets 1 - 0.5/64 = 0.992 and row 63 gets 0.008, the same
    // heights normalizedPoint gives for those rows.
    const float hue = 1.f - (static_cast<float>(y) + 0.5f) / kGradientPixels;
    tex->setPixel(0, y, Color(hsvToRgb({hue, 1.f, 1.f}), 1.f));
  }
  return Sprite::create("ColorPicker.Hues", tex);
}

Image* overlay(Engine& e, std::string name, GameObject* parent, const ui::Place& place, const Color& color,
               std::shared_ptr<Sprite> sprite = nullptr) {
  Image* img = ui::image(e, std::move(name), parent, place, color, std::move(sprite));
  img->raycastTarget = false;  // presses go to the area beneath
  return img;
}

}  // namespace

// In an area from (100, 50) to (300, 250), the point (150, 100) gives x = 50/200 = 0.25 and y =
// 150/200 = 0.75. Clamping keeps a drag that leaves the area on its edge, and a side without
// length gives 0 instead of a division by zero.
glm::vec2 ColorPickArea::normalizedPoint(glm::vec2 p) const {
  const RectTransform* r = rectTransform();
  if (!r) return glm::vec2(0.f);
  const Rect area = r->screenRect();
  const float x = area.width() > 0 ? (p.x - area.min.x) / area.width() : 0.f;
  const float y = area.height() > 0 ? (area.max.y - p.y) / area.height() : 0.f;  // screen y is down
  return glm::clamp(glm::vec2(x, y), glm::vec2(0.f), glm::vec2(1.f));
}

void ColorPickArea::pick(glm::vec2 screenPoint) {
  ColorPicker* target = picker.get();
  if (!target) return;
  const glm::vec2 at = normalizedPoint(screenPoint);
  // The strip uses only the height, so sideways drift during a drag leaves the hue alone.
  if (part == Part::Square)
    target->pickSquare(at);
  else
    target->pickHue(at.y);
}

// Each reference is tested on its own, so a missing picture does not stop the others from
// updating.
void ColorPickerView::refresh() {
  const ColorPicker* p = picker.get();
  if (!p) return;
  if (Image* tint = squareTint.get()) tint->color = Color(p->hueColor(), 1.f);
  if (RectTransform* m = squareMarker.get()) m->anchorMin = m->anchorMax = p->squarePoint();
  if (RectTransform* m = hueMarker.get()) {
    m->anchorMin = {0.f, p->huePoint()};
    m->anchorMax = {1.f, p->huePoint()};
  }
  if (Image* s = swatch.get()) s->color = p->color();
}

namespace ui {

ColorPicker* colorPicker(Engine& e, std::string name, GameObject* parent, const Place& place) {
  GameObject* root = element(e, std::move(name), parent, place);
  auto* picker = root->addComponent<ColorPicker>();
  auto* view = root->addComponent<ColorPickerView>();
  view->picker = picker;

  // The square on the left, the strip on the right, the swatch along the bottom.
  Image* square = image(e, "Square", root, {{0.f, 0.2f}, {0.8f, 1.f}, {0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}});
  auto* squareArea = square->gameObject().addComponent<ColorPickArea>();
  squareArea->part = ColorPickArea::Part::Square;
  squareArea->picker = picker;
  // Layer order matters: hue at the base, white over it, black on top. For red at saturation 0.5
  // and value 0.5, half white gives (1, 0.5, 0.5) and half black then gives (0.5, 0.25, 0.25), the
  // same as hsvToRgb.
  overlay(e, "White", &square->gameObject(), Place::fill(), colors::white,
          gradient("ColorPicker.White", true, colors::white, Color(1, 1, 1, 0)));
  overlay(e, "Black", &square->gameObject(), Place::fill(), colors::white,
          gradient("ColorPicker.Black", false, Color(0, 0, 0, 0), colors::black));
  Image* squareMarker = overlay(e, "Marker", &square->gameObject(), Place::at({1.f, 1.f}, {0.f, 0.f}, {16.f, 16.f}),
                                Color(1, 1, 1, 0.9f));

  Image* hues = image(e, "Hue", root, {{0.85f, 0.2f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}}, colors::white,
                      hueStrip());
  auto* hueArea = hues->gameObject().addComponent<ColorPickArea>();
  hueArea->part = ColorPickArea::Part::HueStrip;
  hueArea->picker = picker;
  Image* hueMarker = overlay(e, "Marker", &hues->gameObject(),
                             {{0.f, 0.f}, {1.f, 0.f}, {0.f, 0.f}, {8.f, 6.f}, {0.5f, 0.5f}}, Color(1, 1, 1, 0.9f));

  Image* swatch = image(e, "Swatch", root, {{0.f, 0.f}, {1.f, 0.15f}, {0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}});
  swatch->raycastTarget = false;

  view->squareTint = square;
  view->squareMarker = squareMarker->rectTransform();
  view->hueMarker = hueMarker->rectTransform();
  view->swatch = swatch;
  // An earlier refresh, had adding the view triggered one, would have found no picker; this one
  // shows the right state before the first late update.
  view->refresh();
  return picker;
}

}  // namespace ui
}  // namespace cc
