/*
 * Builds the character shop in code from the wardrobe file: stage, cameras, riders, arrival
 * effects, controller and screens. Its pictures, meshes and materials form one set of wares, which
 * the engine's Carryover can hold between scenes; keepForShop makes them early and
 * layoutCustomization picks them up or makes them itself. The position of a category in the file
 * is the index that ties together its camera view, its button and each rider's own category list.
 * The controller must receive the riders before wireShop runs, because the wiring writes buttons
 * into them.
 */
#include "scenes/Customization.h"

#include <chrono>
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
#include "platform/render/Carryover.h"
#include "platform/render/Icons.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSteps.h"
#include "scenes/Layouts.h"
#include "scenes/MenuStyle.h"
#include "state/Keys.h"
#include "wardrobe/ArrivalEffect.h"
#include "wardrobe/Charactercustomization.h"
#include "wardrobe/OutfitArt.h"
#include "wardrobe/OutfitPainter.h"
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
  // All six go to the layout kit under these names; select and unlock are also handed to the
  // controller as the faces of its buy button.
  std::shared_ptr<cc::Sprite> select, unlock, frame, left, right, lock;
};

using cc::ui::painted;

ShopFaces paintFaces() {
  ShopFaces s;
  s.select = painted("Shop Select", 256, 96, [](cc::Texture& t) {
    // The shadow goes down first. It spans rows 4 to 96 and the face covers 0 to 88, so an 8 pixel
    // strip stays visible along one edge.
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
    // Four bars 7 pixels thick, the far ones starting at 41 because 48 - 7 = 41. The middle is
    // left unpainted so the picture under the frame shows through.
    t.fillRect(0, 0, 48, 7, cc::colors::white);
    t.fillRect(0, 41, 48, 7, cc::colors::white);
    t.fillRect(0, 0, 7, 48, cc::colors::white);
    t.fillRect(41, 0, 7, 48, cc::colors::white);
  });
  // The border is wider than the 7 pixel bars, so slicing keeps the bars at their own thickness
  // and stretches only the 28 pixels between the borders.
  s.frame->border = glm::vec4(10.0f);
  s.left = painted("Shop Left", 96, 96, [](cc::Texture& t) {
    t.fillCircle({48, 48}, 46, cc::hexColor(0xFFF3D6));
    // The arrow sits 4 pixels off the centre of the disc, towards its point; the right arrow
    // mirrors this at 52.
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
}

std::shared_ptr<cc::Mesh> meshOf(cc::Mesh m) { return std::make_shared<cc::Mesh>(std::move(m)); }

// Each call makes a new material, so recolouring one surface leaves the others alone unless they
// were given the same pointer, as the two side walls are.
std::shared_ptr<cc::Material> paint(const cc::Color& c) {
  auto m = cc::Material::create("Standard", "Stage paint");
  m->setColor(c);
  return m;
}

// This count goes to the Carryover with the kept assets, so a lamp added to stage() has to be
// counted here too.
constexpr int kStageLamps = 1;  // the fill light, besides the sun

// What the shop makes before it builds anything: its pictures and the stage's shapes.
struct ShopWares {
  // Filled in by shopWares. The members below with initialisers paint and build their contents as
  // soon as a ShopWares is constructed.
  std::shared_ptr<OutfitArt> art;
  ShopFaces faces = paintFaces();
  std::shared_ptr<cc::Mesh> box = meshOf(cc::primitive::box());
  // Half a unit of radius and one of height make the disc one unit across, so the scale given to
  // shape() reads directly as the size in the scene.
  std::shared_ptr<cc::Mesh> disc = meshOf(cc::primitive::cylinder(0.5f, 1.0f, 32));
  std::shared_ptr<cc::Mesh> dome = meshOf(cc::primitive::sphere(0.5f, 24, 16));
  std::shared_ptr<cc::Mesh> floor = meshOf(cc::primitive::plane(16.0f, 16.0f));
  // How the stage's things are drawn: painted plain, and the riders' textured cloth.
  std::vector<std::shared_ptr<cc::Material>> looks;
};

constexpr const char* kWares = "shop wares";

// The wares the scene before kept, else new ones; kept again either way, so the shop hands
// them (and the outfit pictures on their own) on to a menu it goes back to.
std::shared_ptr<const ShopWares> shopWares(cc::Engine& e) {
  auto* carry = e.system<cc::Carryover>();
  std::shared_ptr<OutfitArt> art = keptOutfitArt(e);
  std::shared_ptr<const ShopWares> wares = carry ? carry->find<const ShopWares>(kWares) : nullptr;
  // Kept wares are used only when they hold the very same art object that is kept now. If the art
  // had been made anew, the old wares would still point at the previous pictures, so a new set is
  // built.
  if (wares && wares->art == art) return wares;
  auto made = std::make_shared<ShopWares>();
  made->art = std::move(art);
  // The looks list serves only the hand-over below, so it stays empty when there is no Carryover
  // to receive it.
  if (!carry) return made;
  made->looks.push_back(paint(cc::colors::white));
  // With no outfit textures there is nothing to put on the cloth, and front() on an empty list
  // would be undefined, so only the plain paint is listed.
  if (const auto textures = made->art->textures(); !textures.empty()) {
    auto cloth = cc::Material::create("Standard", "Rider cloth");
    cloth->setFloat("_Glossiness", 0.2f);
    cloth->setMainTexture(textures.front());
    made->looks.push_back(cloth);
  }
  // The outfit textures are left out of this list because keptOutfitArt hands them over under its
  // own key.
  cc::Carryover::Assets gpu;
  gpu.meshes = {made->box, made->disc, made->dome, made->floor};
  gpu.materials = made->looks;
  gpu.lamps = kStageLamps;
  for (const auto& f : {made->faces.select, made->faces.unlock, made->faces.frame, made->faces.left, made->faces.right,
                        made->faces.lock})
    gpu.textures.push_back(f->texture());
  carry->keep<const ShopWares>(kWares, made, std::move(gpu));
  return made;
}

// ---- the stage ----------------------------------------------------------------------------

cc::GameObject* shape(cc::Engine& e, const std::string& name, cc::GameObject* parent, std::shared_ptr<cc::Mesh> mesh,
                      const glm::vec3& at, const glm::vec3& scale, std::shared_ptr<cc::Material> material) {
  // Position and scale are local to the parent, which lets a spark be placed relative to its
  // effect.
  cc::GameObject* o = e.create(name, parent);
  o->transform().setLocalPosition(at);
  o->transform().setLocalScale(scale);
  o->addComponent<cc::MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

// Marks a camera view with an empty object. The position is set before lookAt, because the turn
// depends on where the object stands.
cc::GameObject* pose(cc::Engine& e, const std::string& name, cc::GameObject* parent, const WardrobePose& p) {
  cc::GameObject* o = e.create(name, parent);
  o->transform().setPosition(p.position);
  o->transform().lookAt(p.lookAt);
  return o;
}

void stage(cc::Engine& e, const ShopWares& wares) {
  cc::GameObject* sun = e.create("Sun");
  sun->transform().setEulerAngles({50.0f, 160.0f, 0.0f});
  sun->addComponent<cc::Light>(cc::Light::Type::Directional, cc::Color(1.0f, 0.96f, 0.9f, 1.0f), 1.1f);
  cc::GameObject* fill = e.create("Fill light");
  fill->transform().setPosition({-2.0f, 2.5f, 2.5f});
  auto* lamp = fill->addComponent<cc::Light>(cc::Light::Type::Point, cc::hexColor(0xFFE3B8), 0.8f);
  lamp->range = 8.0f;

  cc::GameObject* room = e.create("Stage");
  const auto& box = wares.box;
  const auto& disc = wares.disc;
  const auto& dome = wares.dome;
  const auto wall = paint(cc::hexColor(0xE9965A));
  shape(e, "Floor", room, wares.floor, {0, 0, 0}, glm::vec3(1.0f), paint(cc::hexColor(0x8C5A3C)));
  // A disc 0.12 high centred at 0.06 has its top at 0.12, the height where layoutCustomization
  // puts the riders and the arrival effects. Change them together, or the riders float or sink.
  shape(e, "Platform", room, disc, {0, 0.06f, 0}, {1.9f, 0.12f, 1.9f}, paint(kCheese));
  // The rim is 0.2 wider and half as high, so it shows as a step 0.1 deep around the platform.
  shape(e, "Platform rim", room, disc, {0, 0.03f, 0}, {2.1f, 0.06f, 2.1f}, paint(cc::hexColor(0xC8553D)));
  shape(e, "Back wall", room, box, {0, 2.5f, -3.0f}, {16.0f, 5.0f, 0.2f}, paint(cc::hexColor(0xF4A261)));
  // The side walls are 10 deep and centred at z = 2, so they run from -3, where the back wall
  // stands, to 7.
  shape(e, "Left wall", room, box, {-5.0f, 2.5f, 2.0f}, {0.2f, 5.0f, 10.0f}, wall);
  shape(e, "Right wall", room, box, {5.0f, 2.5f, 2.0f}, {0.2f, 5.0f, 10.0f}, wall);
  // A pizza-oven arch behind the riders, for the shop's look.
  shape(e, "Oven", room, dome, {0, 0.9f, -2.9f}, {2.6f, 2.2f, 0.6f}, paint(cc::hexColor(0xB5651D)));
  // The oven's front reaches z = -2.9 + 0.3 = -2.6. The mouth is centred there and is 0.2 deep, so
  // it stands out by 0.1 instead of being hidden inside the dome.
  shape(e, "Oven mouth", room, dome, {0, 0.75f, -2.6f}, {1.3f, 1.0f, 0.2f}, paint(cc::hexColor(0x2B1B12)));
}

// Arrival effect templates: sparks of a few colours that fly out and fade.
std::vector<cc::Ref<cc::GameObject>> arrivalEffects(cc::Engine& e, const ShopWares& wares) {
  cc::GameObject* templates = e.create("Effect templates");
  // The parent is switched off rather than each template, which keeps the templates out of the
  // scene while their own active flags stay on for copies placed elsewhere.
  templates->setActive(false);
  const std::vector<std::vector<cc::Color>> palettes = {
      {kCheese, cc::colors::white, cc::hexColor(0xFFD166)},
      {kTomato, kBasil, kCheese, cc::hexColor(0x457B9D)},
  };
  // Indexed together with palettes: a further palette needs a name here, or the loop reads past
  // the end of the array.
  const char* names[] = {"Sparkles", "Confetti"};
  const auto& spark = wares.box;
  std::vector<cc::Ref<cc::GameObject>> out;
  for (std::size_t p = 0; p < palettes.size(); ++p) {
    cc::GameObject* effect = e.create(names[p], templates);
    effect->addComponent<ArrivalEffect>();
    // One material per colour, shared by the sparks that use it, rather than one for each of the
    // 16.
    std::vector<std::shared_ptr<cc::Material>> colours;
    for (const cc::Color& c : palettes[p]) colours.push_back(paint(c));
    for (int i = 0; i < 16; ++i) {
      // Sixteen equal steps of a full turn: i = 4 gives a quarter turn, so that spark lies at x =
      // 0, z = 0.35.
      const float angle = 6.2831853f * static_cast<float>(i) / 16.0f;
      // Heights cycle through 0.15, 0.25, 0.35 and 0.45. The colours cycle as well, so with the
      // four-colour palette each colour keeps to one height, while with three colours they mix.
      const glm::vec3 at{0.35f * std::cos(angle), 0.15f + 0.1f * static_cast<float>(i % 4), 0.35f * std::sin(angle)};
      shape(e, "Spark", effect, spark, at, glm::vec3(0.07f), colours[static_cast<std::size_t>(i) % colours.size()]);
    }
    out.emplace_back(effect);
  }
  return out;
}

// ---- the screens --------------------------------------------------------------------------

// The menu kit, with the shop's own button faces and its icon-and-number rows.
cc::ui::LayoutKit shopKit(const WardrobeFile& file, const ShopFaces& f) {
  using Args = cc::ui::LayoutKit::Args;
  using Built = cc::ui::LayoutKit::Built;
  cc::ui::LayoutKit kit = style::menuKit();
  // insert keeps a picture the menu kit already has under the same name, whereas the indexed
  // assignment for the lock replaces it.
  kit.sprites.insert(
      {{"select", f.select}, {"unlock", f.unlock}, {"frame", f.frame}, {"left", f.left}, {"right", f.right}});
  kit.sprites["lock"] = f.lock;
  // A balance or price: its icon (the element's picture), then the number.
  kit.shapes["amount"] = [](const Args& a) {
    cc::GameObject* row = cc::ui::element(a.engine, a.name, a.parent, a.place);
    // Everything scales with the row's height. At h = 40 the icon is 36 square and centred at x =
    // 20, so it covers 2 to 38.
    const float h = a.place.size.y;
    picture(a.engine, "Icon", row, Place::at({0, 0.5f}, {h * 0.5f, 0}, {h * 0.9f, h * 0.9f}), a.sprite);
    // The text stretches with the row: it is 1.1 h narrower and shifted right by half of that, so
    // at h = 40 it starts at 44 and ends at the row's right edge. wireShop finds it by the name
    // Value.
    cc::Text* t = label(a.engine, "Value", row, {{0, 0}, {1, 1}, {h * 0.55f, 0}, {-h * 1.1f, 0}, {0.5f, 0.5f}}, "", 32,
                        cc::colors::white, true);
    t->alignment = cc::TextAnchor::MiddleLeft;
    return Built{row, nullptr, nullptr, t};
  };
  // One button per category, named after it: the name is what a click is recognised by and
  // what the panel title shows. Colour buttons for each colourable category, numbered from 1
  // as the colour operation takes them.
  for (const WardrobeCategory& category : file.categories) {
    kit.lists["categories"].push_back(category.name);
    if (!category.colourable()) continue;
    kit.lists["colourable"].push_back(category.name);
    // The key ends in the same " colours" suffix that wireShop uses to find the holder, so both
    // have to change together.
    auto& swatches = kit.lists[category.name + " colours"];
    for (std::size_t n = 0; n < category.colours.size(); ++n) swatches.push_back(std::to_string(n + 1));
  }
  return kit;
}

constexpr const char* kCharacter = "ShopCanvas/Character_Panel/";
constexpr const char* kCustomize = "ShopCanvas/Customize_Panel/";

using cc::ui::under;

// Fills the controller's fields with the built elements, looked up by path. The paths must match
// the names in the shop's layout, and c->Character must already hold the riders.
void wireShop(const cc::ui::Layout& ui, Charactercustomization* c, const WardrobeFile& file, const ShopFaces& faces) {
  c->Character_Panel = ui.object("ShopCanvas/Character_Panel");
  c->Character_Coins_val = ui.text(under(kCharacter, "Coins/Value"));
  c->previousbtn = ui.button(under(kCharacter, "Previous"));
  c->nextbtn = ui.button(under(kCharacter, "Next"));
  c->Lock = ui.object(under(kCharacter, "Lock"));
  c->Price_Panel_Val = ui.text(under(kCharacter, "Price/Value"));
  c->buychracter = ui.button(under(kCharacter, "Character_Buy"));
  c->btnselect = faces.select;
  c->btnbuy = faces.unlock;
  c->Character_Buy_Text = ui.text(under(kCharacter, "Character_Buy/Text"));

  c->Customize_Panel = ui.object("ShopCanvas/Customize_Panel");
  c->PanelText = ui.text(under(kCustomize, "PanelText"));
  c->Our_coins = ui.text(under(kCustomize, "Coins/Value"));
  c->Our_cash = ui.text(under(kCustomize, "Cash/Value"));
  c->InnerButtonsPanel = ui.object(under(kCustomize, "Tray/Items/Viewport/Content"));
  for (std::size_t k = 0; k < file.categories.size(); ++k) {
    const WardrobeCategory& category = file.categories[k];
    // There is one button per category, shared by the riders; a rider with fewer categories than
    // the file is skipped for the missing ones.
    cc::GameObject* button = ui.object(under(kCustomize, "Categories/" + category.name));
    for (Characters& rider : c->Character)
      if (k < rider.Category.size()) rider.Category[k].MainButton = button;
    if (!category.colourable()) continue;
    const std::string holder = under(kCustomize, category.name + " colours");
    for (std::size_t n = 0; n < category.colours.size(); ++n) {
      // Names count from 1 while the colours count from 0, so colours[0] tints "Colour 1".
      const std::string swatch = holder + "/Colour " + std::to_string(n + 1);
      ui.image(swatch)->color = category.colours[n];
      ui.image(swatch + "/Fill")->color = category.colours[n];
    }
    // The swatch holder is attached to the first item of the category only, so a rider whose
    // category has no items is passed over before front() is called.
    for (Characters& rider : c->Character)
      if (k < rider.Category.size() && !rider.Category[k].Item.empty())
        rider.Category[k].Item.front().Texture_buttons_panel = ui.object(holder);
  }

  c->ModePanel = ui.object("ShopCanvas/ModePanel");
  c->CartButtonsPanel = ui.object("ShopCanvas/CartPanel/Box/Entries/Viewport/Content");
  c->totalprice_coins = ui.text("ShopCanvas/CartPanel/Box/TotalCoins/Value");
  c->totalprice_cash = ui.text("ShopCanvas/CartPanel/Box/TotalCash/Value");
  c->Confirm_message = ui.text("ShopCanvas/ConfirmPanel/Box/Message");
  // Its file's listeners hide the dialog first: the payment bound at run time may show the
  // warning on top.
  c->Buy_button = ui.object("ShopCanvas/ConfirmPanel/Box/Buy");
  c->WarningPanel = ui.object("ShopCanvas/WarningPanel");
  c->Warning_message = ui.text("ShopCanvas/WarningPanel/Box/Message");
  c->successpanel = ui.object("ShopCanvas/SuccessPanel");
  c->Tutorial = ui.object("ShopCanvas/Tutorial");
  // The run-time buttons' templates. Item button: the picture is the button's own image;
  // children 0 and 1 are the coin and cash prices, child 2 the selection frame. Cart entry:
  // child 0 the picture, 1 the include mark, 2 and 3 the prices.
  c->Instantiate_inner_btn = ui.object("ShopCanvas/Templates/ItemButton");
  c->Instantiate_cart_btn = ui.object("ShopCanvas/Templates/CartEntry");
}

}  // namespace

std::shared_ptr<OutfitArt> keptOutfitArt(cc::Engine& e) {
  constexpr const char* kArt = "outfit art";
  auto* carry = e.system<cc::Carryover>();
  std::shared_ptr<OutfitArt> art = carry ? carry->find<OutfitArt>(kArt) : nullptr;
  if (art) return art;
  // WornOnly leaves the thumbnails unpainted; paintThumbnails adds them to this same object later,
  // which is why it is kept as non-const.
  art = std::make_shared<OutfitArt>(WardrobeFile::current(), OutfitArt::Pictures::WornOnly);
  // Without a Carryover each call paints a new set, and the returned pointer is what keeps it
  // alive.
  if (!carry) return art;
  cc::Carryover::Assets gpu;
  gpu.textures = art->textures();
  carry->keep(kArt, art, std::move(gpu));
  return art;
}

void keepForShop(cc::Engine& e) {
  const std::shared_ptr<const ShopWares> wares = shopWares(e);
  // The painter shares the kept art, so thumbnails it finishes in the menu are already there when
  // the shop finds the same object.
  e.create("Outfit painter")->addComponent<OutfitPainter>()->art = wares->art;
}

void layoutCustomization(cc::Engine& e) {
  const WardrobeFile& file = WardrobeFile::current();
  const std::shared_ptr<const ShopWares> wares = shopWares(e);
  // With no limit on time, the call finishes the remaining thumbnails before anything below uses
  // the art.
  wares->art->paintThumbnails(std::chrono::microseconds::max());  // what the menu had no time for
  const OutfitArt& art = *wares->art;

  stage(e, *wares);
  cc::GameObject* camera = e.create("Main Camera");
  camera->setTag("MainCamera");
  camera->addComponent<cc::Camera>();
  camera->transform().setPosition(file.characterView.position);
  camera->transform().lookAt(file.characterView.lookAt);

  cc::GameObject* poses = e.create("Camera poses");
  cc::GameObject* characterView = pose(e, "Character view", poses, file.characterView);
  cc::GameObject* backView = pose(e, "Back view", poses, file.backView);
  // Filled in the order of file.categories, so that index k below means the same category for the
  // view and for the rider.
  std::vector<cc::GameObject*> categoryViews;
  for (const WardrobeCategory& category : file.categories)
    categoryViews.push_back(pose(e, category.name + " view", poses, category.camera));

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
  // Read from c->Character because catalogue has just been moved from. front() requires at least
  // one rider in the wardrobe.
  c->player_animator = c->Character.front().Character->getComponent<cc::Animator>();
  c->MainCamera = camera;
  // "Look around" sets the camera circling the riders.
  auto* orbit = camera->addComponent<CanConrtoller>();
  orbit->target = riders;
  // Off at the start, so the camera stays at the character view it was given above.
  orbit->setEnabled(false);
  c->cameraOrbit = orbit;
  c->Menu_to_Customization_pos = characterView;
  c->Cutomization_to_back_pos = backView;
  c->Particle_Spawn_pos = effects;
  c->Character_spawn_particle = arrivalEffects(e, *wares);
  auto* click = controller->addComponent<cc::AudioSource>();
  click->setClip(cc::ClipLibrary::standard().get("click"));
  click->setPlayOnAwake(false);
  c->Click = click;

  // The profile's mode step, borrowed without the profile: switched off, it only lends its
  // "store the mode, open level select a second later" operation.
  cc::GameObject* modeStep = e.create("ModeStep");
  auto* modes = modeStep->addComponent<User_details>();
  modes->setEnabled(false);

  // build creates the elements, wireShop then finds them by path, and bind last connects the
  // layout's listeners to the two components under the names "shop" and "modes".
  cc::ui::Layout ui = layout(layoutFiles::Shop).build(e, shopKit(file, wares->faces));
  wireShop(ui, c, file, wares->faces);
  ui.bind({{"shop", c}, {"modes", modes}});
  // Both buttons leave for the main menu. The handlers capture the engine and no local of this
  // function, since they run long after it has returned.
  for (const char* home : {"ShopCanvas/Character_Panel/Home", "ShopCanvas/ModePanel/Box/MainMenu"})
    cc::ui::onClick(ui.button(home), [&e] { e.scenes().load(sceneNames::MainMenu); });
}

}  // namespace scenes
