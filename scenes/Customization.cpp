#include "scenes/Customization.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/MenuArt.h"
#include "frontend/User_details.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/render/Camera.h"
#include "platform/render/Icons.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSteps.h"
#include "scenes/MenuStyle.h"
#include "state/Keys.h"
#include "wardrobe/ArrivalEffect.h"
#include "wardrobe/Charactercustomization.h"
#include "wardrobe/OutfitArt.h"
#include "wardrobe/RiderModel.h"
#include "wardrobe/WardrobeFile.h"
#include "world/CanConrtoller.h"

namespace scenes {
namespace {

using cc::ui::Place;
using frontend::menuSprites;

using namespace scenes::style;

// ---- pictures of the shop's own controls ---------------------------------------------------

struct ShopFaces {
  std::shared_ptr<cc::Sprite> select, unlock, frame, left, right, lock;
};

using cc::ui::painted;

const ShopFaces& faces() {
  static const ShopFaces f = [] {
    ShopFaces s;
    s.select = painted("Shop Select", 256, 96, [](cc::Texture& t) {
      t.fillRoundedRect(0, 4, 256, 92, 44, cc::hexColor(0x000000, 0.25f));
      t.fillRoundedRect(0, 0, 256, 88, 44, kBasil);
      cc::icons::check(t, {48, 44}, 48, cc::colors::white);
    });
    s.unlock = painted("Shop Unlock", 256, 96, [](cc::Texture& t) {
      t.fillRoundedRect(0, 4, 256, 92, 44, cc::hexColor(0x000000, 0.25f));
      t.fillRoundedRect(0, 0, 256, 88, 44, cc::hexColor(0xE76F51));
      cc::icons::coin(t, {48, 44}, 54, kCheese);
    });
    s.frame = painted("Shop Frame", 48, 48, [](cc::Texture& t) {
      t.fillRect(0, 0, 48, 7, cc::colors::white);
      t.fillRect(0, 41, 48, 7, cc::colors::white);
      t.fillRect(0, 0, 7, 48, cc::colors::white);
      t.fillRect(41, 0, 7, 48, cc::colors::white);
    });
    s.frame->border = glm::vec4(10.0f);
    s.left = painted("Shop Left", 96, 96, [](cc::Texture& t) {
      t.fillCircle({48, 48}, 46, cc::hexColor(0xFFF3D6));
      cc::icons::arrow(t, {44, 48}, 56, 180.0f, kInk);
    });
    s.right = painted("Shop Right", 96, 96, [](cc::Texture& t) {
      t.fillCircle({48, 48}, 46, cc::hexColor(0xFFF3D6));
      cc::icons::arrow(t, {52, 48}, 56, 0.0f, kInk);
    });
    s.lock = painted("Shop Lock", 96, 96, [](cc::Texture& t) {
      t.fillCircle({48, 48}, 46, cc::hexColor(0x000000, 0.45f));
      cc::icons::lock(t, {48, 48}, 56, cc::colors::white);
    });
    return s;
  }();
  return f;
}

// ---- UI helpers ---------------------------------------------------------------------------

using cc::ui::onClick;
using cc::ui::showOnClick;
constexpr auto shadeOf = cc::ui::parentObject;

// A dark rounded plate that keeps a white title readable over the stage.
void plate(cc::Engine& e, cc::GameObject* parent, const Place& place) {
  cc::Image* p = cc::ui::image(e, "Plate", parent, place, cc::Color(0.23f, 0.14f, 0.09f, 0.55f), menuSprites().pill);
  p->type = cc::Image::ImageType::Sliced;
  p->raycastTarget = false;
}

// A balance or price: its icon, then the number.
cc::Text* amount(cc::Engine& e, const std::string& name, cc::GameObject* parent, const Place& place,
                 const std::shared_ptr<cc::Sprite>& icon, int size, const cc::Color& color = cc::colors::white) {
  cc::GameObject* row = cc::ui::element(e, name, parent, place);
  picture(e, "Icon", row, Place::at({0, 0.5f}, {place.size.y * 0.5f, 0}, {place.size.y * 0.9f, place.size.y * 0.9f}), icon);
  cc::Text* t = label(e, "Value", row, {{0, 0}, {1, 1}, {place.size.y * 0.55f, 0}, {-place.size.y * 1.1f, 0}, {0.5f, 0.5f}}, "",
                      size, color, true);
  t->alignment = cc::TextAnchor::MiddleLeft;
  return t;
}

// ---- the stage ----------------------------------------------------------------------------

cc::GameObject* shape(cc::Engine& e, const std::string& name, cc::GameObject* parent, std::shared_ptr<cc::Mesh> mesh,
                      const glm::vec3& at, const glm::vec3& scale, std::shared_ptr<cc::Material> material) {
  cc::GameObject* o = e.create(name, parent);
  o->transform().setLocalPosition(at);
  o->transform().setLocalScale(scale);
  o->addComponent<cc::MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

std::shared_ptr<cc::Mesh> meshOf(cc::Mesh m) { return std::make_shared<cc::Mesh>(std::move(m)); }

std::shared_ptr<cc::Material> paint(const cc::Color& c) {
  auto m = cc::Material::create("Standard", "Stage paint");
  m->setColor(c);
  return m;
}

cc::GameObject* pose(cc::Engine& e, const std::string& name, cc::GameObject* parent, const WardrobePose& p) {
  cc::GameObject* o = e.create(name, parent);
  o->transform().setPosition(p.position);
  o->transform().lookAt(p.lookAt);
  return o;
}

void stage(cc::Engine& e) {
  cc::GameObject* sun = e.create("Sun");
  sun->transform().setEulerAngles({50.0f, 160.0f, 0.0f});
  sun->addComponent<cc::Light>(cc::Light::Type::Directional, cc::Color(1.0f, 0.96f, 0.9f, 1.0f), 1.1f);
  cc::GameObject* fill = e.create("Fill light");
  fill->transform().setPosition({-2.0f, 2.5f, 2.5f});
  auto* lamp = fill->addComponent<cc::Light>(cc::Light::Type::Point, cc::hexColor(0xFFE3B8), 0.8f);
  lamp->range = 8.0f;

  cc::GameObject* room = e.create("Stage");
  const auto box = meshOf(cc::primitive::box());
  const auto disc = meshOf(cc::primitive::cylinder(0.5f, 1.0f, 32));
  const auto dome = meshOf(cc::primitive::sphere(0.5f, 24, 16));
  const auto wall = paint(cc::hexColor(0xE9965A));
  shape(e, "Floor", room, meshOf(cc::primitive::plane(16.0f, 16.0f)), {0, 0, 0}, glm::vec3(1.0f), paint(cc::hexColor(0x8C5A3C)));
  shape(e, "Platform", room, disc, {0, 0.06f, 0}, {1.9f, 0.12f, 1.9f}, paint(kCheese));
  shape(e, "Platform rim", room, disc, {0, 0.03f, 0}, {2.1f, 0.06f, 2.1f}, paint(cc::hexColor(0xC8553D)));
  shape(e, "Back wall", room, box, {0, 2.5f, -3.0f}, {16.0f, 5.0f, 0.2f}, paint(cc::hexColor(0xF4A261)));
  shape(e, "Left wall", room, box, {-5.0f, 2.5f, 2.0f}, {0.2f, 5.0f, 10.0f}, wall);
  shape(e, "Right wall", room, box, {5.0f, 2.5f, 2.0f}, {0.2f, 5.0f, 10.0f}, wall);
  // A pizza-oven arch behind the riders, for the shop's look.
  shape(e, "Oven", room, dome, {0, 0.9f, -2.9f}, {2.6f, 2.2f, 0.6f}, paint(cc::hexColor(0xB5651D)));
  shape(e, "Oven mouth", room, dome, {0, 0.75f, -2.6f}, {1.3f, 1.0f, 0.2f}, paint(cc::hexColor(0x2B1B12)));
}

// Arrival effect templates: sparks of a few colours that fly out and fade.
std::vector<cc::Ref<cc::GameObject>> arrivalEffects(cc::Engine& e) {
  cc::GameObject* templates = e.create("Effect templates");
  templates->setActive(false);
  const std::vector<std::vector<cc::Color>> palettes = {
      {kCheese, cc::colors::white, cc::hexColor(0xFFD166)},
      {kTomato, kBasil, kCheese, cc::hexColor(0x457B9D)},
  };
  const char* names[] = {"Sparkles", "Confetti"};
  const auto spark = meshOf(cc::primitive::box());
  std::vector<cc::Ref<cc::GameObject>> out;
  for (std::size_t p = 0; p < palettes.size(); ++p) {
    cc::GameObject* effect = e.create(names[p], templates);
    effect->addComponent<ArrivalEffect>();
    std::vector<std::shared_ptr<cc::Material>> colours;
    for (const cc::Color& c : palettes[p]) colours.push_back(paint(c));
    for (int i = 0; i < 16; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / 16.0f;
      const glm::vec3 at{0.35f * std::cos(angle), 0.15f + 0.1f * static_cast<float>(i % 4), 0.35f * std::sin(angle)};
      shape(e, "Spark", effect, spark, at, glm::vec3(0.07f), colours[static_cast<std::size_t>(i) % colours.size()]);
    }
    out.emplace_back(effect);
  }
  return out;
}

// ---- the screens --------------------------------------------------------------------------

struct Shop {
  Charactercustomization* c = nullptr;
  User_details* modes = nullptr;  // the shared "store the mode, open level select" step
  cc::GameObject* canvas = nullptr;
  cc::GameObject* cartPanel = nullptr;
  cc::GameObject* confirmPanel = nullptr;
  // Buttons that open a panel built after them, wired once every panel exists.
  cc::Button* cartButton = nullptr;
  cc::Button* payCoins = nullptr;
  cc::Button* payCash = nullptr;
};

void characterPanel(cc::Engine& e, Shop& s) {
  Charactercustomization* c = s.c;
  cc::GameObject* panel = cc::ui::element(e, "Character_Panel", s.canvas, Place::fill());
  c->Character_Panel = panel;

  cc::Button* home = pill(e, "Home", panel, Place::at({0, 1}, {170, -80}, {260, 100}), "Menu", kCream, 40);
  onClick(home, [&e] { e.scenes().load(sceneNames::MainMenu); });
  plate(e, panel, Place::at({0.5f, 1}, {0, -80}, {900, 120}));
  label(e, "Title", panel, Place::at({0.5f, 1}, {0, -80}, {900, 110}), "Choose your rider", 72, cc::colors::white, true);
  c->Character_Coins_val = amount(e, "Coins", panel, Place::at({1, 1}, {-200, -80}, {300, 80}), menuSprites().coin, 52);

  cc::Button* previous = cc::ui::button(e, "Previous", panel, Place::at({0, 0.5f}, {170, 60}, {170, 170}));
  previous->image()->sprite = faces().left;
  previous->onClick.addPersistentListener(c, "Previous");
  c->previousbtn = previous;
  cc::Button* next = cc::ui::button(e, "Next", panel, Place::at({1, 0.5f}, {-170, 60}, {170, 170}));
  next->image()->sprite = faces().right;
  next->onClick.addPersistentListener(c, "Next");
  c->nextbtn = next;

  c->Lock = &picture(e, "Lock", panel, Place::at({0.5f, 0.5f}, {0, 300}, {140, 140}), faces().lock)->gameObject();

  c->Price_Panel_Val = amount(e, "Price", panel, Place::at({0.5f, 0}, {390, 140}, {260, 80}), menuSprites().coin, 56);
  cc::Button* buy = cc::ui::button(e, "Character_Buy", panel, Place::at({0.5f, 0}, {0, 140}, {460, 150}));
  buy->image()->sprite = faces().select;
  c->buychracter = buy;
  c->btnselect = faces().select;
  c->btnbuy = faces().unlock;
  if (cc::Transform* t = buy->transform().find("Text")) {
    auto* caption = t->gameObject().getComponent<cc::Text>();
    caption->fontSize = 60;
    caption->bold = true;
    caption->color = cc::colors::white;
    caption->raycastTarget = false;
    t->gameObject().getComponent<cc::RectTransform>()->anchoredPosition = {30, 4};
    c->Character_Buy_Text = caption;
  }
  buy->onClick.addPersistentListener(c, "Character_Buy");

  cc::Button* emote = pill(e, "Emote", panel, Place::at({0, 0}, {200, 140}, {300, 110}), "Say hi!", kCheese, 44);
  emote->onClick.addPersistentListener(c, "Emotes");
  cc::Button* look = pill(e, "LookAround", panel, Place::at({1, 0}, {-200, 140}, {300, 110}), "Look around", kCream, 40);
  look->onClick.addPersistentListener(c, "Scene_Call");
  cc::Button* front = pill(e, "FrontView", panel, Place::at({1, 0}, {-200, 270}, {300, 100}), "Front view", kCream, 36);
  front->onClick.addPersistentListener(c, "Back_to_Character_Shop");
}

// The panel shown once a rider is chosen: dress up, ride a mode, or go back to the menu.
void modePanel(cc::Engine& e, Shop& s) {
  Charactercustomization* c = s.c;
  cc::GameObject* box = dialog(e, "ModePanel", s.canvas, {1100, 760});
  cc::GameObject* panel = shadeOf(box);
  c->ModePanel = panel;
  label(e, "Title", box, Place::at({0.5f, 1}, {0, -80}, {900, 100}), "Ready to ride!", 72, kInk, true);

  cc::Button* dress = pill(e, "DressUp", box, Place::at({0.5f, 0.66f}, {0, 0}, {620, 130}), "Dress up", kCheese, 56);
  showOnClick(dress, panel, false);
  showOnClick(dress, c->Character_Panel.get(), false);
  onClick(dress, [c = cc::Ref<Charactercustomization>(c)] {
    if (c && c->Customize_Panel) c->Customize_Panel->setActive(true);
  });
  dress->onClick.addPersistentListener(c, "Tuto");

  cc::Button* delivery = pill(e, std::string(modes::PizzaDelivery), box, Place::at({0.5f, 0.42f}, {-250, 0}, {440, 130}),
                              "Pizza Delivery", kTomato, 48);
  delivery->onClick.addPersistentListener(s.modes, "Mode_button", cc::OpArg(std::string(modes::PizzaDelivery)));
  cc::Button* ramps = pill(e, std::string(modes::Ramps), box, Place::at({0.5f, 0.42f}, {250, 0}, {440, 130}), "Ramps", kBasil, 48);
  ramps->onClick.addPersistentListener(s.modes, "Mode_button", cc::OpArg(std::string(modes::Ramps)));

  cc::Button* menu = pill(e, "MainMenu", box, Place::at({0.5f, 0}, {-220, 100}, {380, 110}), "Main menu", kCream, 44);
  onClick(menu, [&e] { e.scenes().load(sceneNames::MainMenu); });
  cc::Button* back = pill(e, "Back", box, Place::at({0.5f, 0}, {220, 100}, {380, 110}), "Other rider", kCream, 44);
  showOnClick(back, panel, false);
  back->onClick.addPersistentListener(c, "Back_to_Character_Shop");
}

// The outfit view: category buttons, the item row, the colour buttons and the cart button.
void customizePanel(cc::Engine& e, Shop& s, const WardrobeFile& file) {
  Charactercustomization* c = s.c;
  cc::GameObject* panel = cc::ui::element(e, "Customize_Panel", s.canvas, Place::fill());
  c->Customize_Panel = panel;

  cc::Button* back = pill(e, "Back", panel, Place::at({0, 1}, {170, -80}, {260, 100}), "Back", kCream, 40);
  back->onClick.addPersistentListener(c, "Back_to_Character_Shop");
  plate(e, panel, Place::at({0.5f, 1}, {0, -80}, {700, 120}));
  c->PanelText = label(e, "PanelText", panel, Place::at({0.5f, 1}, {0, -80}, {900, 110}), "", 72, cc::colors::white, true);
  c->Our_coins = amount(e, "Coins", panel, Place::at({1, 1}, {-460, -80}, {260, 80}), menuSprites().coin, 48);
  c->Our_cash = amount(e, "Cash", panel, Place::at({1, 1}, {-170, -80}, {240, 80}), menuSprites().cash, 48);

  // One button per category, named after it: the name is what a click is recognised by and
  // what the panel title shows.
  cc::GameObject* column = cc::ui::element(e, "Categories", panel, Place::at({0, 0.5f}, {170, 30}, {280, 600}));
  auto* stack = column->addComponent<cc::LayoutGroup>(cc::LayoutGroup::Axis::Vertical, 18.0f);
  stack->crossAlignment = cc::LayoutGroup::Align::Center;
  std::vector<cc::GameObject*> mainButtons;
  for (const WardrobeCategory& category : file.categories) {
    cc::Button* b = pill(e, category.name, column, Place::at({0.5f, 0.5f}, {0, 0}, {260, 104}), category.name, kCheese, 42);
    b->onClick.addPersistentListener(c, "Main_panel_buttons");
    mainButtons.push_back(&b->gameObject());
  }

  // Items, in a row along the bottom.
  cc::Image* tray = cc::ui::image(e, "Tray", panel, Place::at({0.5f, 0}, {0, 165}, {1280, 270}), cc::Color(1, 1, 1, 0.85f),
                                  menuSprites().panel);
  tray->type = cc::Image::ImageType::Sliced;
  cc::ScrollRect* list = cc::ui::horizontalList(e, "Items", &tray->gameObject(), Place::fill(18.0f), 22.0f);
  c->InnerButtonsPanel = &list->content->gameObject();
  if (auto* row = list->content->gameObject().getComponent<cc::LayoutGroup>()) row->padding = {12, 12, 0, 0};

  s.cartButton = pill(e, "Cart", panel, Place::at({1, 0}, {-125, 165}, {210, 120}), "Cart", kBasil, 52);
  s.cartButton->onClick.addPersistentListener(c, "Ok");

  // Colour buttons for each colourable category, numbered from 1 as the colour operation takes them.
  for (std::size_t k = 0; k < file.categories.size(); ++k) {
    const WardrobeCategory& category = file.categories[k];
    if (!category.colourable()) continue;
    const float height = 30.0f + 90.0f * static_cast<float>(category.colours.size());
    cc::Image* holder = cc::ui::image(e, category.name + " colours", panel, Place::at({1, 0.5f}, {-100, 100}, {130, height}),
                                      cc::Color(1, 1, 1, 0.85f), menuSprites().panel);
    holder->type = cc::Image::ImageType::Sliced;
    cc::GameObject* colours = &holder->gameObject();
    auto* swatches = colours->addComponent<cc::LayoutGroup>(cc::LayoutGroup::Axis::Vertical, 10.0f);
    swatches->padding = {0, 0, 15, 15};
    for (std::size_t n = 0; n < category.colours.size(); ++n) {
      cc::Button* swatch = cc::ui::button(e, "Colour " + std::to_string(n + 1), colours, Place::at({0.5f, 0.5f}, {0, 0}, {80, 80}));
      swatch->image()->sprite = frontend::menuSprites().mark;
      swatch->image()->color = category.colours[n];
      cc::ui::image(e, "Fill", &swatch->gameObject(), Place::fill(12.0f), category.colours[n])->raycastTarget = false;
      swatch->onClick.addPersistentListener(c, "Texturize_Object_button", cc::OpArg(static_cast<int>(n + 1)));
    }
    colours->setActive(false);
    for (Characters& rider : c->Character)
      if (k < rider.Category.size() && !rider.Category[k].Item.empty()) rider.Category[k].Item.front().Texture_buttons_panel = colours;
  }

  for (Characters& rider : c->Character)
    for (std::size_t k = 0; k < rider.Category.size() && k < mainButtons.size(); ++k) rider.Category[k].MainButton = mainButtons[k];
}

void cartPanel(cc::Engine& e, Shop& s) {
  Charactercustomization* c = s.c;
  cc::GameObject* box = dialog(e, "CartPanel", s.canvas, {1600, 820});
  s.cartPanel = shadeOf(box);
  label(e, "Title", box, Place::at({0.5f, 1}, {0, -70}, {900, 90}), "Your cart", 72, kInk, true);
  label(e, "Hint", box, Place::at({0.5f, 1}, {0, -140}, {1300, 50}), "Tap an item to leave it out or put it back", 34, kInk);
  cc::ScrollRect* list = cc::ui::horizontalList(e, "Entries", box, Place::at({0.5f, 0.5f}, {0, 40}, {1440, 320}), 24.0f);
  c->CartButtonsPanel = &list->content->gameObject();

  label(e, "TotalLabel", box, Place::at({0.5f, 0}, {-420, 250}, {260, 70}), "Total", 52, kInk, true);
  c->totalprice_coins = amount(e, "TotalCoins", box, Place::at({0.5f, 0}, {-80, 250}, {280, 80}), menuSprites().coin, 56, kInk);
  c->totalprice_cash = amount(e, "TotalCash", box, Place::at({0.5f, 0}, {280, 250}, {280, 80}), menuSprites().cash, 56, kInk);

  s.payCoins = pill(e, "PayCoins", box, Place::at({0.5f, 0}, {-440, 100}, {420, 120}), "Pay with coins", kCheese, 44);
  s.payCoins->onClick.addPersistentListener(c, "Coins_buy_button");
  s.payCash = pill(e, "PayCash", box, Place::at({0.5f, 0}, {20, 100}, {420, 120}), "Pay with cash", kBasil, 44);
  s.payCash->onClick.addPersistentListener(c, "Cash_buy_button");
  cc::Button* close = pill(e, "Close", box, Place::at({0.5f, 0}, {450, 100}, {320, 120}), "Close", kCream, 44);
  showOnClick(close, s.cartPanel, false);
}

void dialogs(cc::Engine& e, Shop& s) {
  Charactercustomization* c = s.c;
  // After the cart in the canvas, so the confirmation and a warning are drawn over it.
  cc::GameObject* confirm = dialog(e, "ConfirmPanel", s.canvas, {1100, 480});
  s.confirmPanel = shadeOf(confirm);
  c->Confirm_message = label(e, "Message", confirm, Place::at({0.5f, 0.64f}, {0, 0}, {980, 160}), "", 52, kInk, true);
  cc::Button* buy = pill(e, "Buy", confirm, Place::at({0.5f, 0.24f}, {-220, 0}, {360, 120}), "Buy", kBasil, 52);
  c->Buy_button = &buy->gameObject();
  // Hidden first: the payment bound at run time may show the warning on top.
  showOnClick(buy, s.confirmPanel, false);
  showOnClick(buy, s.cartPanel, false);
  cc::Button* no = pill(e, "No", confirm, Place::at({0.5f, 0.24f}, {220, 0}, {360, 120}), "No", kCream, 52);
  showOnClick(no, s.confirmPanel, false);

  cc::GameObject* warning = dialog(e, "WarningPanel", s.canvas, {1100, 440});
  c->WarningPanel = shadeOf(warning);
  c->Warning_message = label(e, "Message", warning, Place::at({0.5f, 0.64f}, {0, 0}, {980, 160}),
                             "You don't have enough Coins", 52, kInk, true);
  showOnClick(pill(e, "Ok", warning, Place::at({0.5f, 0.22f}, {0, 0}, {320, 110}), "OK", kCheese, 52), c->WarningPanel.get(), false);

  cc::GameObject* done = dialog(e, "SuccessPanel", s.canvas, {1000, 440});
  c->successpanel = shadeOf(done);
  label(e, "Message", done, Place::at({0.5f, 0.64f}, {0, 0}, {900, 160}), "Enjoy your new look!", 64, kInk, true);
  showOnClick(pill(e, "Ok", done, Place::at({0.5f, 0.22f}, {0, 0}, {320, 110}), "OK", kCheese, 52), c->successpanel.get(), false);

  cc::GameObject* tutorial = dialog(e, "Tutorial", s.canvas, {1300, 620});
  c->Tutorial = shadeOf(tutorial);
  label(e, "Title", tutorial, Place::at({0.5f, 1}, {0, -80}, {1100, 90}), "Dress your rider", 68, kInk, true);
  label(e, "Steps", tutorial, Place::at({0.5f, 0.52f}, {0, 0}, {1150, 260}),
        "Pick a category on the left, then tap an item below to try it on.\n"
        "Everything you try waits in your cart: open it to pay with coins or cash.",
        42, kInk);
  showOnClick(pill(e, "Ok", tutorial, Place::at({0.5f, 0}, {0, 100}, {360, 110}), "Got it!", kCheese, 52), c->Tutorial.get(), false);
}

// The run-time buttons' templates, kept hidden under the canvas.
void templates(cc::Engine& e, Shop& s) {
  Charactercustomization* c = s.c;
  const auto& art = menuSprites();
  cc::GameObject* shelf = cc::ui::element(e, "Templates", s.canvas, Place::fill());
  shelf->setActive(false);

  // Item button: the picture is the button's own image; children 0 and 1 are the coin and
  // cash prices, child 2 the selection frame.
  cc::Image* face = cc::ui::image(e, "ItemButton", shelf, Place::at({0.5f, 0.5f}, {0, 0}, {200, 220}));
  face->preserveAspect = true;
  face->gameObject().addComponent<cc::Button>()->targetGraphic = face;
  cc::GameObject* button = &face->gameObject();
  // Each price sits right of its icon, in half the tile.
  cc::Text* coins = label(e, "Coins", button, {{0, 0}, {0.5f, 0}, {17, 24}, {-34, 40}, {0.5f, 0.5f}}, "", 26, kInk, true);
  cc::Text* cash = label(e, "Cash", button, {{0.5f, 0}, {1, 0}, {19, 24}, {-38, 40}, {0.5f, 0.5f}}, "", 26, kInk, true);
  coins->alignment = cash->alignment = cc::TextAnchor::MiddleLeft;
  coins->wrap = cash->wrap = false;
  cc::Image* frame = cc::ui::image(e, "Frame", button, Place::fill(-6.0f), kTomato, faces().frame);
  frame->type = cc::Image::ImageType::Sliced;
  frame->raycastTarget = false;
  picture(e, "CoinIcon", button, Place::at({0, 0}, {18, 24}, {28, 28}), art.coin);
  picture(e, "CashIcon", button, Place::at({0.5f, 0}, {18, 24}, {34, 24}), art.cash);
  c->Instantiate_inner_btn = button;

  // Cart entry: child 0 the picture, 1 the include mark, 2 and 3 the prices.
  cc::Image* tile = cc::ui::image(e, "CartEntry", shelf, Place::at({0.5f, 0.5f}, {0, 0}, {220, 290}), kCream, art.tile);
  tile->type = cc::Image::ImageType::Sliced;
  tile->gameObject().addComponent<cc::Button>()->targetGraphic = tile;
  cc::GameObject* box = &tile->gameObject();
  picture(e, "Picture", box, Place::at({0.5f, 1}, {0, -100}, {180, 180}), nullptr);
  picture(e, "Included", box, Place::at({1, 1}, {-28, -28}, {60, 60}), art.tick);
  cc::Text* entryCoins = label(e, "Coins", box, Place::at({0.5f, 0}, {30, 70}, {120, 44}), "", 32, kInk, true);
  cc::Text* entryCash = label(e, "Cash", box, Place::at({0.5f, 0}, {30, 26}, {120, 44}), "", 32, kInk, true);
  entryCoins->alignment = entryCash->alignment = cc::TextAnchor::MiddleLeft;
  picture(e, "CoinIcon", box, Place::at({0.5f, 0}, {-60, 70}, {36, 36}), art.coin);
  picture(e, "CashIcon", box, Place::at({0.5f, 0}, {-60, 26}, {42, 30}), art.cash);
  c->Instantiate_cart_btn = box;
}

}  // namespace

void layoutCustomization(cc::Engine& e) {
  const WardrobeFile& file = WardrobeFile::current();
  const OutfitArt art(file);

  stage(e);
  cc::GameObject* camera = e.create("Main Camera");
  camera->setTag("MainCamera");
  camera->addComponent<cc::Camera>();
  camera->transform().setPosition(file.characterView.position);
  camera->transform().lookAt(file.characterView.lookAt);

  cc::GameObject* poses = e.create("Camera poses");
  cc::GameObject* characterView = pose(e, "Character view", poses, file.characterView);
  cc::GameObject* backView = pose(e, "Back view", poses, file.backView);
  std::vector<cc::GameObject*> categoryViews;
  for (const WardrobeCategory& category : file.categories) categoryViews.push_back(pose(e, category.name + " view", poses, category.camera));

  // The riders stand on the platform.
  cc::GameObject* riders = e.create("Riders");
  riders->transform().setPosition({0.0f, 0.12f, 0.0f});
  std::vector<Characters> catalogue = RiderModel::buildAll(e, file, art, riders, RiderModel::Options{.emotes = true});
  for (Characters& rider : catalogue)
    for (std::size_t k = 0; k < rider.Category.size() && k < categoryViews.size(); ++k)
      rider.Category[k].CameraTransformPosition = categoryViews[k];
  cc::GameObject* effects = e.create("Arrival effects");
  effects->transform().setPosition({0.0f, 0.12f, 0.0f});

  cc::GameObject* controller = e.create("CharacterShop");
  auto* c = controller->addComponent<Charactercustomization>();
  c->Character = std::move(catalogue);
  c->player_animator = c->Character.front().Character->getComponent<cc::Animator>();
  c->MainCamera = camera;
  // "Look around" sets the camera circling the riders.
  auto* orbit = camera->addComponent<CanConrtoller>();
  orbit->target = riders;
  orbit->setEnabled(false);
  c->cameraOrbit = orbit;
  c->Menu_to_Customization_pos = characterView;
  c->Cutomization_to_back_pos = backView;
  c->Particle_Spawn_pos = effects;
  c->Character_spawn_particle = arrivalEffects(e);
  auto* click = controller->addComponent<cc::AudioSource>();
  click->setClip(cc::ClipLibrary::standard().get("click"));
  click->setPlayOnAwake(false);
  c->Click = click;

  // The profile's mode step, borrowed without the profile: switched off, it only lends its
  // "store the mode, open level select a second later" operation.
  cc::GameObject* modeStep = e.create("ModeStep");
  auto* modes = modeStep->addComponent<User_details>();
  modes->setEnabled(false);

  Shop s;
  s.c = c;
  s.modes = modes;
  s.canvas = cc::ui::canvas(e, "ShopCanvas");
  characterPanel(e, s);
  customizePanel(e, s, file);
  modePanel(e, s);
  cartPanel(e, s);
  dialogs(e, s);
  showOnClick(s.cartButton, s.cartPanel, true);
  showOnClick(s.payCoins, s.confirmPanel, true);
  showOnClick(s.payCash, s.confirmPanel, true);
  templates(e, s);
  for (cc::GameObject* hidden : {c->ModePanel.get(), c->Customize_Panel.get(), s.cartPanel, s.confirmPanel,
                                 c->WarningPanel.get(), c->successpanel.get(), c->Tutorial.get()})
    hidden->setActive(false);
}

}  // namespace scenes
