// The play screen: the heads-up layer (level, customers, clock, message strip, parking bar,
// task panel, result and pause panels, the corner map), the driving controls layer (pedals,
// steering, the on-foot stick, get in, horn, pause, the map buttons and the step hint) and the
// layer of the fail panel, all wired into the hub. Every play-screen button goes through the
// hub's button dispatch with its own fixed text.
//
// Nothing the player needs sits under anything else: the heads-up pieces keep to the top, the
// controls to the bottom corners, the step hint and the get-in button to the bottom middle, and
// the panels to the middle, below the clock and the message strip, clear of the house ads (the
// banner at the top middle, the medium rectangle at the bottom left). Buttons that only make
// sense while playing are on the controls layer, so pause, the hand-over and the result hide
// them. Every text is ringed in dark and every control has a light border, so both read on the
// white shop floor as on the dark street.
#include <stdexcept>
#include <string>

#include "ads/ShowBannerAd.h"
#include "ads/ShowMRecAd.h"
#include "platform/app/Application.h"

#include "levelplay/PlayGuide.h"
#include "levelplay/RouteGuide.h"
#include "levelplay/SpeedReadout.h"
#include "platform/drive/Cameras.h"
#include "platform/drive/DrivingControls.h"
#include "platform/drive/Minimap.h"
#include "platform/drive/TouchStick.h"
#include "platform/render/Icons.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSteps.h"
#include "scenes/Layouts.h"
#include "scenes/MainSceneParts.h"
#include "state/Settings.h"
#include "state/SettingsPanel.h"
#include "world/MinimapFollower.h"

namespace mainscene {

namespace {

using cc::ui::Place;

const cc::Color kPanel = cc::hexColor(0x1f2a38, 0.88f);
const cc::Color kStrip = cc::hexColor(0x000000, 0.55f);
const cc::Color kButton = cc::hexColor(0xf39c12);
const cc::Color kPedal = cc::hexColor(0x101820, 0.55f);
const cc::Color kEdge = cc::hexColor(0xffffff, 0.9f);
const cc::Color kInk = cc::hexColor(0x000000, 0.85f);
const cc::Color kShade = cc::hexColor(0x000000, 0.6f);
const cc::Color kLight = cc::hexColor(0xf5f5f5);
const cc::Color kGold = cc::hexColor(0xf1c40f);

std::shared_ptr<cc::Sprite> starSprite() {
  static std::shared_ptr<cc::Sprite> s = [] {
    auto t = cc::Texture::create("Star", 128, 128);
    cc::icons::star(*t, {64.0f, 64.0f}, 120.0f, kGold);
    return cc::Sprite::create("Star", t);
  }();
  return s;
}

bool headlessGame() {
  try {
    return cc::Application::current().isHeadless();
  } catch (const std::logic_error&) {
    return false;
  }
}

// The play screen's palette and pictures, by the names its layout file uses.
cc::ui::LayoutKit playKit() {
  cc::ui::LayoutKit kit;
  kit.colours = {{"panel", kPanel},
                 {"strip", kStrip},
                 {"button", kButton},
                 {"pedal", kPedal},
                 {"edge", kEdge},
                 {"ink", kInk},
                 {"shade", kShade},
                 {"light", kLight},
                 {"gold", kGold},
                 {"green", cc::hexColor(0x2ecc71)},
                 {"red", cc::hexColor(0xff9a8f)}};
  kit.sprites["star"] = starSprite();
  // Rounded like the menus' pills and panels, so the play screen and the menus look one game.
  static const std::shared_ptr<cc::Sprite> round = [] {
    auto s = cc::ui::painted("Play round", 128, 128,
                             [](cc::Texture& t) { t.fillRoundedRect(0, 0, 128, 128, 28, cc::colors::white); });
    s->border = glm::vec4(32.0f);
    return s;
  }();
  static const std::shared_ptr<cc::Sprite> disc = cc::ui::painted("Play disc", 128, 128, [](cc::Texture& t) {
    t.fillCircle({64.0f, 64.0f}, 63.0f, cc::colors::white);
  });
  kit.sprites["round"] = round;
  kit.sprites["disc"] = disc;
  return kit;
}

// The hub's fields, filled from the elements the layout built.
void wireHud(const cc::ui::Layout& ui, GameManager& gm) {
  const std::string info = "Play Canvas/Level info/";
  gm.levelno = ui.text(info + "Level row/levelno");
  gm.current_custmernumber = ui.text(info + "Customers row/current_custmernumber");
  gm.totalcustomers = ui.text(info + "Customers row/totalcustomers");
  // The level's count of roadside coins, which never reach the wallet: named so that its 0 is
  // not read as the balance the result panel shows as "Your coins".
  gm.CoinsAdded = ui.text(info + "Coins row/CoinsAdded");
  gm.Timer_Panel = ui.object("Play Canvas/Timer_Panel");
  gm.Min_Sec = ui.text("Play Canvas/Timer_Panel/Min_Sec");
  gm.Message_Panel = ui.object("Play Canvas/Message_Panel");  // shown by the first message
  gm.Message = ui.text("Play Canvas/Message_Panel/Message");
  // The parking bar is shown while the vehicle stands in a zone; the ramp course's
  // instructions by the level start on a ramp course.
  gm.ParkingImage = ui.image("Play Canvas/Parking bar/ParkingImage");
  gm.rampinstructions = ui.object("Play Canvas/Ramp instructions");
  // A ramp course starts on a count of three; the clock and the vehicle go at "Go!".
  gm.Countdown_Panel = ui.object("Controls_Canvas/Countdown");
  gm.Countdown_Text = ui.text("Controls_Canvas/Countdown/Countdown text");

  const std::string task = "Panels Canvas/StartPanel/Task panel/";
  gm.StartPanel = ui.object("Panels Canvas/StartPanel");
  gm.ObjectiveHiText = ui.text(task + "ObjectiveHiText");
  gm.StartMessage = ui.text(task + "StartMessage");
  gm.Dp = ui.image(task + "Player card/Dp");
  gm.Id = ui.text(task + "Player card/Id");
  gm.Name = ui.text(task + "Player card/Name");
  gm.Age = ui.text(task + "Player card/Age");
  gm.D_pees = avatarSprites();

  gm.Complete_Panel = ui.object("Panels Canvas/Complete_Panel");
  for (int i = 1; i <= 3; ++i)
    gm.Uistars.push_back(ui.object("Panels Canvas/Complete_Panel/Star " + std::to_string(i)));
  gm.total_customers = ui.text("Panels Canvas/Complete_Panel/total_customers");
  gm.level_score = ui.text("Panels Canvas/Complete_Panel/level_score");
  gm.time_bonus = ui.text("Panels Canvas/Complete_Panel/time_bonus");
  gm.Total_Coins = ui.text("Panels Canvas/Complete_Panel/Total_Coins");
  gm.Total_Score = ui.text("Panels Canvas/Complete_Panel/Total_Score");
  gm.AssistMark = ui.object("Panels Canvas/Complete_Panel/Assist mark");
  // The pause panel sits below the message strip and a ramp course's instructions, which stay
  // up while paused, and above the parking bar, which keeps filling while paused: its buttons
  // in one row, so the panel is short enough to leave both in view with buttons a thumb can take.
  gm.Pause_Panel = ui.object("Panels Canvas/Pause_Panel");
  gm.Fail_Panel = ui.object("Other_Canvas/Fail_Panel");
  gm.failTotal_Scpre = ui.text("Other_Canvas/Fail_Panel/failTotal_Scpre");
  gm.Controls_Canvas = ui.object("Controls_Canvas");
  gm.Other_Canvas = ui.object("Other_Canvas");
}

void wireControls(const cc::ui::Layout& ui, GameManager& gm, PlayGuide* guide) {
  cc::DrivingControls* controls = gm.ControlUI.get();

  // Driving: steering bottom left, pedals bottom right (a car's and a bike's differ; the scene
  // starts with the bike's), the horn above the steering, off the right-hand pavement where the
  // customers wait; shown once the rider is seated.
  const std::string driving = "Controls_Canvas/Driving controls";
  guide->drivingControls = ui.object(driving);
  controls->steerLeft = ui.object(driving + "/Steer left");
  controls->steerRight = ui.object(driving + "/Steer right");
  gm.race_fo_car = ui.object(driving + "/race_fo_car");
  gm.brake_for_car = ui.object(driving + "/brake_for_car");
  gm.race_for_bike = ui.object(driving + "/race_for_bike");
  gm.brake_for_bike = ui.object(driving + "/brake_for_bike");
  controls->carThrottle = gm.race_fo_car;
  controls->carBrake = gm.brake_for_car;
  controls->bikeThrottle = gm.race_for_bike;
  controls->bikeBrake = gm.brake_for_bike;
  controls->hornButton = ui.button(driving + "/Horn");  // the horn key and pad button press it, as a tap would
  // A thumb slides from "<" to ">" and from the brake to the throttle without lifting, and a
  // finger resting on a pedal over a pause holds it again on resume.
  for (const char* pedal :
       {"Steer left", "Steer right", "race_fo_car", "brake_for_car", "race_for_bike", "brake_for_bike"})
    ui.button(driving + "/" + pedal)->holdsWhileOver = true;

  // Top right, while playing: pause and the two map buttons (shown once the pizza is collected).
  // Esc, P and the pad's Start press it (or Resume on the pause panel), as a tap would. A touch
  // screen too small for its 2 cm grows the pause button to the left and down (about its corner):
  // the map buttons and the camera-view button leave it that room.
  controls->pauseButton = ui.button("Controls_Canvas/Pause");
  controls->resumeButton = ui.button("Panels Canvas/Pause_Panel/Box/Resume");
  gm.Big_map_button = ui.object("Controls_Canvas/Big_map_button");
  gm.Calculate_button = ui.object("Controls_Canvas/Calculate_button");
  // M and the pad's Back open the town map and close it again (Esc closes it too), R and the
  // right shoulder show the way: keyboard and pad players have no other way to them.
  controls->mapButton = ui.button("Controls_Canvas/Big_map_button");
  controls->closeMapButton = ui.button("Controls_Canvas/Big map");
  controls->routeButton = ui.button("Controls_Canvas/Calculate_button");
  // The hand-over hides the pause button with the rest of the controls; the key still pauses.
  controls->pauseWithoutButton = [hub = cc::Ref<GameManager>(&gm)] {
    if (hub) hub->OnApplicationPause(1);
  };
  // Bottom middle: the get-in button over the step hint.
  controls->getInButton = ui.object("Controls_Canvas/Get in");
  guide->hint = ui.text("Controls_Canvas/Step hint backing/Step hint");
  guide->closeMapHint = ui.text("Controls_Canvas/Big map/Close hint");

  // The two control sets the level start switches: driving help and the on-foot stick.
  gm.vehiclecontrols = ui.object("Controls_Canvas/vehiclecontrols");
  if (gm.Maincamera)
    if (auto* chase = gm.Maincamera->getComponent<cc::ChaseCamera>())
      ui.button("Controls_Canvas/vehiclecontrols/Camera view")->onClick.addPersistentListener(chase, "nextView");
  gm.playercontrols = ui.object("Controls_Canvas/playercontrols");
  guide->footControls = gm.playercontrols;
  // The on-foot stick walks the character that is shown (the chosen one, shown once the layout
  // is done); where the steering is once seated.
  cc::GameObject* pad = ui.object("Controls_Canvas/playercontrols/Walk stick");
  auto* stick = pad->addComponent<cc::TouchStick>();
  stick->knob = ui.get<cc::RectTransform>("Controls_Canvas/playercontrols/Walk stick/Knob");
  stick->riders = gm.Player;
}

// The corner map, in the top row beside the map buttons: above the street's horizon, where it
// hides neither the shop's door nor a customer's zone coming up on the right.
cc::Minimap* minimap(cc::GameObject& picture, std::shared_ptr<const cc::RoadGraph> roads) {
  auto* map = picture.addComponent<cc::Minimap>();
  map->roads = std::move(roads);
  auto* follower = picture.addComponent<MinimapFollower>();
  follower->minimap = map;
  // Nobody sees a headless run's map, and painting it would be most of a fast self-play's time.
  if (headlessGame()) {
    map->setEnabled(false);
    follower->setEnabled(false);
  }
  return map;
}

// The town map the map button opens over the whole screen: every road, the player, the
// customer and the coins still lying about. A tap anywhere closes it.
cc::Minimap* townMap(const cc::ui::Layout& ui, GameManager& gm, std::shared_ptr<const cc::RoadGraph> roads) {
  gm.Big_map = ui.object("Controls_Canvas/Big map");
  cc::GameObject& picture = *ui.object("Controls_Canvas/Big map/Town map");
  cc::Minimap* map = minimap(picture, std::move(roads));
  map->wholeTown = true;
  map->pixels = 512;
  map->markerScale = 1.4f;
  // First shown once the level is set up, so its coins are all there by then.
  picture.getComponent<MinimapFollower>()->withCoins = true;
  return map;
}

// The way by road to the customer: followed by the vehicle's arrow, and shown on both maps and
// on the road ahead when the route button asks for it.
void routeGuide(Kit& kit, const cc::ui::Layout& ui, std::shared_ptr<const cc::RoadGraph> roads,
                std::vector<cc::Minimap*> maps) {
  auto* guide = kit.object("Route guide", nullptr)->addComponent<RouteGuide>();
  guide->roads = std::move(roads);
  for (cc::Minimap* m : maps) guide->maps.emplace_back(m);
  for (cc::GameObject* c : roadChevrons(kit, 7, cc::hexColor(0xff4d9e))) guide->chevrons.emplace_back(c);
  guide->routeButton = ui.object("Controls_Canvas/Calculate_button");
}

// A ramp course has no customers: its counter would read "Customer 1/1" the whole ride, and its
// result a count of customers never met. The hub still writes them; they are not shown, and the
// corner box closes up over the row.
void customerRows(const cc::ui::Layout& ui) {
  if (!GameManager::isRampsMode()) return;
  ui.object("Play Canvas/Level info/Customers row")->setActive(false);
  for (const char* part : {"Customers caption", "total_customers"})
    ui.object(std::string("Panels Canvas/Complete_Panel/") + part)->setActive(false);
}

void minimapFrame(const cc::ui::Layout& ui) {
  cc::GameObject* frame = ui.object("Play Canvas/Minimap frame");
  // A ramp course is far from the town's roads; the player may still show the map from pause.
  if (GameManager::isRampsMode()) frame->setActive(false);
  // Shows or hides the corner map; a setting of the screen, not a step of the level.
  cc::ui::onClick(ui.button("Panels Canvas/Pause_Panel/Box/Minimap toggle"), [mapRef = cc::Ref<cc::GameObject>(frame)] {
    if (mapRef) mapRef->setActive(!mapRef->activeSelf());
  });
}

// The touch controls for a left hand: the stick, the pedals and the "Get in" button beside the
// stick change sides. Every control keeps its own place as the file has it, mirrored across the
// screen, but the two steering buttons trade places after it, so "<" stays to the left of ">",
// and the horn stays on the left: mirrored, it lay over the customers waiting on the pavement
// side. It moves over the inner pedal, out of the way of the thumb on the throttle.
class ControlSides {
 public:
  explicit ControlSides(const cc::ui::Layout& ui) {
    auto keep = [&](cc::Transform* t) {
      if (auto* r = t->gameObject().getComponent<cc::RectTransform>())
        placed_.push_back({r, {r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition}});
    };
    for (const char* panel : {"Controls_Canvas/Driving controls", "Controls_Canvas/playercontrols"})
      for (cc::Transform* child : ui.object(panel)->transform().children()) keep(child);
    keep(&ui.object("Controls_Canvas/Get in")->transform());
    const std::string driving = "Controls_Canvas/Driving controls/";
    left_ = ui.object(driving + "Steer left")->getComponent<cc::RectTransform>();
    right_ = ui.object(driving + "Steer right")->getComponent<cc::RectTransform>();
    horn_ = ui.object(driving + "Horn")->getComponent<cc::RectTransform>();
    brake_ = ui.object(driving + "brake_for_bike")->getComponent<cc::RectTransform>();
  }

  void apply(bool leftHanded) {
    for (auto& [r, as] : placed_) {
      if (!r) continue;
      place(*r, as, leftHanded);
    }
    if (!leftHanded || !left_ || !right_) return;
    // Mirrored, "<" would sit right of ">": the pair swaps places (each keeps its own size).
    const glm::vec2 l = left_->anchoredPosition, r = right_->anchoredPosition;
    left_->anchoredPosition = {r.x, l.y};
    right_->anchoredPosition = {l.x, r.y};
    if (!horn_ || !brake_) return;
    for (auto& [rect, as] : placed_)
      if (rect.get() == horn_.get()) place(*horn_, as, false);
    horn_->anchoredPosition.x = brake_->anchoredPosition.x;
  }

 private:
  struct Place {
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition;
  };
  struct Placed {
    cc::Ref<cc::RectTransform> rect;
    Place as;  // as the file placed it
  };
  static void place(cc::RectTransform& r, const Place& as, bool mirrored) {
    r.anchorMin = as.anchorMin;
    r.anchorMax = as.anchorMax;
    r.pivot = as.pivot;
    r.anchoredPosition = as.anchoredPosition;
    if (!mirrored) return;
    r.anchorMin.x = 1.0f - as.anchorMax.x;
    r.anchorMax.x = 1.0f - as.anchorMin.x;
    r.pivot.x = 1.0f - as.pivot.x;
    r.anchoredPosition.x = -as.anchoredPosition.x;
  }
  std::vector<Placed> placed_;
  cc::Ref<cc::RectTransform> left_, right_, horn_, brake_;
};

// The player's settings on the pause panel; a change there is in force when play resumes, but
// for the assist, whose clock waits for the next level.
SettingsPanel* pauseSettings(const cc::ui::Layout& ui, GameManager& gm) {
  const std::string panel = "Panels Canvas/Pause_Panel/Box/";
  auto* settings = ui.object("Panels Canvas/Pause_Panel")->addComponent<SettingsPanel>();
  settings->musicSlider = ui.slider(panel + "Music");
  settings->effectsSlider = ui.slider(panel + "Effects");
  settings->steeringSlider = ui.slider(panel + "Steering");
  settings->cameraSlider = ui.slider(panel + "Camera");
  settings->leftHandedCaption = ui.text(panel + "Left-handed/Text");
  settings->qualityCaption = ui.text(panel + "Quality/Text");
  settings->moreTimeCaption = ui.text(panel + "More time/Text");
  settings->music = gm.GamplaySource;
  auto sides = std::make_shared<ControlSides>(ui);
  sides->apply(settings::leftHanded());
  settings->changed = [sides, hub = cc::Ref<GameManager>(&gm)] {
    sides->apply(settings::leftHanded());
    if (hub) hub->applySettings();
  };
  return settings;
}

}  // namespace

std::vector<std::shared_ptr<cc::Sprite>> avatarSprites() {
  const cc::Color faces[] = {cc::hexColor(0xe67e22), cc::hexColor(0x3498db), cc::hexColor(0x9b59b6),
                             cc::hexColor(0x1abc9c), cc::hexColor(0xe74c3c), cc::hexColor(0xf1c40f)};
  std::vector<std::shared_ptr<cc::Sprite>> list;
  for (int i = 0; i < 6; ++i) {
    const std::string name = "Avatar" + std::to_string(i + 1);
    auto t = cc::Texture::create(name, 128, 128, faces[i]);
    cc::icons::heart(*t, {64.0f, 64.0f}, 70.0f, kLight);
    list.push_back(cc::Sprite::create(name, t));
  }
  return list;
}

void buildScreen(Kit& kit, GameManager& gm, std::shared_ptr<const cc::RoadGraph> roads) {
  // Laid out for 16:9: on a squarer screen (4:3) or a longer one (a phone held sideways) the
  // layers expand, keeping the whole layout and gaining room along the longer side, rather than
  // squeezing the bottom row of controls or the panels under the clock into each other.
  cc::ui::LayoutKit look = playKit();
  PlayGuide* guide = nullptr;
  // The driving controls and the guide come before the controls they read, so they see each
  // frame's presses before the controls do.
  look.whenBuilt["Controls_Canvas"] = [&gm, &guide](cc::GameObject& layer) {
    gm.ControlUI = layer.addComponent<cc::DrivingControls>();
    guide = layer.engine().create("Play guide", nullptr)->addComponent<PlayGuide>();
  };
  cc::ui::Layout ui = scenes::layout(scenes::layoutFiles::Play).build(kit.engine, look);
  wireHud(ui, gm);
  wireControls(ui, gm, guide);
  cc::Minimap* corner = minimap(*ui.object("Play Canvas/Minimap frame/Minimap"), roads);
  // The top row has no room for a larger map, so it shows less, nearer: a street and the way
  // along it read as bands rather than threads, and the next turn or two is still in view.
  corner->radius = 50.0f;
  cc::Minimap* town = townMap(ui, gm, roads);
  routeGuide(kit, ui, roads, {corner, town});
  minimapFrame(ui);
  customerRows(ui);
  SettingsPanel* settings = pauseSettings(ui, gm);
  ui.object("Controls_Canvas/vehiclecontrols/Speed")->addComponent<SpeedReadout>()->label = ui.text(
      "Controls_Canvas/vehiclecontrols/Speed/Speed value");
  // The ad placements: the banner while playing, the medium rectangle over the result and pause.
  cc::GameObject* banner = ui.object("Play Canvas/Banner");
  banner->addComponent<ShowBannerAd>()->bannerPosition = cc::BannerPosition::Top;
  gm.Banner = banner;
  cc::GameObject* rectangle = ui.object("Panels Canvas/MediumBanner");
  rectangle->addComponent<ShowMRecAd>()->bannerPosition = cc::BannerPosition::BottomLeft;
  gm.MediumBanner = rectangle;
  // The dispatch ignores "Start": closing the task panel is the button's own second job, in the file.
  ui.bind({{"hub", &gm}, {"settings", settings}});
}

}  // namespace mainscene
