#include "scenes/MenuStyle.h"

#include "frontend/MenuArt.h"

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
  image->type = cc::Image::ImageType::Sliced;
  image->color = color;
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

cc::GameObject* dialog(cc::Engine& e, const std::string& name, cc::GameObject* parent, glm::vec2 size) {
  cc::GameObject* cover = &cc::ui::image(e, name, parent, Place::fill(), kShade)->gameObject();
  cc::Image* box = cc::ui::image(e, "Box", cover, Place::at({0.5f, 0.5f}, {0, 0}, size), cc::colors::white,
                                 frontend::menuSprites().panel);
  box->type = cc::Image::ImageType::Sliced;
  return &box->gameObject();
}

}  // namespace scenes::style
