/*
 * Builds the garage screen inside the menu's shop panel: a 3D stage with a turntable, a camera and
 * a rider corner, then the flat controls from the garage layout file. Nearly everything made here
 * is handed to one InAppManager, which the steps share through Build and whose fields they fill.
 * The stage comes first, because the camera's orbit needs the turntable's display object; the
 * layout is built next, wired to the manager by element path, and bound to it last. A vehicle's
 * index in the vehicle file is its number throughout: for its model, its stored paint and its
 * thumbnail.
 */
#include "scenes/Showroom.h"

#include "scenes/Customization.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/MenuArt.h"
#include "platform/core/Log.h"
#include "platform/kit/ColorPickerWidget.h"
#include "platform/kit/Turntable.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Texture.h"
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

#include "scenes/Layouts.h"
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

// Where the stage's pieces stand, in metres; the camera looks along +Z at the turntable.
const glm::vec3 kShowroomEye{0.0f, 2.3f, -7.4f};
const glm::vec3 kShowroomLook{0.0f, 0.8f, 0.0f};
const glm::vec3 kPaintEye{3.4f, 1.9f, -4.6f};
const glm::vec3 kPaintLook{1.3f, 0.7f, 0.0f};
const glm::vec3 kRiderSpot{7.5f, 0.0f, 1.0f};
const glm::vec3 kRiderEye{4.0f, 1.5f, -6.5f};
const glm::vec3 kRiderLook{9.4f, 1.0f, -0.6f};  // the rider stands left of the mode buttons
// The disc's height is also the height at which the models and the display point stand, so
// changing it here moves them together.
constexpr float kDiscRadius = 3.0f, kDiscHeight = 0.2f;
// Used for both the turntable's first angle and the rotate slider's first value; they must agree,
// or the slider would not match the vehicle's pose.
constexpr float kStartSpin = -15.0f;

// An empty object that serves as a camera viewpoint. The position has to be set before lookAt,
// which works out the rotation from where the object stands.
cc::GameObject* pose(cc::Engine& e, const char* name, cc::GameObject* parent, const glm::vec3& eye,
                     const glm::vec3& look) {
  cc::GameObject* p = e.create(name, parent);
  p->transform().setPosition(eye);
  p->transform().lookAt(look);
  return p;
}

// Each call makes its own material, so one piece can be recoloured or textured later without
// touching the others.
cc::GameObject* solid(cc::Engine& e, const char* name, cc::GameObject* parent, cc::Mesh mesh, const glm::vec3& at,
                      const cc::Color& color) {
  cc::GameObject* go = e.create(name, parent);
  go->transform().setLocalPosition(at);
  auto material = cc::Material::create("Standard", name);
  material->setColor(color);
  go->addComponent<cc::MeshRenderer>(std::make_shared<cc::Mesh>(std::move(mesh)), material);
  return go;
}

// Handed by reference to the building steps and gone when layoutShowroom returns; anything that
// must last belongs in the manager or the scene, not here.
struct Build {
  cc::Engine& e;
  const VehicleFile& file;
  InAppManager* shop;
  cc::GameObject* root;   // "Showroom"
  cc::GameObject* panel;  // the menu's ShopPanel
};

// ---- the 3D stage --------------------------------------------------------------------------

// A mesh whose texture repeats `times` over each face.
cc::Mesh repeated(cc::Mesh mesh, const glm::vec2& times) {
  // The mesh arrives by value, so the scaling changes this copy alone. Coordinates past 1 rely on
  // the texture repeating.
  for (glm::vec2& uv : mesh.uvs) uv *= times;
  return mesh;
}

// Gives a piece made by solid a picture. The colour goes to white first so that the piece's old
// colour does not tint it. The object must have a MeshRenderer, as there is no check.
void paintOn(cc::GameObject* go, std::shared_ptr<cc::Texture> texture) {
  auto* r = go->getComponent<cc::MeshRenderer>();
  r->sharedMaterial()->setColor(cc::colors::white);
  r->sharedMaterial()->setMainTexture(std::move(texture));
}

void garage(Build& b, cc::GameObject* stage) {
  cc::Engine& e = b.e;
  // A workshop: a back wall of steel panels with a band of the shop's colours at waist height.
  // The floor stays plain: it fills half the view, and a texture there costs more than it shows.
  solid(e, "Floor", stage, cc::primitive::plane(40.0f, 40.0f), {0.0f, 0.0f, 0.0f}, kGarageFloor);
  // One repeat of the wall's pattern. The wall is 40 m wide and repeats it 20 times, so these 32
  // columns cover 2 m; the 128 rows cover its full 12 m of height once.
  auto panels = cc::Texture::create("Garage wall", 32, 128, kGarageWall);
  for (int x = 0; x < 32; ++x) {
    // Ribs across each panel: light on one flank, dark on the other.
    const float rib = std::sin(static_cast<float>(x) / 32.0f * 6.2831853f * 4.0f);
    // Scaling a colour scales its alpha too, so the second term takes that change back: with rib
    // at 1 the alpha is 1.12 - 0.12 = 1, and the wall stays opaque. The sine runs through four
    // waves in 32 columns, which makes a rib 8 columns wide.
    panels->fillRect(static_cast<float>(x), 0, 1, 128,
                     kGarageWall * (1.0f + 0.12f * rib) + cc::Color(0, 0, 0, -0.12f * rib));
  }
  panels->fillRect(0, 112, 32, 5, cc::hexColor(0xc0392b));
  panels->fillRect(0, 117, 32, 2, cc::hexColor(0xf1c40f));
  panels->markChanged();
  paintOn(solid(e, "Back wall", stage, repeated(cc::primitive::box({40.0f, 12.0f, 0.3f}), {20.0f, 1.0f}),
                {0.0f, 6.0f, 9.0f}, kGarageWall),
          panels);
  cc::GameObject* sun = e.create("Key light", stage);
  // A directional light shines the same way everywhere, so its angles matter and its position is
  // left alone.
  sun->transform().setEulerAngles({50.0f, 30.0f, 0.0f});
  sun->addComponent<cc::Light>(cc::Light::Type::Directional, cc::colors::white, 0.9f);
  cc::GameObject* lamp = e.create("Ceiling lamp", stage);
  lamp->transform().setPosition({0.0f, 5.0f, -1.5f});
  auto* spot = lamp->addComponent<cc::Light>(cc::Light::Type::Point, cc::hexColor(0xfff1d6), 0.8f);
  spot->range = 12.0f;
}

// Fills the manager's vehicle list in file order. The models are children of the turntable and
// turn with it, while the plinth hangs from the display object and stays still.
void turntable(Build& b, cc::GameObject* stage) {
  cc::Engine& e = b.e;
  cc::GameObject* display = e.create("Vehicle display", stage);
  b.shop->vehicles = display;
  // A cylinder is centred on its origin, so it is raised by half its height, here 0.04 of 0.08, to
  // rest on the floor. The disc below follows the same rule.
  solid(e, "Plinth", display, cc::primitive::cylinder(kDiscRadius + 0.25f, 0.08f, 40), {0.0f, 0.04f, 0.0f},
        kPlatform * 0.6f);
  cc::GameObject* table = e.create("Turntable", display);
  table->addComponent<cc::Turntable>(glm::vec3(0.0f, kStartSpin, 0.0f));
  solid(e, "Disc", table, cc::primitive::cylinder(kDiscRadius, kDiscHeight, 40), {0.0f, kDiscHeight * 0.5f, 0.0f},
        kPlatform);
  cc::GameObject* spot = e.create("Display point", table);
  spot->transform().setLocalPosition({0.0f, kDiscHeight, 0.0f});
  b.shop->vehiclwpos = spot;

  VehicleModelBuilder models(e);
  for (std::size_t i = 0; i < b.file.vehicles.size(); ++i) {
    const VehicleEntry& v = b.file.vehicles[i];
    VehiclePaint& paint = models.build(v, table, "Vehicle " + std::to_string(i) + " " + v.name);
    cc::GameObject* model = &paint.gameObject();
    model->transform().setLocalPosition({0.0f, kDiscHeight, 0.0f});
    // All the models are built now and share one spot, so just the first starts active; otherwise
    // they would stand inside one another.
    model->setActive(i == 0);
    // The models wear the paint bought last time from the start, as the play scene's do.
    applyStoredPaint(static_cast<int>(i), *model);

    CarsInfo car;
    car.Vehicles = model;
    car.Coin_Price = v.coins;
    car.Cash_Price = v.cash;
    car.isunlock = v.owned;
    // Read after the stored paint has been applied, so this is the colour the model wears now,
    // while Factory_colour keeps the one from the file.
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

// Needs the turntable built first, for the orbit's target, and at least one vehicle in the file,
// for the field of view.
void camera(Build& b, cc::GameObject* stage) {
  cc::Engine& e = b.e;
  b.shop->campos = pose(e, "Showroom view", stage, kShowroomEye, kShowroomLook);
  b.shop->colorcampos = pose(e, "Paint view", stage, kPaintEye, kPaintLook);
  b.shop->InapToCustomPos = pose(e, "Rider corner view", stage, kRiderEye, kRiderLook);
  // The camera hangs from a rig; the paint view detaches it to glide in world space.
  cc::GameObject* rig = e.create("Camera rig", stage);
  cc::GameObject* cam = e.create("Main Camera", rig);
  cam->setTag("MainCamera");
  // The camera starts exactly at the showroom view, copying its world position and rotation, so
  // the first frame already shows the turntable.
  cam->transform().setPositionAndRotation(b.shop->campos->transform().position(),
                                          b.shop->campos->transform().rotation());
  auto* c = cam->addComponent<cc::Camera>();
  c->clearFlags = cc::Camera::Clear::SolidColor;
  // The added 0.3 brings the alpha back to 1 after the 0.7 that darkens the wall's colour.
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
  // A stored number outside the wardrobe is pulled to the nearest character: with three
  // characters, 7 becomes 2 and -1 becomes 0. The wardrobe must hold at least one.
  const int c = std::clamp(static_cast<int>(cc::Prefs::getInt(keys::ActivePlayer)), 0, count - 1);
  const std::shared_ptr<const OutfitArt> art = keptOutfitArt(e);
  Characters rider = RiderModel::build(e, wardrobe, *art, c, corner, {});
  if (rider.Character) {
    // The height equals the plinth's, so the feet stand on its top.
    rider.Character->transform().setLocalPosition({0.0f, 0.15f, 0.0f});
    rider.Character->transform().setLocalEulerAngles({0.0f, 200.0f, 0.0f});  // facing the camera
    // One slot for each clothing category of this character, filled from the saved item numbers.
    // The keys include the character's number, so each character has an outfit of its own.
    std::vector<int> stored(rider.Category.size(), 0);
    for (std::size_t k = 0; k < stored.size(); ++k) stored[k] = cc::Prefs::getInt(keys::ItemId(c, static_cast<int>(k)));
    rider.putOnSavedOutfit(c, stored);
  }
  // Hidden until the manager shows it; the outfit is put on before that.
  corner->setActive(false);
  b.shop->characters = corner;
}

// ---- the showroom screen -------------------------------------------------------------------

// The menu kit, with the garage's dark cards, its icons and the paint view's colour picker.
cc::ui::LayoutKit garageKit(const VehicleFile& file) {
  using Args = cc::ui::LayoutKit::Args;
  using Built = cc::ui::LayoutKit::Built;
  // menuKit returns a fresh copy, so the garage's additions do not reach the other menu screens.
  cc::ui::LayoutKit kit = style::menuKit();
  kit.colours["bright basil"] = kBasil * 1.4f;
  const ShowroomIcons& icons = showroomIcons();
  kit.sprites.insert({{"lock", icons.lock}, {"previous", icons.previous}, {"next", icons.next}});
  kit.shapes["card"] = [](const Args& a) {
    cc::Image* box = cc::ui::image(a.engine, a.name, a.parent, a.place, kCard, menuSprites().panel);
    box->type = cc::Image::ImageType::Sliced;
    // The card is a backing, so it must not catch presses meant for what lies behind it.
    box->raycastTarget = false;
    return Built{&box->gameObject(), nullptr, box, nullptr};
  };
  kit.shapes["colourPicker"] = [](const Args& a) {
    return Built{&cc::ui::colorPicker(a.engine, a.name, a.parent, a.place)->gameObject()};
  };
  // The layout file can repeat an element over this list. Its order is the file's, which the
  // thumbnails in wireScreen depend on.
  for (const VehicleEntry& v : file.vehicles) kit.lists["vehicles"].push_back(v.name);
  return kit;
}

constexpr const char* kInner = "InappPanel/InnerInap/";
constexpr const char* kInfo = "InappPanel/InnerInap/VehicleInfo/";
constexpr const char* kPaint = "ColorPanel/Box/";

using cc::ui::under;

// Looks up the built elements by path and stores them in the manager, so renaming an element in
// the garage layout means changing its path here too.
void wireScreen(Build& b, const cc::ui::Layout& ui) {
  InAppManager* shop = b.shop;
  shop->InappPanel = ui.object("InappPanel");
  shop->InnerInap = ui.object("InappPanel/InnerInap");
  shop->OurCoins = ui.text("InappPanel/Balances/Coins");
  shop->Our_Cash = ui.text("InappPanel/Balances/Cash");

  cc::Text* name = ui.text(under(kInfo, "Name"));
  name->text = b.file.vehicles.front().name;
  auto* plate = ui.object("InappPanel/InnerInap/VehicleInfo")->addComponent<VehicleNameplate>();
  plate->showroom = shop;
  plate->label = name;
  for (const VehicleEntry& v : b.file.vehicles) plate->names.push_back(v.name);
  shop->Coin_price = ui.text(under(kInfo, "CoinPrice"));
  shop->Cash_price = ui.text(under(kInfo, "CashPrice"));
  plate->coinIcon = ui.object(under(kInfo, "CoinIcon"));
  plate->cashIcon = ui.object(under(kInfo, "CashIcon"));
  // Bars in the order the showroom fills them: [0] speed, [1] brake, [2] handling.
  const char* stats[] = {"Speed", "Brake", "Handling"};
  // The names make up the paths: for s = 1 the fill is BrakeBar/Fill under VehicleInfo. Reordering
  // the names would put figures on the wrong bars.
  for (std::size_t s = 0; s < 3; ++s)
    shop->ImageUpgradePanelValue[s] = ui.image(under(kInfo, std::string(stats[s]) + "Bar/Fill"));

  for (std::size_t i = 0; i < b.file.vehicles.size(); ++i)
    ui.image(under(kInner, "Thumbnails/Viewport/Content/Thumbnail " + std::to_string(i) + "/Picture"))->sprite =
        vehicleThumbnail(b.file.vehicles[i]);

  shop->previousbtn = ui.button(under(kInner, "Previous"));
  shop->nextbtn = ui.button(under(kInner, "Next"));
  shop->Lock = ui.object(under(kInner, "Lock"));
  shop->Buybtn = ui.object(under(kInner, "Buy"));
  shop->Cash_buy_btn = ui.object(under(kInner, "CashBuy"));
  shop->SelectBtn = ui.button(under(kInner, "Select"));
  cc::Slider* spin = ui.slider(under(kInner, "RotateSlider"));
  // Set without notifying, because the turntable already stands at this angle and nothing has to
  // react.
  spin->setValueWithoutNotify(kStartSpin);  // where the turntable starts
  shop->RotateSlider = spin;

  shop->colorPanel = ui.object("ColorPanel");
  auto* picker = ui.get<cc::ColorPicker>(under(kPaint, "Picker"));
  // The colour passed in is ignored; the call just tells the manager that something changed. The
  // reference is tested first, as the manager may be gone by then.
  picker->onColorChanged.push_back([shop = cc::Ref<InAppManager>(shop)](const glm::vec4&) {
    if (shop) shop->color_changer();
  });
  shop->colorPicker = picker;
  shop->MetallicSlider = ui.slider(under(kPaint, "MetallicSlider"));
  shop->GlossinesSLider = ui.slider(under(kPaint, "GlossinesSLider"));
  shop->color_pricetext = ui.text(under(kPaint, "Price"));
  shop->color_pricetext->text = std::to_string(b.file.paintPrice);
  shop->color_coinsText = ui.text(under(kPaint, "Coins"));

  shop->WarnPanel = ui.object("WarnPanel");
  shop->WarnText = ui.text("WarnPanel/Box/Message");
  shop->WarnText->text = InAppManager::kShortage;
  shop->ConfirmPanel = ui.object("ConfirmPanel");
  shop->buysuccess = ui.object("PaintBought");
  shop->Tutorial = ui.object("Tutorial");
}

// After a purchase the new vehicle can be taken for a ride at once.
void offerRide(Build& b, const cc::ui::Layout& ui) {
  auto offer = [shop = cc::Ref<InAppManager>(b.shop)] {
    // A purchase that went through has taken the buy buttons away.
    if (shop && shop->Buybtn && !shop->Buybtn->activeSelf() && shop->ConfirmPanel) shop->ConfirmPanel->setActive(true);
  };
  // Both ways of paying share the one test, on the coin button.
  for (const char* buy : {"Buy", "CashBuy"}) ui.button(under(kInner, buy))->onClick.addPersistentListener(offer);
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

  // The rider corner's controls and the way back: the garage panel's own when it has them.
  cc::Transform* modes = shopPanel->transform().find("ModePanel");
  cc::Transform* back = shopPanel->transform().find("Back");
  cc::Button* backButton = back ? back->gameObject().getComponent<cc::Button>() : nullptr;
  std::vector<std::string> leaveOut;
  if (modes) leaveOut.emplace_back("ModePanel");
  // A Back without a Button component does not count: the layout then builds its own.
  if (backButton) leaveOut.emplace_back("Back");
  cc::ui::Layout ui = layout(layoutFiles::Garage).build(e, garageKit(file), root, leaveOut);
  wireScreen(b, ui);
  // Whichever mode panel is in use, the manager gets it hidden, to be shown with the rider corner.
  shop->customization = modes ? &modes->gameObject() : ui.object("ModePanel");
  shop->customization->setActive(false);
  ui.bind({{"shop", shop}});
  offerRide(b, ui);
  // Only the panel's own button is wired here; one built from the layout is left to the layout's
  // bindings.
  if (backButton) backButton->onClick.addPersistentListener(shop, "Back");

  // The menu's flat backdrop and header would hide the stage and repeat the balances, and its
  // title would stand over the stage, under the lock: the name card says what is shown.
  auto* cover = root->addComponent<StageCover>();
  // The backdrop and header are siblings of the shop panel, so they are sought under its parent. A
  // missing parent or name is skipped.
  if (cc::Transform* menu = shopPanel->transform().parent())
    for (const char* name : {"Background", "Header"})
      if (cc::Transform* t = menu->find(name)) cover->hiddenWhileShown.emplace_back(&t->gameObject());
  // Unlike those two, the title belongs to the shop panel itself, so it is switched off once
  // instead of being handed to the cover.
  if (cc::Transform* title = shopPanel->transform().find("Title")) title->gameObject().setActive(false);
}

}  // namespace scenes
