/*
 * Builds the loading scene from a layout file and hands its loading component what it works on.
 * The layout is built first, because the component is attached to one of its objects and given its
 * bar fill and message text. The pizza picture is drawn in code and reaches the layout through the
 * kit.
 */
#include "scenes/Splash.h"

#include <cmath>
#include <memory>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiSteps.h"
#include "progress/LevelSelectData.h"
#include "progress/menu_loading.h"
#include "scenes/Layouts.h"
#include "scenes/LoadingScene.h"

namespace scenes {
namespace {

// A whole pizza seen from above: crust, sauce, cheese and a few slices of salami.
std::shared_ptr<cc::Sprite> pizzaSprite() {
  // Being static, the sprite is painted on the first call and shared by later ones.
  static const std::shared_ptr<cc::Sprite> sprite = cc::ui::painted("splash_pizza", 256, 256, [](cc::Texture& t) {
    const glm::vec2 c{128.0f, 128.0f};
    // Largest first: each smaller disc covers the last, leaving 18 pixels of crust and 8 of sauce
    // showing.
    t.fillCircle(c, 124, cc::hexColor(0xC9782E));
    t.fillCircle(c, 106, cc::hexColor(0xD23A22));
    t.fillCircle(c, 98, cc::hexColor(0xF7D26A));
    const glm::vec2 salami[] = {{128, 70}, {80, 112}, {176, 110}, {100, 170}, {160, 172}, {128, 128}};
    for (glm::vec2 p : salami) {
      t.fillCircle(p, 17, cc::hexColor(0xA3221A));
      t.fillCircle(p + glm::vec2(-5, -5), 4, cc::hexColor(0xC9483A));
    }
    // Four full diameters, 45 degrees apart, mark eight slices; i = 1 runs from about (54, 54) to
    // (202, 202).
    for (int i = 0; i < 4; ++i) {
      const float a = 3.14159265f * 0.25f * static_cast<float>(i);
      const glm::vec2 d{std::cos(a) * 104.0f, std::sin(a) * 104.0f};
      t.drawLine(c - d, c + d, 2.5f, cc::hexColor(0xB0652A, 0.6f));
    }
  });
  return sprite;
}

}  // namespace

void layoutSplash(cc::Engine& engine) {
  cc::ui::LayoutKit kit = loadingKit();
  kit.sprites["pizza"] = pizzaSprite();
  cc::ui::Layout ui = layout(layoutFiles::Splash).build(engine, kit);
  auto* loading = ui.object("SplashCanvas/MenuLoading")->addComponent<menu_loading>();
  loading->imgLoadingFill = ui.image("SplashCanvas/LoadingBar/Fill");
  loading->message = ui.text("SplashCanvas/Message");
  loading->gratings = LevelSelectData::current().greetings;
  ui.bind({});
}

}  // namespace scenes
