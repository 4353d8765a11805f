/*
 * Lays out the level-select screen from its layout file, supplying what the file can only name:
 * painted sprites, a colour and components. layoutLevelSelection makes a kit, lets the build
 * attach the LevelManger through a hook, then fills that controller with level counts, a save file
 * name and object references. The single icon in the layout is a template, given its Levels
 * component by iconOf. Binding comes last, once both components exist.
 */
#include "scenes/LevelSelection.h"

#include <memory>
#include <string>

#include "platform/render/Icons.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSteps.h"
#include "progress/LevelManger.h"
#include "progress/LevelSelectData.h"
#include "progress/Levels.h"
#include "progress/ModeFiles.h"
#include "scenes/Layouts.h"
#include "scenes/MenuStyle.h"
#include "state/Keys.h"

namespace scenes {
namespace {

constexpr int kStarImages = 3;

using cc::ui::painted;

struct Art {
  std::shared_ptr<cc::Sprite> backdrop, tile, star, starSlot, lock, marker, panel, box;
};

// The function-local static paints the set on the first call; later calls return the same sprites.
const Art& art() {
  static const Art a{
      painted("levels_backdrop", 64, 256,
              [](cc::Texture& t) {
                t.verticalGradient(cc::hexColor(0x2E6FB8), cc::hexColor(0x123056));
                t.addNoise(0.015f, 11);
              }),
      painted("levels_tile", 128, 150,
              [](cc::Texture& t) {
                // Shadow first, then the tile, then a lighter face inset by 8 pixels: 8 + 108 =
                // 116 leaves 8 of the 124 width on the far side.
                t.fillRoundedRect(2, 6, 124, 142, 22, cc::hexColor(0x000000, 0.35f));
                t.fillRoundedRect(0, 0, 124, 142, 22, cc::hexColor(0xF3A93B));
                t.fillRoundedRect(8, 8, 108, 126, 16, cc::hexColor(0xFFD27A));
              }),
      painted("levels_star", 64, 64,
              [](cc::Texture& t) {
                cc::icons::star(t, {32, 32}, 60, cc::hexColor(0xFFD21F));
              }),
      painted("levels_star_slot", 64, 64,
              [](cc::Texture& t) {
                cc::icons::star(t, {32, 32}, 60, cc::hexColor(0x7A4A12, 0.45f));
              }),
      painted("levels_lock", 96, 96,
              [](cc::Texture& t) {
                cc::icons::lock(t, {48, 48}, 80, cc::hexColor(0x4A2A14));
              }),
      painted("levels_marker", 128, 96,
              [](cc::Texture& t) {
                // The larger white arrow is painted first so that it stays visible as a rim round
                // the red one.
                cc::icons::arrow(t, {64, 46}, 92, 270.0f, cc::hexColor(0xFFFFFF));
                cc::icons::arrow(t, {64, 48}, 74, 270.0f, cc::hexColor(0xE8412B));
              }),
      painted("levels_panel", 128, 64,
              [](cc::Texture& t) { t.fillRoundedRect(0, 0, 128, 64, 30, cc::hexColor(0xFFFFFF)); }),
      // A dialog's box: corners kept round at any size.
      [] {
        auto s = painted("levels_box", 128, 128,
                         [](cc::Texture& t) { t.fillRoundedRect(0, 0, 128, 128, 28, cc::hexColor(0xFFF8EC)); });
        // The border of 32 exceeds the corner radius of 28, so the curves lie wholly in the slices
        // that are not stretched.
        s->border = glm::vec4(32.0f);
        return s;
      }(),
  };
  return a;
}

// What the screen's layout file builds with: white, and the screen's pictures.
cc::ui::LayoutKit levelsKit() {
  const Art& a = art();
  cc::ui::LayoutKit kit;
  kit.colours = {{"white", cc::colors::white}};
  kit.sprites = {{"backdrop", a.backdrop}, {"tile", a.tile},     {"star", a.star},   {"starSlot", a.starSlot},
                 {"lock", a.lock},         {"marker", a.marker}, {"panel", a.panel}, {"box", a.box}};
  return kit;
}

constexpr const char* kList = "LevelSelectionCanvas/LevelList";
constexpr const char* kIcon = "LevelSelectionCanvas/LevelList/IconPrefab";

// The icon template's component, wired to the parts it shows and hides.
Levels* iconOf(const cc::ui::Layout& ui) {
  auto* levels = ui.object(kIcon)->addComponent<Levels>();
  levels->btn = ui.button(kIcon);
  levels->LevelNo = ui.text(cc::ui::under(kIcon, "/LevelNo"));
  levels->LockIcon = ui.object(cc::ui::under(kIcon, "/Lock"));
  // Names count from 1 while the vector counts from 0: Stars[0] is /Slot1/Star1 and Stars[2] is
  // /Slot3/Star3.
  for (int i = 1; i <= kStarImages; ++i) {
    const std::string n = std::to_string(i);
    levels->Stars.emplace_back(ui.object(cc::ui::under(kIcon, "/Slot" + n + "/Star" + n)));
  }
  levels->CurrentLevel = ui.object(cc::ui::under(kIcon, "/CurrentLevel"));
  return levels;
}

std::string modeTitle(std::string_view mode) {
  if (mode == modes::Ramps) return "Ramps";
  if (mode == modes::PizzaDelivery) return "Pizza Delivery";
  // An unknown or missing mode gets an empty title, although the level list falls back to
  // delivery.
  return "";
}

}  // namespace

void layoutLevelSelection(cc::Engine& e) {
  const LevelSelectData& settings = LevelSelectData::current();
  cc::ui::LayoutKit kit = levelsKit();
  // Set by the hook during build(), so it is null until then; the layout has to contain kList for
  // the writes below to have a controller.
  LevelManger* controller = nullptr;
  // The controller goes on before the icon template below it, as the screen has always had it.
  kit.whenBuilt[kList] = [&](cc::GameObject& list) { controller = list.addComponent<LevelManger>(); };
  cc::ui::Layout ui = layout(layoutFiles::LevelSelection).build(e, kit);

  ui.text("LevelSelectionCanvas/Mode")->text = modeTitle(cc::Prefs::getString(keys::Modeselection));
  controller->simplemode = settings.deliveryLevels;
  controller->parking = settings.rampLevels;
  // An unknown or missing mode shows the delivery levels and keeps them in the delivery file,
  // rather than writing a nameless ".dat".
  controller->TotalLevels = settings.deliveryLevels;
  controller->filename = std::string(progressFiles::simple);
  controller->zigzag = true;
  controller->icons = false;
  controller->offset = settings.offset;
  controller->parentFirst = ui.object(cc::ui::under(kList, "/Viewport/Content"));
  controller->IconPrefab = ui.object(kIcon);
  Levels* icon = iconOf(ui);

  controller->music = style::menuMusic(*ui.object(kList));

  // The layout refers to the two components by these names, so both pointers have to be set by
  // now.
  ui.bind({{"levels", controller}, {"icon", icon}});
}

}  // namespace scenes
