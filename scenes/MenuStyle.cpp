/*
 * Builds the menu widgets on top of the UI factory and offers the same builders to layout files by
 * name. A screen can call label, pill, picture or dialog from code, or take the kit from menuKit,
 * whose shapes call those very functions, so a change to one builder shows in both kinds of
 * screen. The functions keep no state of their own: what they make hangs under the parent they are
 * given.
 */
#include "scenes/MenuStyle.h"

#include "frontend/MenuArt.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSteps.h"

namespace scenes::style {

using cc::ui::Place;

cc::Text* label(cc::Engine& e, const std::string& name, cc::GameObject* parent, const Place& place,
                const std::string& text, int size, const cc::Color& color, bool bold) {
  cc::Text* t = cc::ui::text(e, name, parent, place, text, size);
  t->color = color;
  t->bold = bold;
  t->raycastTarget = false;
  return t;
}

cc::Button* pill(cc::Engine& e, const std::string& name, cc::GameObject* parent, const Place& place,
                 const std::string& text, const cc::Color& color, int size) {
  cc::Button* b = cc::ui::button(e, name, parent, place, text);
  cc::Image* image = b->gameObject().getComponent<cc::Image>();
  image->sprite = frontend::menuSprites().pill;
  // Slicing stretches the middle of the sprite and leaves its corners alone, so the rounded ends
  // keep their shape at other button sizes.
  image->type = cc::Image::ImageType::Sliced;
  image->color = color;
  // The caption is found by its child name; without a child called Text the button keeps the
  // factory's caption settings. Its raycast is off so that a press on the letters lands on the
  // pill itself.
  if (cc::Transform* t = b->transform().find("Text")) {
    auto* caption = t->gameObject().getComponent<cc::Text>();
    caption->fontSize = size;
    caption->bold = true;
    caption->color = kInk;
    caption->raycastTarget = false;
  }
  return b;
}

cc::Image* picture(cc::Engine& e, const std::string& name, cc::GameObject* parent, const Place& place,
                   std::shared_ptr<cc::Sprite> sprite, const cc::Color& color) {
  cc::Image* image = cc::ui::image(e, name, parent, place, color, std::move(sprite));
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

// The box is a child of the shade, so switching off the returned box alone would leave the shade
// over the screen. Hide its parent instead.
cc::GameObject* dialog(cc::Engine& e, const std::string& name, cc::GameObject* parent, glm::vec2 size) {
  cc::GameObject* cover = &cc::ui::image(e, name, parent, Place::fill(), kShade)->gameObject();
  cc::Image* box = cc::ui::image(e, "Box", cover, Place::at({0.5f, 0.5f}, {0, 0}, size), cc::colors::white,
                                 frontend::menuSprites().panel);
  box->type = cc::Image::ImageType::Sliced;
  return &box->gameObject();
}

cc::AudioSource* menuMusic(cc::GameObject& on) {
  auto* music = on.addComponent<cc::AudioSource>();
  music->setClip(cc::ClipLibrary::standard().get("menu_music"));
  music->setLoop(true);
  music->setPlayOnAwake(true);
  music->setMusic(true);
  return music;
}

cc::ui::LayoutKit menuKit() {
  using Args = cc::ui::LayoutKit::Args;
  using Built = cc::ui::LayoutKit::Built;
  const auto& art = frontend::menuSprites();
  cc::ui::LayoutKit kit;
  kit.colours = {{"ink", kInk},       {"cream", kCream}, {"tomato", kTomato},          {"basil", kBasil},
                 {"cheese", kCheese}, {"shade", kShade}, {"white", cc::colors::white}, {"gray", cc::colors::gray}};
  kit.sprites = {{"backdrop", art.backdrop}, {"panel", art.panel}, {"pill", art.pill}, {"coin", art.coin},
                 {"cash", art.cash},         {"mark", art.mark},   {"tile", art.tile}, {"tick", art.tick}};
  // Built takes the element's object, the box for its children, its image and its text, in that
  // order; null marks what a shape does not have.
  kit.shapes["label"] = [](const Args& a) {
    cc::Text* t = label(a.engine, a.name, a.parent, a.place, "", 32);
    return Built{&t->gameObject(), nullptr, nullptr, t};
  };
  kit.shapes["pill"] = [](const Args& a) {
    cc::Button* b = pill(a.engine, a.name, a.parent, a.place, "");
    return Built{&b->gameObject(), nullptr, b->image(), nullptr};
  };
  kit.shapes["picture"] = [](const Args& a) {
    cc::Image* i = picture(a.engine, a.name, a.parent, a.place, a.sprite);
    return Built{&i->gameObject(), nullptr, i, nullptr};
  };
  // The element is the shade, so showing or hiding it takes the box along. Only the size and
  // position of the place are used: with position {200, 0} the box stands 200 units right of the
  // centre.
  kit.shapes["dialog"] = [](const Args& a) {
    cc::GameObject* box = dialog(a.engine, a.name, a.parent, a.place.size);
    // An offset moves the box on its shade (clear of an ad beside it); the shade still fills.
    if (auto* r = box->getComponent<cc::RectTransform>()) r->anchoredPosition = a.place.position;
    return Built{cc::ui::parentObject(box), box, nullptr, nullptr};
  };
  return kit;
}

}  // namespace scenes::style
