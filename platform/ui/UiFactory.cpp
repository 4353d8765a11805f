/*
 * Assembles ready-made controls out of plain objects, each with a RectTransform and the components
 * for its role. The simple builders stack: element() makes the placed object, image() and text()
 * add a graphic to it, and the larger controls call these for their root and child parts. The
 * control is then given references to its parts, through which it shows its state.
 */
#include "platform/ui/UiFactory.h"

#include "platform/ui/RectMask.h"

namespace cc::ui {
namespace {
RectTransform* placed(GameObject* go, const Place& p) {
  return go->addComponent<RectTransform>(p.anchorMin, p.anchorMax, p.position, p.size, p.pivot);
}
}  // namespace

GameObject* canvas(Engine& e, std::string name, int sortOrder, glm::vec2 referenceResolution) {
  GameObject* go = e.create(std::move(name));
  go->addComponent<RectTransform>();
  auto* c = go->addComponent<Canvas>(sortOrder);
  c->referenceResolution = referenceResolution;
  return go;
}

GameObject* element(Engine& e, std::string name, GameObject* parent, const Place& place) {
  GameObject* go = e.create(std::move(name), parent);
  placed(go, place);
  return go;
}

Image* image(Engine& e, std::string name, GameObject* parent, const Place& place, const Color& color,
             std::shared_ptr<Sprite> sprite) {
  return element(e, std::move(name), parent, place)->addComponent<Image>(color, std::move(sprite));
}

Text* text(Engine& e, std::string name, GameObject* parent, const Place& place, std::string content, int fontSize) {
  return element(e, std::move(name), parent, place)->addComponent<Text>(std::move(content), fontSize);
}

// The image is built first because its object becomes the button's root. The label child exists
// even when the label is empty, so it can be filled in later.
Button* button(Engine& e, std::string name, GameObject* parent, const Place& place, std::string label) {
  Image* img = image(e, std::move(name), parent, place);
  GameObject* go = &img->gameObject();
  auto* b = go->addComponent<Button>();
  b->targetGraphic = img;
  text(e, "Text", go, Place::fill(), std::move(label));
  return b;
}

Toggle* toggle(Engine& e, std::string name, GameObject* parent, const Place& place, bool on) {
  Image* box = image(e, std::move(name), parent, place);
  auto* t = box->gameObject().addComponent<Toggle>();
  t->targetGraphic = box;
  // The inset is 15% of place.size.x: a box 40 wide gets 6 on each side, leaving the mark 28 wide.
  // With stretched anchors, size is only an addition to the anchor box, so the inset no longer
  // follows the real width.
  t->graphic = image(e, "Checkmark", &box->gameObject(), Place::fill(place.size.x * 0.15f), colors::black);
  t->setIsOnWithoutNotify(on);
  return t;
}

Slider* slider(Engine& e, std::string name, GameObject* parent, const Place& place, float min, float max) {
  GameObject* go = element(e, std::move(name), parent, place);
  auto* s = go->addComponent<Slider>();
  // A thin track across the middle and a round thumb as tall as the slider, ringed in dark, so
  // the thumb stands out from the track and two sliders one above the other never merge.
  const Place track{{0.0f, 0.3f}, {1.0f, 0.7f}, {0.0f, 0.0f}, {0.0f, 0.0f}, glm::vec2(0.5f)};
  // The background and the fill share one placement, 40% of the slider's height: 20 units for a
  // slider 50 high. The slider later rewrites only the fill's anchors along the value's axis.
  image(e, "Background", go, track, colors::gray);
  Image* fill = image(e, "Fill", go, track, colors::white);
  s->fillRect = fill->rectTransform();
  // Built on the first call and then shared by all sliders made here.
  static const std::shared_ptr<Sprite> thumb = [] {
    auto t = Texture::create("Slider thumb", 64, 64);
    t->fillCircle({32.0f, 32.0f}, 31.0f, hexColor(0x3A2418));
    // Painted over the larger dark circle, this leaves a ring 6 pixels wide (31 - 25).
    t->fillCircle({32.0f, 32.0f}, 25.0f, colors::white);
    return Sprite::create("Slider thumb", t);
  }();
  // The x anchor is a starting point that the slider overwrites. With a centred pivot the thumb's
  // middle marks the value, so at either end half of it extends past the slider.
  Image* handle = image(e, "Handle", go, Place::at({0, 0.5f}, {0, 0}, {place.size.y, place.size.y}), colors::white,
                        thumb);
  handle->preserveAspect = true;
  s->handleRect = handle->rectTransform();
  s->targetGraphic = handle;
  // The bounds come after fillRect and handleRect are set, so each setter also places those parts.
  s->setMinValue(min);
  s->setMaxValue(max);
  // Bringing the value into range is not enough to start at min: for -5 to 5, the default 0 is
  // already valid and would stay.
  s->setValueWithoutNotify(min);
  return s;
}

InputField* inputField(Engine& e, std::string name, GameObject* parent, const Place& place,
                       std::string placeholderText) {
  Image* box = image(e, std::move(name), parent, place);
  GameObject* go = &box->gameObject();
  auto* f = go->addComponent<InputField>();
  f->targetGraphic = box;
  Text* hint = text(e, "Placeholder", go, Place::fill(10.0f), std::move(placeholderText));
  hint->color = Color(0.5f, 0.5f, 0.5f, 1.0f);
  hint->alignment = TextAnchor::MiddleLeft;
  f->placeholder = hint;
  // Same inset and alignment as the placeholder, so typed text starts where the hint did.
  Text* shown = text(e, "Text", go, Place::fill(10.0f), {});
  shown->alignment = TextAnchor::MiddleLeft;
  f->textComponent = shown;
  return f;
}

ScrollRect* horizontalList(Engine& e, std::string name, GameObject* parent, const Place& place, float spacing) {
  GameObject* go = element(e, std::move(name), parent, place);
  auto* s = go->addComponent<ScrollRect>();
  s->horizontal = true;
  s->vertical = false;
  GameObject* viewport = element(e, "Viewport", go, Place::fill());
  viewport->addComponent<RectMask>();
  s->viewport = viewport->getComponent<RectTransform>();
  // Anchored to the viewport's left edge over its full height, with zero width to begin with. The
  // pivot at x = 0 keeps the left end in place when the width grows. The braces follow Place's
  // field order: anchors, position, size, pivot.
  GameObject* content = element(e, "Content", viewport, {{0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0.5f}});
  auto* layout = content->addComponent<LayoutGroup>(LayoutGroup::Axis::Horizontal, spacing);
  layout->fitContent = true;
  s->content = content->getComponent<RectTransform>();
  return s;
}

}  // namespace cc::ui
