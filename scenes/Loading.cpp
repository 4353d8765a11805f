/*
 * Builds the play loading screen from its layout file and the pictures it needs. loadingKit
 * collects the backdrop, track and fill with the palette; layoutLoading builds with it, then gives
 * the Loading component the fill image to drive. The pictures are kept in static pointers, so they
 * are painted once and reused.
 */
#include "scenes/Loading.h"

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "progress/Loading.h"
#include "scenes/Layouts.h"

namespace scenes {
namespace {

// A radius of 24 is half the 48 height, making the ends half circles, and the matching border
// keeps them unstretched at any greater bar width.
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

cc::ui::LayoutKit loadingKit() {
  static const std::shared_ptr<cc::Sprite> track = roundedBar("loading_track", cc::hexColor(0x3A1A10, 0.85f));
  static const std::shared_ptr<cc::Sprite> fill = [] {
    // Square ends: a filled image is cut straight, so rounded ends would only be stretched.
    auto t = cc::Texture::create("loading_fill", 8, 48);
    t->verticalGradient(cc::hexColor(0xFFF1B8), cc::hexColor(0xF2B640));
    return cc::Sprite::create("loading_fill", t);
  }();
  cc::ui::LayoutKit kit;
  kit.colours = {{"white", cc::colors::white}, {"cream", cc::hexColor(0xFFF3D6)}};
  kit.sprites = {{"backdrop", backdropSprite()}, {"track", track}, {"fill", fill}};
  return kit;
}

void layoutLoading(cc::Engine& engine) {
  cc::ui::Layout ui = layout(layoutFiles::Loading).build(engine, loadingKit());
  ui.object("LoadingCanvas/Loading")->addComponent<Loading>()->Loadin = ui.image("LoadingCanvas/LoadingBar/Fill");
  ui.bind({});
}

}  // namespace scenes
