#include "scenes/Loading.h"

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "progress/Loading.h"

namespace scenes {
namespace {

std::shared_ptr<cc::Sprite> roundedBar(const char* name, const cc::Color& color) {
  auto t = cc::Texture::create(name, 256, 48);
  t->fillRoundedRect(0, 0, 256, 48, 24, color);
  auto s = cc::Sprite::create(name, t);
  s->border = glm::vec4(24.0f);
  return s;
}

std::shared_ptr<cc::Sprite> backdropSprite() {
  static const std::shared_ptr<cc::Sprite> sprite = [] {
    auto t = cc::Texture::create("loading_backdrop", 64, 256);
    t->verticalGradient(cc::hexColor(0xF6B042), cc::hexColor(0xB8361E));
    t->addNoise(0.02f, 7);
    return cc::Sprite::create("loading_backdrop", t);
  }();
  return sprite;
}

}  // namespace

cc::Image* loadingBackdrop(cc::Engine& engine, cc::GameObject* parent) {
  return cc::ui::image(engine, "Background", parent, cc::ui::Place::fill(), cc::colors::white, backdropSprite());
}

cc::Image* loadingBar(cc::Engine& engine, cc::GameObject* parent, const cc::ui::Place& place) {
  static const std::shared_ptr<cc::Sprite> track = roundedBar("loading_track", cc::hexColor(0x3A1A10, 0.85f));
  static const std::shared_ptr<cc::Sprite> fillSprite = [] {
    // Square ends: a filled image is cut straight, so rounded ends would only be stretched.
    auto t = cc::Texture::create("loading_fill", 8, 48);
    t->verticalGradient(cc::hexColor(0xFFF1B8), cc::hexColor(0xF2B640));
    return cc::Sprite::create("loading_fill", t);
  }();
  cc::Image* back = cc::ui::image(engine, "LoadingBar", parent, place, cc::colors::white, track);
  back->type = cc::Image::ImageType::Sliced;
  back->raycastTarget = false;
  const glm::vec2 inner = place.size - glm::vec2(36.0f, 20.0f);
  cc::Image* fill = cc::ui::image(engine, "Fill", &back->gameObject(), cc::ui::Place::at({0.5f, 0.5f}, {0, 0}, inner),
                                  cc::colors::white, fillSprite);
  fill->type = cc::Image::ImageType::Filled;
  fill->fillMethod = cc::Image::FillMethod::Horizontal;
  fill->fillOrigin = 0;
  fill->setFillAmount(0.0f);
  fill->raycastTarget = false;
  return fill;
}

void layoutLoading(cc::Engine& engine) {
  cc::GameObject* canvas = cc::ui::canvas(engine, "LoadingCanvas");
  loadingBackdrop(engine, canvas);
  cc::Text* title = cc::ui::text(engine, "Title", canvas, cc::ui::Place::at({0.5f, 0.62f}, {0, 0}, {1200, 140}),
                                 "Loading...", 96);
  title->bold = true;
  title->color = cc::colors::white;
  cc::Text* hint = cc::ui::text(engine, "Hint", canvas, cc::ui::Place::at({0.5f, 0.47f}, {0, 0}, {1400, 80}),
                                "Your pizza is almost out of the oven", 44);
  hint->color = cc::hexColor(0xFFF3D6);

  cc::Image* bar = loadingBar(engine, canvas, cc::ui::Place::at({0.5f, 0.3f}, {0, 0}, {1100, 64}));
  cc::GameObject* screen = engine.create("Loading", canvas);
  screen->addComponent<Loading>()->Loadin = bar;
}

}  // namespace scenes
