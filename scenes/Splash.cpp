#include "scenes/Splash.h"

#include <memory>

#include <cmath>
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiFactory.h"
#include "progress/LevelSelectData.h"
#include "progress/menu_loading.h"
#include "scenes/Loading.h"

namespace scenes {
namespace {

// A whole pizza seen from above: crust, sauce, cheese and a few slices of salami.
std::shared_ptr<cc::Sprite> pizzaSprite() {
  static const std::shared_ptr<cc::Sprite> sprite = [] {
    auto t = cc::Texture::create("splash_pizza", 256, 256);
    const glm::vec2 c{128.0f, 128.0f};
    t->fillCircle(c, 124, cc::hexColor(0xC9782E));
    t->fillCircle(c, 106, cc::hexColor(0xD23A22));
    t->fillCircle(c, 98, cc::hexColor(0xF7D26A));
    const glm::vec2 salami[] = {{128, 70}, {80, 112}, {176, 110}, {100, 170}, {160, 172}, {128, 128}};
    for (glm::vec2 p : salami) {
      t->fillCircle(p, 17, cc::hexColor(0xA3221A));
      t->fillCircle(p + glm::vec2(-5, -5), 4, cc::hexColor(0xC9483A));
    }
    for (int i = 0; i < 4; ++i) {
      const float a = 3.14159265f * 0.25f * static_cast<float>(i);
      const glm::vec2 d{std::cos(a) * 104.0f, std::sin(a) * 104.0f};
      t->drawLine(c - d, c + d, 2.5f, cc::hexColor(0xB0652A, 0.6f));
    }
    return cc::Sprite::create("splash_pizza", t);
  }();
  return sprite;
}

}  // namespace

void layoutSplash(cc::Engine& engine) {
  const LevelSelectData& settings = LevelSelectData::current();
  cc::GameObject* canvas = cc::ui::canvas(engine, "SplashCanvas");
  loadingBackdrop(engine, canvas);

  cc::ui::image(engine, "Pizza", canvas, cc::ui::Place::at({0.5f, 0.62f}, {0, 0}, {360, 360}), cc::colors::white,
                pizzaSprite())
      ->raycastTarget = false;
  cc::Text* title = cc::ui::text(engine, "Title", canvas, cc::ui::Place::at({0.5f, 0.88f}, {0, 0}, {1400, 160}),
                                 "Crust Courier", 120);
  title->bold = true;
  title->color = cc::colors::white;

  cc::Text* message = cc::ui::text(engine, "Message", canvas, cc::ui::Place::at({0.5f, 0.3f}, {0, 0}, {1400, 90}), "",
                                   52);
  message->color = cc::hexColor(0xFFF3D6);
  cc::Image* bar = loadingBar(engine, canvas, cc::ui::Place::at({0.5f, 0.18f}, {0, 0}, {1100, 64}));

  cc::GameObject* screen = engine.create("MenuLoading", canvas);
  auto* loading = screen->addComponent<menu_loading>();
  loading->imgLoadingFill = bar;
  loading->message = message;
  loading->gratings = settings.greetings;
}

}  // namespace scenes
