/*
 * Supplies the loading screens' shared kit of pictures and colours, and lays out the play loading
 * screen with it. The kit's sprites live in static pointers while the kit itself is made anew per
 * call, so a caller may add to its own copy. layoutLoading builds the screen, then hands the bar's
 * fill image to the Loading component.
 */
#include "scenes/LoadingScene.h"

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiSteps.h"
#include "progress/Loading.h"
#include "scenes/Layouts.h"

namespace scenes {
using cc::ui::painted;

cc::ui::LayoutKit loadingKit() {
  static const std::shared_ptr<cc::Sprite> backdrop = painted("loading_backdrop", 64, 256, [](cc::Texture& t) {
    t.verticalGradient(cc::hexColor(0xA8431F), cc::hexColor(0x6E2412));
    t.addNoise(0.02f, 7);
  });
  static const std::shared_ptr<cc::Sprite> track = [] {
    auto s = painted("loading_track", 256, 48,
                     [](cc::Texture& t) { t.fillRoundedRect(0, 0, 256, 48, 24, cc::hexColor(0x3A1A10, 0.85f)); });
    // 24 is the corner radius, so slicing leaves the round ends unstretched.
    s->border = glm::vec4(24.0f);
    return s;
  }();
  // Square ends: a filled image is cut straight, so rounded ends would only be stretched.
  static const std::shared_ptr<cc::Sprite> fill = painted("loading_fill", 8, 48, [](cc::Texture& t) {
    t.verticalGradient(cc::hexColor(0xFFF1B8), cc::hexColor(0xF2B640));
  });
  cc::ui::LayoutKit kit;
  kit.colours = {{"white", cc::colors::white}, {"cream", cc::hexColor(0xFFF3D6)}};
  kit.sprites = {{"backdrop", backdrop}, {"track", track}, {"fill", fill}};
  return kit;
}

void layoutLoading(cc::Engine& engine) {
  cc::ui::Layout ui = layout(layoutFiles::Loading).build(engine, loadingKit());
  ui.object("LoadingCanvas/Loading")->addComponent<Loading>()->Loadin = ui.image("LoadingCanvas/LoadingBar/Fill");
  ui.bind({});
}

}  // namespace scenes
