#include "scenes/LevelSelection.h"

#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/render/Icons.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSteps.h"
#include "progress/LevelManger.h"
#include "progress/LevelSelectData.h"
#include "progress/Levels.h"
#include "progress/ModeFiles.h"
#include "state/Keys.h"

namespace scenes {
namespace {

constexpr int kStarImages = 3;
const glm::vec2 kIconSize{230.0f, 270.0f};

using cc::ui::painted;

struct Art {
  std::shared_ptr<cc::Sprite> backdrop, tile, star, starSlot, lock, marker, panel;
};

const Art& art() {
  static const Art a{
      painted("levels_backdrop", 64, 256,
              [](cc::Texture& t) {
                t.verticalGradient(cc::hexColor(0x2E6FB8), cc::hexColor(0x123056));
                t.addNoise(0.015f, 11);
              }),
      painted("levels_tile", 128, 150,
              [](cc::Texture& t) {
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
                cc::icons::arrow(t, {64, 46}, 92, 270.0f, cc::hexColor(0xFFFFFF));
                cc::icons::arrow(t, {64, 48}, 74, 270.0f, cc::hexColor(0xE8412B));
              }),
      painted("levels_panel", 128, 64,
              [](cc::Texture& t) { t.fillRoundedRect(0, 0, 128, 64, 30, cc::hexColor(0xFFFFFF)); }),
  };
  return a;
}

// The icon template: the locked look (lock shown, button not pressable, number, marker and
// stars hidden), with the button bound to the icon's Play.
cc::GameObject* iconTemplate(cc::Engine& e, cc::GameObject* parent) {
  const Art& a = art();
  cc::Image* tile = cc::ui::image(e, "IconPrefab", parent, cc::ui::Place::at({0.5f, 0.5f}, {0, 0}, kIconSize),
                                  cc::colors::white, a.tile);
  cc::GameObject* icon = &tile->gameObject();
  auto* button = icon->addComponent<cc::Button>();
  button->targetGraphic = tile;
  button->setInteractable(false);
  auto* levels = icon->addComponent<Levels>();
  levels->btn = button;
  button->onClick.addPersistentListener(levels, "Play");

  cc::Text* number = cc::ui::text(e, "LevelNo", icon, cc::ui::Place::at({0.5f, 0.58f}, {0, 0}, {200, 130}), "", 96);
  number->bold = true;
  number->color = cc::hexColor(0x5A2E0C);
  number->raycastTarget = false;
  number->gameObject().setActive(false);
  levels->LevelNo = number;

  cc::Image* lock = cc::ui::image(e, "Lock", icon, cc::ui::Place::at({0.5f, 0.58f}, {0, 0}, {110, 110}),
                                  cc::colors::white, a.lock);
  lock->raycastTarget = false;
  levels->LockIcon = &lock->gameObject();

  for (int i = 0; i < kStarImages; ++i) {
    const glm::vec2 at{(static_cast<float>(i) - 1.0f) * 62.0f, i == 1 ? 8.0f : 0.0f};
    cc::Image* slot = cc::ui::image(e, "Slot" + std::to_string(i + 1), icon,
                                    cc::ui::Place::at({0.5f, 0.2f}, at, {58, 58}), cc::colors::white, a.starSlot);
    slot->raycastTarget = false;
    cc::Image* star = cc::ui::image(e, "Star" + std::to_string(i + 1), &slot->gameObject(), cc::ui::Place::fill(),
                                    cc::colors::white, a.star);
    star->raycastTarget = false;
    star->gameObject().setActive(false);
    levels->Stars.emplace_back(&star->gameObject());
  }

  cc::Image* marker = cc::ui::image(e, "CurrentLevel", icon, cc::ui::Place::at({0.5f, 1.0f}, {0, 30}, {120, 90}),
                                    cc::colors::white, a.marker);
  marker->raycastTarget = false;
  marker->gameObject().setActive(false);
  levels->CurrentLevel = &marker->gameObject();

  icon->setActive(false);  // a template: only its copies run
  return icon;
}

std::string modeTitle(std::string_view mode) {
  if (mode == modes::Ramps) return "Ramps";
  if (mode == modes::PizzaDelivery) return "Pizza Delivery";
  return "";
}

}  // namespace

void layoutLevelSelection(cc::Engine& e) {
  const LevelSelectData& settings = LevelSelectData::current();
  const Art& a = art();
  cc::GameObject* canvas = cc::ui::canvas(e, "LevelSelectionCanvas");
  cc::ui::image(e, "Background", canvas, cc::ui::Place::fill(), cc::colors::white, a.backdrop)->raycastTarget = false;

  cc::Text* title = cc::ui::text(e, "Title", canvas, cc::ui::Place::at({0.5f, 1.0f}, {0, -110}, {1200, 120}),
                                 "Select Level", 92);
  title->bold = true;
  title->color = cc::colors::white;
  cc::Text* mode = cc::ui::text(e, "Mode", canvas, cc::ui::Place::at({0.5f, 1.0f}, {0, -200}, {1000, 70}),
                                modeTitle(cc::Prefs::getString(keys::Modeselection)), 48);
  mode->color = cc::hexColor(0xFFD27A);

  cc::ScrollRect* list = cc::ui::horizontalList(
      e, "LevelList", canvas, cc::ui::Place{{0.0f, 0.5f}, {1.0f, 0.5f}, {0, -20}, {-160, 420}}, 40.0f);
  cc::GameObject* listObject = &list->gameObject();
  cc::GameObject* content = &list->content->gameObject();
  if (auto* group = content->getComponent<cc::LayoutGroup>()) {
    group->padding = {40, 40, 0, 0};
  }

  auto* controller = listObject->addComponent<LevelManger>();
  controller->simplemode = settings.deliveryLevels;
  controller->parking = settings.rampLevels;
  // An unknown or missing mode shows the delivery levels and keeps them in the delivery file,
  // rather than writing a nameless ".dat".
  controller->TotalLevels = settings.deliveryLevels;
  controller->filename = std::string(progressFiles::simple);
  controller->zigzag = true;
  controller->icons = false;
  controller->offset = settings.offset;
  controller->parentFirst = content;
  controller->IconPrefab = iconTemplate(e, listObject);

  auto* music = listObject->addComponent<cc::AudioSource>();
  music->setClip(cc::ClipLibrary::standard().get("menu_music"));
  music->setLoop(true);
  music->setPlayOnAwake(true);
  controller->music = music;

  cc::Button* home = cc::ui::button(e, "Home", canvas, cc::ui::Place::at({0.0f, 0.0f}, {190, 110}, {280, 110}), "Menu");
  home->gameObject().getComponent<cc::Image>()->sprite = a.panel;
  home->gameObject().getComponent<cc::Image>()->type = cc::Image::ImageType::Sliced;
  home->onClick.addPersistentListener(controller, "MainMenu");

  cc::Button* reset = cc::ui::button(e, "Reset", canvas, cc::ui::Place::at({1.0f, 0.0f}, {-190, 110}, {280, 110}),
                                     "Reset");
  reset->gameObject().getComponent<cc::Image>()->sprite = a.panel;
  reset->gameObject().getComponent<cc::Image>()->type = cc::Image::ImageType::Sliced;
  reset->gameObject().getComponent<cc::Image>()->color = cc::hexColor(0xFFB3A6);
  reset->onClick.addPersistentListener(controller, "Reset");
}

}  // namespace scenes
