#include "scenes/Showroom.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "frontend/MenuArt.h"
#include "platform/core/Log.h"
#include "platform/kit/ColorPickerWidget.h"
#include "platform/kit/Turntable.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSteps.h"
#include "showroom/InAppManager.h"
#include "showroom/PaintFinish.h"
#include "showroom/ShowroomArt.h"
#include "showroom/StageCover.h"
#include "showroom/VehicleFile.h"
#include "showroom/VehicleModel.h"
#include "showroom/VehicleNameplate.h"
#include "state/Keys.h"
#include "wardrobe/OutfitArt.h"
#include "wardrobe/RiderModel.h"
#include "wardrobe/WardrobeFile.h"
#include "world/CanConrtoller.h"

#include "scenes/MenuStyle.h"

namespace scenes {
namespace {

using cc::ui::Place;
using frontend::menuSprites;

using namespace scenes::style;
const cc::Color kCard{0.16f, 0.1f, 0.07f, 0.78f};
const cc::Color kGarageWall = cc::hexColor(0x3d4a5c);
const cc::Color kGarageFloor = cc::hexColor(0x2b2f36);
const cc::Color kPlatform = cc::hexColor(0x5d6d7e);

// The garage writes cream on dark cards and uses slightly smaller buttons than the menu.
cc::Text* label(cc::Engine& e, const std::string& name, cc::GameObject* parent, const Place& place, const std::string& text,
                int size, const cc::Color& color = kCream, bool bold = false) {
  return style::label(e, name, parent, place, text, size, color, bold);
}

cc::Button* pill(cc::Engine& e, const std::string& name, cc::GameObject* parent, const Place& place, const std::string& text,
                 const cc::Color& color = kCream, int size = 40) {
  return style::pill(e, name, parent, place, text, color, size);
}

// Where the stage's pieces stand, in metres; the camera looks along +Z at the turntable.
const glm::vec3 kShowroomEye{0.0f, 2.3f, -7.4f};
const glm::vec3 kShowroomLook{0.0f, 0.8f, 0.0f};
const glm::vec3 kPaintEye{3.4f, 1.9f, -4.6f};
const glm::vec3 kPaintLook{1.3f, 0.7f, 0.0f};
const glm::vec3 kRiderSpot{7.5f, 0.0f, 1.0f};
const glm::vec3 kRiderEye{4.0f, 1.5f, -6.5f};
const glm::vec3 kRiderLook{9.4f, 1.0f, -0.6f};  // the rider stands left of the mode buttons
constexpr float kDiscRadius = 3.0f, kDiscHeight = 0.2f;
constexpr float kStartSpin = -15.0f;
constexpr float kThumbnailsY = 185.0f;  // centre of the thumbnail row above the screen's bottom edge

Place leftAligned(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) { return {anchor, anchor, position, size, {0.0f, 0.5f}}; }

cc::GameObject* card(cc::Engine& e, const std::string& name, cc::GameObject* parent, const Place& place) {
  cc::Image* box = cc::ui::image(e, name, parent, place, kCard, menuSprites().panel);
  box->type = cc::Image::ImageType::Sliced;
  box->raycastTarget = false;
  return &box->gameObject();
}

using cc::ui::hideOnClick;
using cc::ui::onClick;
constexpr auto coverOf = cc::ui::parentObject;

cc::GameObject* pose(cc::Engine& e, const char* name, cc::GameObject* parent, const glm::vec3& eye, const glm::vec3& look) {
  cc::GameObject* p = e.create(name, parent);
  p->transform().setPosition(eye);
  p->transform().lookAt(look);
  return p;
}

cc::GameObject* solid(cc::Engine& e, const char* name, cc::GameObject* parent, cc::Mesh mesh, const glm::vec3& at,
                      const cc::Color& color) {
  cc::GameObject* go = e.create(name, parent);
  go->transform().setLocalPosition(at);
  auto material = cc::Material::create("Standard", name);
  material->setColor(color);
  go->addComponent<cc::MeshRenderer>(std::make_shared<cc::Mesh>(std::move(mesh)), material);
  return go;
}

struct Build {
  cc::Engine& e;
  const VehicleFile& file;
  InAppManager* shop;
  cc::GameObject* root;   // "Showroom"
  cc::GameObject* panel;  // the menu's ShopPanel
};

// ---- the 3D stage --------------------------------------------------------------------------

void garage(Build& b, cc::GameObject* stage) {
  cc::Engine& e = b.e;
  solid(e, "Floor", stage, cc::primitive::plane(40.0f, 40.0f), {0.0f, 0.0f, 0.0f}, kGarageFloor);
  solid(e, "Back wall", stage, cc::primitive::box({40.0f, 12.0f, 0.3f}), {0.0f, 6.0f, 9.0f}, kGarageWall);
  cc::GameObject* sun = e.create("Key light", stage);
  sun->transform().setEulerAngles({50.0f, 30.0f, 0.0f});
  sun->addComponent<cc::Light>(cc::Light::Type::Directional, cc::colors::white, 0.9f);
  cc::GameObject* lamp = e.create("Ceiling lamp", stage);
  lamp->transform().setPosition({0.0f, 5.0f, -1.5f});
  auto* spot = lamp->addComponent<cc::Light>(cc::Light::Type::Point, cc::hexColor(0xfff1d6), 0.8f);
  spot->range = 12.0f;
}

void turntable(Build& b, cc::GameObject* stage) {
  cc::Engine& e = b.e;
  cc::GameObject* display = e.create("Vehicle display", stage);
  b.shop->vehicles = display;
  solid(e, "Plinth", display, cc::primitive::cylinder(kDiscRadius + 0.25f, 0.08f, 40), {0.0f, 0.04f, 0.0f}, kPlatform * 0.6f);
  cc::GameObject* table = e.create("Turntable", display);
  table->addComponent<cc::Turntable>(glm::vec3(0.0f, kStartSpin, 0.0f));
  solid(e, "Disc", table, cc::primitive::cylinder(kDiscRadius, kDiscHeight, 40), {0.0f, kDiscHeight * 0.5f, 0.0f}, kPlatform);
  cc::GameObject* spot = e.create("Display point", table);
  spot->transform().setLocalPosition({0.0f, kDiscHeight, 0.0f});
  b.shop->vehiclwpos = spot;

  VehicleModelBuilder models(e);
  for (std::size_t i = 0; i < b.file.vehicles.size(); ++i) {
    const VehicleEntry& v = b.file.vehicles[i];
    VehiclePaint& paint = models.build(v, table, "Vehicle " + std::to_string(i) + " " + v.name);
    cc::GameObject* model = &paint.gameObject();
    model->transform().setLocalPosition({0.0f, kDiscHeight, 0.0f});
    model->setActive(i == 0);
    // The models wear the paint bought last time from the start, as the play scene's do.
    applyStoredPaint(static_cast<int>(i), *model);

    CarsInfo car;
    car.Vehicles = model;
    car.Coin_Price = v.coins;
    car.Cash_Price = v.cash;
    car.isunlock = v.owned;
    car.Vehicle_colour = paint.material->color();
    car.Factory_colour = v.colour;
    car.Vehicle_material = paint.material;
    car.Custom_MainTexture = paint.finishTexture;
    car.Custom_PaintTexture = paint.finishMask;
    // The bars show the figures the vehicle really drives with.
    car.BrakeTorque = v.driving.brakeBar();
    car.Speed = v.driving.speedBar();
    car.Sensitivity = v.driving.handlingBar();
    car.fov = v.fov;
    b.shop->Obj.push_back(std::move(car));
  }
}

void camera(Build& b, cc::GameObject* stage) {
  cc::Engine& e = b.e;
  b.shop->campos = pose(e, "Showroom view", stage, kShowroomEye, kShowroomLook);
  b.shop->colorcampos = pose(e, "Paint view", stage, kPaintEye, kPaintLook);
  b.shop->InapToCustomPos = pose(e, "Rider corner view", stage, kRiderEye, kRiderLook);
  // The camera hangs from a rig; the paint view detaches it to glide in world space.
  cc::GameObject* rig = e.create("Camera rig", stage);
  cc::GameObject* cam = e.create("Main Camera", rig);
  cam->setTag("MainCamera");
  cam->transform().setPositionAndRotation(b.shop->campos->transform().position(), b.shop->campos->transform().rotation());
  auto* c = cam->addComponent<cc::Camera>();
  c->clearFlags = cc::Camera::Clear::SolidColor;
  c->backgroundColor = kGarageWall * 0.7f + cc::Color(0, 0, 0, 0.3f);
  c->fieldOfView = b.file.vehicles.front().fov;
  b.shop->MainCamera = cam;
  // The slow orbit around the turntable; choosing a vehicle and the paint view stop it.
  auto* orbit = cam->addComponent<CanConrtoller>();
  orbit->target = b.shop->vehicles;
  b.shop->cameraOrbit = orbit;
}

void riderCorner(Build& b, cc::GameObject* stage) {
  cc::Engine& e = b.e;
  cc::GameObject* corner = e.create("Rider corner", stage);
  corner->transform().setPosition(kRiderSpot);
  solid(e, "Rider plinth", corner, cc::primitive::cylinder(1.1f, 0.15f, 32), {0.0f, 0.075f, 0.0f}, kCheese * 0.8f);
  const WardrobeFile& wardrobe = WardrobeFile::current();
  const int count = static_cast<int>(wardrobe.characters.size());
  const int c = std::clamp(static_cast<int>(cc::Prefs::getInt(keys::ActivePlayer)), 0, count - 1);
  OutfitArt art(wardrobe);
  Characters rider = RiderModel::build(e, wardrobe, art, c, corner, {});
  if (rider.Character) {
    rider.Character->transform().setLocalPosition({0.0f, 0.15f, 0.0f});
    rider.Character->transform().setLocalEulerAngles({0.0f, 200.0f, 0.0f});  // facing the camera
    std::vector<int> stored(rider.Category.size(), 0);
    for (std::size_t k = 0; k < stored.size(); ++k) stored[k] = cc::Prefs::getInt(keys::ItemId(c, static_cast<int>(k)));
    rider.putOnSavedOutfit(c, stored);
  }
  corner->setActive(false);
  b.shop->characters = corner;
}

// ---- the showroom screen -------------------------------------------------------------------

void balances(Build& b, cc::GameObject* parent) {
  cc::Engine& e = b.e;
  const auto& art = menuSprites();
  cc::GameObject* bar = card(e, "Balances", parent, Place::at({1, 1}, {-290, -60}, {540, 90}));
  picture(e, "CoinIcon", bar, Place::at({0, 0.5f}, {50, 0}, {60, 60}), art.coin);
  b.shop->OurCoins = label(e, "Coins", bar, leftAligned({0, 0.5f}, {90, 0}, {180, 60}), "0", 44, cc::colors::white, true);
  b.shop->OurCoins->alignment = cc::TextAnchor::MiddleLeft;
  picture(e, "CashIcon", bar, Place::at({0, 0.5f}, {310, 0}, {80, 56}), art.cash);
  b.shop->Our_Cash = label(e, "Cash", bar, leftAligned({0, 0.5f}, {360, 0}, {160, 60}), "0", 44, cc::colors::white, true);
  b.shop->Our_Cash->alignment = cc::TextAnchor::MiddleLeft;
}

void infoCard(Build& b, cc::GameObject* parent) {
  cc::Engine& e = b.e;
  const auto& art = menuSprites();
  cc::GameObject* info = card(e, "VehicleInfo", parent, Place::at({0, 0.5f}, {250, 40}, {420, 560}));
  cc::Text* name = label(e, "Name", info, Place::at({0.5f, 1}, {0, -55}, {400, 70}), b.file.vehicles.front().name, 48,
                         cc::colors::white, true);
  auto* plate = info->addComponent<VehicleNameplate>();
  plate->showroom = b.shop;
  plate->label = name;
  for (const VehicleEntry& v : b.file.vehicles) plate->names.push_back(v.name);

  picture(e, "CoinIcon", info, Place::at({0, 1}, {60, -140}, {56, 56}), art.coin);
  b.shop->Coin_price = label(e, "CoinPrice", info, leftAligned({0, 1}, {100, -140}, {280, 60}), "", 44, kCheese, true);
  b.shop->Coin_price->alignment = cc::TextAnchor::MiddleLeft;
  picture(e, "CashIcon", info, Place::at({0, 1}, {60, -215}, {72, 50}), art.cash);
  b.shop->Cash_price = label(e, "CashPrice", info, leftAligned({0, 1}, {100, -215}, {280, 60}), "", 44, kBasil * 1.4f, true);
  b.shop->Cash_price->alignment = cc::TextAnchor::MiddleLeft;

  // Bars in the order the showroom fills them: [0] speed, [1] brake, [2] handling.
  const char* stats[] = {"Speed", "Brake", "Handling"};
  for (int s = 0; s < 3; ++s) {
    const float y = -300.0f - 80.0f * static_cast<float>(s);
    cc::Text* caption = label(e, std::string(stats[s]) + "Label", info, leftAligned({0, 1}, {30, y}, {160, 44}), stats[s], 32);
    caption->alignment = cc::TextAnchor::MiddleLeft;
    cc::GameObject* track = &cc::ui::image(e, std::string(stats[s]) + "Bar", info, leftAligned({0, 1}, {190, y}, {200, 26}),
                                           cc::Color(1, 1, 1, 0.2f))
                                  ->gameObject();
    cc::Image* fill = cc::ui::image(e, "Fill", track, Place::fill(), kCheese);
    fill->type = cc::Image::ImageType::Filled;
    fill->fillMethod = cc::Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    b.shop->ImageUpgradePanelValue[static_cast<std::size_t>(s)] = fill;
  }
}

void thumbnails(Build& b, cc::GameObject* parent) {
  cc::Engine& e = b.e;
  // Clear of the house-ad banner along the bottom edge, which would cover the names.
  cc::ScrollRect* list = cc::ui::horizontalList(e, "Thumbnails", parent, Place::at({0.5f, 0}, {60, kThumbnailsY}, {1180, 150}), 16.0f);
  cc::GameObject* content = &list->content->gameObject();
  for (std::size_t i = 0; i < b.file.vehicles.size(); ++i) {
    const VehicleEntry& v = b.file.vehicles[i];
    cc::Button* thumb = cc::ui::button(e, "Thumbnail " + std::to_string(i), content, Place::at({0, 0.5f}, {0, 0}, {180, 140}),
                                       std::to_string(i));
    cc::Image* face = thumb->gameObject().getComponent<cc::Image>();
    face->sprite = menuSprites().tile;
    face->type = cc::Image::ImageType::Sliced;
    face->color = kCream;
    // The first child carries the vehicle's number, read back when the thumbnail is pressed;
    // the player sees the picture and the name instead.
    thumb->transform().child(0).gameObject().setActive(false);
    picture(e, "Picture", &thumb->gameObject(), Place::at({0.5f, 0.5f}, {0, 14}, {160, 96}), vehicleThumbnail(v));
    label(e, "Name", &thumb->gameObject(), Place::at({0.5f, 0}, {0, 20}, {176, 34}), v.name, 24, kInk, true);
    thumb->onClick.addPersistentListener(b.shop, "Slider_buttons");
  }
}

void controls(Build& b, cc::GameObject* inner) {
  cc::Engine& e = b.e;
  const ShowroomIcons& icons = showroomIcons();
  cc::Button* previous = cc::ui::button(e, "Previous", inner, Place::at({0.5f, 0.5f}, {-470, 40}, {130, 130}));
  cc::Button* next = cc::ui::button(e, "Next", inner, Place::at({0.5f, 0.5f}, {470, 40}, {130, 130}));
  for (cc::Button* arrow : {previous, next}) {
    cc::Image* face = arrow->gameObject().getComponent<cc::Image>();
    face->sprite = arrow == previous ? icons.previous : icons.next;
    face->color = kCheese;
  }
  previous->onClick.addPersistentListener(b.shop, "PreviouCar");
  next->onClick.addPersistentListener(b.shop, "NextCar");
  b.shop->previousbtn = previous;
  b.shop->nextbtn = next;

  b.shop->Lock = &picture(e, "Lock", inner, Place::at({0.5f, 0.5f}, {0, 250}, {110, 110}), icons.lock, kCream)->gameObject();

  cc::Button* buy = pill(e, "Buy", inner, Place::at({1, 0.5f}, {-230, 130}, {380, 110}), "Buy with coins", kCheese);
  buy->onClick.addPersistentListener(b.shop, "Buy");
  b.shop->Buybtn = &buy->gameObject();
  cc::Button* cashBuy = pill(e, "CashBuy", inner, Place::at({1, 0.5f}, {-230, 0}, {380, 110}), "Buy with cash", kBasil);
  cashBuy->onClick.addPersistentListener(b.shop, "Cash_Buy");
  b.shop->Cash_buy_btn = &cashBuy->gameObject();
  cc::Button* select = pill(e, "Select", inner, Place::at({1, 0.5f}, {-230, 65}, {380, 130}), "Ride it!", kCheese, 52);
  select->onClick.addPersistentListener(b.shop, "SelectUnlock");
  b.shop->SelectBtn = select;
  cc::Button* paint = pill(e, "Paint", inner, Place::at({1, 0.5f}, {-230, -130}, {380, 100}), "Paint shop", kCream);
  paint->onClick.addPersistentListener(b.shop, "color_panel_and_other_things");

  // In the corner right of the thumbnail row, below the paint button.
  label(e, "SpinLabel", inner, Place::at({1, 0}, {-150, 310}, {240, 44}), "Turntable", 30);
  cc::Slider* spin = cc::ui::slider(e, "RotateSlider", inner, Place::at({1, 0}, {-150, 255}, {240, 32}), -60.0f, 60.0f);
  spin->setValueWithoutNotify(kStartSpin);
  spin->onValueChanged.addPersistentListener(b.shop, "rotate_slider");
  b.shop->RotateSlider = spin;

  infoCard(b, inner);
  thumbnails(b, inner);
}

// ---- the paint view --------------------------------------------------------------------------

void paintView(Build& b, cc::GameObject* parent) {
  cc::Engine& e = b.e;
  const auto& art = menuSprites();
  cc::GameObject* view = cc::ui::element(e, "ColorPanel", parent, Place::fill());
  cc::GameObject* box = card(e, "Box", view, Place::at({1, 0.5f}, {-370, -20}, {680, 960}));
  label(e, "Title", box, Place::at({0.5f, 1}, {0, -45}, {640, 70}), "Paint shop", 56, cc::colors::white, true);

  cc::ColorPicker* picker = cc::ui::colorPicker(e, "Picker", box, Place::at({0.5f, 1}, {0, -260}, {520, 330}));
  picker->onColorChanged.push_back([shop = cc::Ref<InAppManager>(b.shop)](const glm::vec4&) {
    if (shop) shop->color_changer();
  });
  b.shop->colorPicker = picker;

  cc::Button* plain = pill(e, "Plain", box, Place::at({0.5f, 1}, {-145, -475}, {260, 80}), "Plain", kCream, 36);
  plain->onClick.addPersistentListener(b.shop, "DiffuseShader");
  cc::Button* custom = pill(e, "Custom", box, Place::at({0.5f, 1}, {145, -475}, {260, 80}), "Custom", kCheese, 36);
  custom->onClick.addPersistentListener(b.shop, "CustomShader");

  auto slider = [&](const char* name, const char* caption, float y, const char* operation) {
    cc::Text* t = label(e, std::string(name) + "Label", box, leftAligned({0, 1}, {40, y}, {200, 44}), caption, 32);
    t->alignment = cc::TextAnchor::MiddleLeft;
    cc::Slider* s = cc::ui::slider(e, name, box, leftAligned({0, 1}, {250, y}, {380, 30}));
    s->onValueChanged.addPersistentListener(b.shop, operation);
    return s;
  };
  b.shop->MetallicSlider = slider("MetallicSlider", "Metallic", -560.0f, "Metalicity");
  b.shop->GlossinesSLider = slider("GlossinesSLider", "Gloss", -630.0f, "Glossiness");

  cc::Text* priceCaption = label(e, "PriceLabel", box, leftAligned({0, 1}, {40, -710}, {260, 50}), "Paint job", 36);
  priceCaption->alignment = cc::TextAnchor::MiddleLeft;
  picture(e, "PriceCoin", box, Place::at({0, 1}, {340, -710}, {50, 50}), art.coin);
  b.shop->color_pricetext = label(e, "Price", box, leftAligned({0, 1}, {380, -710}, {260, 56}), std::to_string(b.file.paintPrice), 40,
                                  kCheese, true);
  b.shop->color_pricetext->alignment = cc::TextAnchor::MiddleLeft;
  cc::Text* coinsCaption = label(e, "CoinsLabel", box, leftAligned({0, 1}, {40, -775}, {260, 50}), "You have", 36);
  coinsCaption->alignment = cc::TextAnchor::MiddleLeft;
  picture(e, "CoinsCoin", box, Place::at({0, 1}, {340, -775}, {50, 50}), art.coin);
  b.shop->color_coinsText = label(e, "Coins", box, leftAligned({0, 1}, {380, -775}, {260, 56}), "0", 40, cc::colors::white, true);
  b.shop->color_coinsText->alignment = cc::TextAnchor::MiddleLeft;

  cc::Button* buy = pill(e, "BuyPaint", box, Place::at({0.5f, 0}, {-150, 80}, {280, 100}), "Buy paint", kCheese, 40);
  buy->onClick.addPersistentListener(b.shop, "select_color");
  cc::Button* done = pill(e, "Done", box, Place::at({0.5f, 0}, {150, 80}, {280, 100}), "Done", kCream, 40);
  done->onClick.addPersistentListener(b.shop, "color_to_inapp");
  // Leaving the paint view brings the showroom's own controls back.
  onClick(done, [inner = b.shop->InnerInap] {
    if (inner) inner->setActive(true);
  });

  view->setActive(false);
  b.shop->colorPanel = view;
}

// ---- pop-ups ---------------------------------------------------------------------------------

void popUps(Build& b, cc::GameObject* parent) {
  cc::Engine& e = b.e;
  cc::GameObject* warn = dialog(e, "WarnPanel", parent, {820, 420});
  b.shop->WarnText = label(e, "Message", warn, Place::at({0.5f, 0.62f}, {0, 0}, {760, 160}), InAppManager::kShortage, 48, kInk, true);
  hideOnClick(pill(e, "OK", warn, Place::at({0.5f, 0}, {0, 80}, {260, 100}), "OK", kCheese, 44), coverOf(warn));
  coverOf(warn)->setActive(false);
  b.shop->WarnPanel = coverOf(warn);

  // After a purchase the new vehicle can be taken for a ride at once.
  cc::GameObject* confirm = dialog(e, "ConfirmPanel", parent, {900, 460});
  label(e, "Message", confirm, Place::at({0.5f, 0.66f}, {0, 0}, {840, 180}), "It's yours!\nTake it on your next delivery?", 48, kInk,
        true);
  cc::Button* ride = pill(e, "Ride", confirm, Place::at({0.5f, 0}, {-170, 85}, {300, 100}), "Ride it!", kCheese, 44);
  ride->onClick.addPersistentListener(b.shop, "SelectUnlock");
  hideOnClick(ride, coverOf(confirm));
  hideOnClick(pill(e, "Later", confirm, Place::at({0.5f, 0}, {170, 85}, {300, 100}), "Later", kCream, 44), coverOf(confirm));
  coverOf(confirm)->setActive(false);
  b.shop->ConfirmPanel = coverOf(confirm);
  auto offerRide = [shop = cc::Ref<InAppManager>(b.shop)] {
    // A purchase that went through has taken the buy buttons away.
    if (shop && shop->Buybtn && !shop->Buybtn->activeSelf() && shop->ConfirmPanel) shop->ConfirmPanel->setActive(true);
  };
  b.shop->Buybtn->getComponent<cc::Button>()->onClick.addPersistentListener(offerRide);
  b.shop->Cash_buy_btn->getComponent<cc::Button>()->onClick.addPersistentListener(offerRide);

  cc::GameObject* success = dialog(e, "PaintBought", parent, {820, 400});
  label(e, "Message", success, Place::at({0.5f, 0.62f}, {0, 0}, {760, 150}), "Fresh paint!\nIt's on your ride now.", 48, kInk, true);
  hideOnClick(pill(e, "OK", success, Place::at({0.5f, 0}, {0, 80}, {260, 100}), "Great!", kCheese, 44), coverOf(success));
  coverOf(success)->setActive(false);
  b.shop->buysuccess = coverOf(success);

  cc::GameObject* tips = dialog(e, "Tutorial", parent, {1100, 560});
  label(e, "Title", tips, Place::at({0.5f, 1}, {0, -80}, {1000, 90}), "Welcome to the garage!", 64, kInk, true);
  label(e, "Steps", tips, Place::at({0.5f, 0.5f}, {0, 10}, {1000, 250}),
        "Spin through the rides with the arrows or the pictures below.\nBuy one with coins or cash, give it a paint job,\n"
        "then press Ride it! and pick your mode.",
        38, kInk);
  cc::Button* ok = pill(e, "GotIt", tips, Place::at({0.5f, 0}, {0, 80}, {320, 100}), "Got it!", kCheese, 44);
  ok->onClick.addPersistentListener(b.shop, "Tutorial_End");
  coverOf(tips)->setActive(false);
  b.shop->Tutorial = coverOf(tips);
}

// The rider corner's controls: the garage's own mode panel when it has one.
void riderControls(Build& b) {
  cc::Engine& e = b.e;
  if (cc::Transform* found = b.panel->transform().find("ModePanel")) {
    b.shop->customization = &found->gameObject();
  } else {
    cc::GameObject* panel = cc::ui::element(e, "ModePanel", b.root, Place::at({0.5f, 0.42f}, {0, 0}, {1300, 400}));
    label(e, "Choose", panel, Place::at({0.5f, 1}, {0, -40}, {1000, 70}), "Choose a mode", 56, kCream, true);
    pill(e, std::string(modes::PizzaDelivery), panel, Place::at({0.5f, 0.45f}, {-320, 0}, {560, 160}), "Pizza Delivery", kCheese, 60)
        ->onClick.addPersistentListener(b.shop, "Mode_Selection", cc::OpArg(std::string(modes::PizzaDelivery)));
    pill(e, std::string(modes::Ramps), panel, Place::at({0.5f, 0.45f}, {320, 0}, {560, 160}), "Ramps", kBasil, 60)
        ->onClick.addPersistentListener(b.shop, "Mode_Selection", cc::OpArg(std::string(modes::Ramps)));
    pill(e, "ChangeRider", panel, Place::at({0.5f, 0}, {0, 40}, {460, 110}), "Change Rider", kCream, 44)
        ->onClick.addPersistentListener(b.shop, "Character_scene_call");
    b.shop->customization = panel;
  }
  b.shop->customization->setActive(false);

  cc::Transform* back = b.panel->transform().find("Back");
  cc::Button* button = back ? back->gameObject().getComponent<cc::Button>() : nullptr;
  if (!button) button = pill(e, "Back", b.root, Place::at({0, 0}, {170, 90}, {260, 100}), "Back", kCream, 40);
  button->onClick.addPersistentListener(b.shop, "Back");
}

}  // namespace

void layoutShowroom(cc::Engine& e, cc::GameObject* shopPanel) {
  if (!shopPanel) {
    cc::Log::warn("Showroom: there is no garage panel to build the showroom in");
    return;
  }
  const VehicleFile& file = VehicleFile::current();
  cc::GameObject* root = e.create("Showroom", shopPanel);
  auto* shop = root->addComponent<InAppManager>();
  shop->index = file.startIndex;
  shop->ShaderDiffuse = cc::Shader::find(kPlainShader);
  shop->ShaderCustom = cc::Shader::find(kCustomShader);
  Build b{e, file, shop, root, shopPanel};

  cc::GameObject* stage = e.create("Stage", root);
  garage(b, stage);
  turntable(b, stage);
  camera(b, stage);
  riderCorner(b, stage);

  cc::GameObject* screen = cc::ui::element(e, "InappPanel", root, Place::fill());
  shop->InappPanel = screen;
  balances(b, screen);
  cc::GameObject* inner = cc::ui::element(e, "InnerInap", screen, Place::fill());
  shop->InnerInap = inner;
  controls(b, inner);
  paintView(b, root);
  riderControls(b);
  popUps(b, root);

  // The menu's flat backdrop and header would hide the stage and repeat the balances, and its
  // title would stand over the stage, under the lock: the name card says what is shown.
  auto* cover = root->addComponent<StageCover>();
  if (cc::Transform* menu = shopPanel->transform().parent())
    for (const char* name : {"Background", "Header"})
      if (cc::Transform* t = menu->find(name)) cover->hiddenWhileShown.emplace_back(&t->gameObject());
  if (cc::Transform* title = shopPanel->transform().find("Title")) title->gameObject().setActive(false);
}

}  // namespace scenes
