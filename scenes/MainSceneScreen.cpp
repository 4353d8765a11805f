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

#include "platform/drive/Cameras.h"
#include "platform/drive/DrivingControls.h"
#include "platform/drive/Minimap.h"
#include "platform/drive/TouchStick.h"
#include "platform/render/Icons.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "levelplay/PlayGuide.h"
#include "platform/ui/RectTransform.h"
#include "scenes/MainSceneParts.h"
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

cc::Text* label(cc::Engine& e, const std::string& name, cc::GameObject* parent, const Place& at, const std::string& text,
                int size = 36, const cc::Color& color = kLight) {
  cc::Text* t = cc::ui::text(e, name, parent, at, text, size);
  t->color = color;
  t->outline = kInk;
  return t;
}

cc::Text* captionOf(cc::Button& b) { return b.gameObject().getComponentInChildren<cc::Text>(); }

// A button bound to the hub's dispatch with its fixed text.
cc::Button* playButton(cc::Engine& e, GameManager& gm, const std::string& name, cc::GameObject* parent, const Place& at,
                       const std::string& dispatch, const std::string& caption) {
  cc::Button* b = cc::ui::button(e, name, parent, at, caption);
  if (auto* img = b->gameObject().getComponent<cc::Image>()) {
    img->color = kButton;
    img->outline = kInk;
  }
  b->onClick.addPersistentListener(&gm, "UI_Buttons", cc::OpArg(dispatch));
  return b;
}

// A plain light button (the map buttons), bordered in dark so it reads on a white wall.
cc::Button* lightButton(cc::Engine& e, const std::string& name, cc::GameObject* parent, const Place& at,
                        const std::string& caption) {
  cc::Button* b = cc::ui::button(e, name, parent, at, caption);
  if (auto* img = b->gameObject().getComponent<cc::Image>()) img->outline = kInk;
  return b;
}

cc::GameObject* panel(cc::Engine& e, const std::string& name, cc::GameObject* parent, const Place& at) {
  cc::Image* p = cc::ui::image(e, name, parent, at, kPanel);
  return &p->gameObject();
}

void hud(Kit& kit, GameManager& gm, cc::GameObject* canvas) {
  cc::Engine& e = kit.engine;
  // Top left: level number, customer counter, roadside coins.
  cc::GameObject* info = panel(e, "Level info", canvas, {{0, 1}, {0, 1}, {30, -30}, {420, 190}, {0, 1}});
  label(e, "Level caption", info, {{0, 1}, {0, 1}, {20, -15}, {180, 50}, {0, 1}}, "Level", 34);
  gm.levelno = label(e, "levelno", info, {{0, 1}, {0, 1}, {210, -15}, {180, 50}, {0, 1}}, "0", 34);
  label(e, "Customers caption", info, {{0, 1}, {0, 1}, {20, -70}, {200, 50}, {0, 1}}, "Customer", 30);
  gm.current_custmernumber = label(e, "current_custmernumber", info, {{0, 1}, {0, 1}, {220, -70}, {60, 50}, {0, 1}}, "1", 34);
  label(e, "Of", info, {{0, 1}, {0, 1}, {280, -70}, {50, 50}, {0, 1}}, "/", 34);
  gm.totalcustomers = label(e, "totalcustomers", info, {{0, 1}, {0, 1}, {330, -70}, {60, 50}, {0, 1}}, "1", 34);
  // The level's count of roadside coins, which never reach the wallet: named so that its 0 is
  // not read as the balance the result panel shows as "Your coins".
  label(e, "Coins caption", info, {{0, 1}, {0, 1}, {20, -125}, {200, 50}, {0, 1}}, "Coins found", 30);
  gm.CoinsAdded = label(e, "CoinsAdded", info, {{0, 1}, {0, 1}, {220, -125}, {160, 50}, {0, 1}}, "0", 34, kGold);

  // The clock and the message strip, top middle.
  gm.Timer_Panel = panel(e, "Timer_Panel", canvas, Place::at({0.5f, 1.0f}, {0, -125}, {260, 90}));
  gm.Min_Sec = label(e, "Min_Sec", gm.Timer_Panel.get(), Place::fill(), "00:00", 56, kGold);
  gm.Message_Panel = &cc::ui::image(e, "Message_Panel", canvas, Place::at({0.5f, 1.0f}, {0, -235}, {960, 90}), kStrip)->gameObject();
  gm.Message = label(e, "Message", gm.Message_Panel.get(), Place::fill(4), "", 36);
  gm.Message_Panel->setActive(false);  // shown by the first message

  // The parking bar: the fill inside its frame, shown while the vehicle stands in a zone; above
  // the step hint, below the get-in button.
  cc::GameObject* frame = panel(e, "Parking bar", canvas, Place::at({0.5f, 0.0f}, {0, 200}, {620, 60}));
  label(e, "Parking caption", frame, Place::at({0.5f, 1.0f}, {0, 25}, {600, 40}), "Parking...", 30);
  cc::Image* fill = cc::ui::image(e, "ParkingImage", frame, Place::fill(6), cc::hexColor(0x2ecc71));
  fill->type = cc::Image::ImageType::Filled;
  fill->fillMethod = cc::Image::FillMethod::Horizontal;
  fill->setFillAmount(0.0f);
  gm.ParkingImage = fill;
  frame->setActive(false);

  // The ramp course's instructions, shown by the level start on a ramp course: under the
  // message strip, where the corner map would be on a town level.
  gm.rampinstructions = panel(e, "Ramp instructions", canvas, Place::at({0.5f, 1.0f}, {0, -350}, {1000, 100}));
  label(e, "Ramp instructions text", gm.rampinstructions.get(), Place::fill(12),
        "Ride over the ramps to the goal. Mind the water!", 36);
  gm.rampinstructions->setActive(false);
}

bool headlessGame() {
  try {
    return cc::Application::instance().isHeadless();
  } catch (const std::logic_error&) {
    return false;
  }
}

// The corner map, top right under the buttons and clear of the horn and the camera-view button.
cc::GameObject* minimap(Kit& kit, cc::GameObject* canvas, std::shared_ptr<const cc::RoadGraph> roads) {
  cc::Engine& e = kit.engine;
  cc::GameObject* frame = panel(e, "Minimap frame", canvas, {{1, 1}, {1, 1}, {-225, -240}, {252, 252}, {1, 1}});
  cc::Image* picture = cc::ui::image(e, "Minimap", frame, Place::fill(6), cc::colors::white);
  auto* map = picture->gameObject().addComponent<cc::Minimap>();
  map->roads = std::move(roads);
  auto* follower = picture->gameObject().addComponent<MinimapFollower>();
  follower->minimap = map;
  // Nobody sees a headless run's map, and painting it would be most of a fast self-play's time.
  if (headlessGame()) {
    map->setEnabled(false);
    follower->setEnabled(false);
  }
  // A ramp course is far from the town's roads; the player may still show the map from pause.
  if (GameManager::isRampsMode()) frame->setActive(false);
  return frame;
}

void taskPanel(Kit& kit, GameManager& gm, cc::GameObject* canvas) {
  cc::Engine& e = kit.engine;
  // A dialog before play: the screen behind it is shaded, so nothing half-shows around it.
  gm.StartPanel = &cc::ui::image(e, "StartPanel", canvas, Place::fill(), kShade)->gameObject();
  cc::GameObject* p = panel(e, "Task panel", gm.StartPanel.get(), Place::at({0.5f, 0.5f}, {0, 0}, {1200, 720}));
  gm.ObjectiveHiText = label(e, "ObjectiveHiText", p, Place::at({0.5f, 1.0f}, {0, -70}, {1100, 80}), "", 44, kGold);
  gm.StartMessage = label(e, "StartMessage", p, Place::at({0.5f, 1.0f}, {0, -200}, {1050, 160}), "", 36);
  cc::GameObject* card = panel(e, "Player card", p, Place::at({0.5f, 0.5f}, {0, -60}, {820, 230}));
  cc::Image* avatar = cc::ui::image(e, "Dp", card, {{0, 0.5f}, {0, 0.5f}, {30, 0}, {180, 180}, {0, 0.5f}}, cc::colors::white);
  avatar->preserveAspect = true;
  gm.Dp = avatar;
  gm.Id = label(e, "Id", card, {{0, 1}, {0, 1}, {240, -25}, {560, 55}, {0, 1}}, "Id:", 34);
  gm.Name = label(e, "Name", card, {{0, 1}, {0, 1}, {240, -88}, {560, 55}, {0, 1}}, "Name:", 34);
  gm.Age = label(e, "Age", card, {{0, 1}, {0, 1}, {240, -151}, {560, 55}, {0, 1}}, "Age:", 34);
  for (cc::Text* t : {gm.Id.get(), gm.Name.get(), gm.Age.get()}) t->alignment = cc::TextAnchor::MiddleLeft;
  // On the shade, where the panel's foot is, so it stays the dialog's own "Start".
  cc::Button* start = playButton(e, gm, "Start", gm.StartPanel.get(), Place::at({0.5f, 0.0f}, {0, 270}, {360, 110}), "Start", "Start");
  // The dispatch ignores "Start"; closing the task panel is the button's own second job.
  cc::Ref<cc::GameObject> taskPanel = gm.StartPanel;
  start->onClick.addPersistentListener([taskPanel] {
    if (taskPanel) taskPanel->setActive(false);
  });
  gm.D_pees = avatarSprites();
  gm.StartPanel->setActive(false);
}

void resultPanels(Kit& kit, GameManager& gm, cc::GameObject* canvas, cc::GameObject* failLayer, cc::GameObject* map) {
  cc::Engine& e = kit.engine;
  // Below the clock and the message strip, right of the medium rectangle's corner and left of
  // the corner map.
  gm.Complete_Panel = panel(e, "Complete_Panel", canvas, Place::at({0.5f, 0.5f}, {0, -135}, {960, 770}));
  cc::GameObject* win = gm.Complete_Panel.get();
  label(e, "Title", win, Place::at({0.5f, 1.0f}, {0, -55}, {900, 80}), "Level Complete!", 56, kGold);
  for (int i = 0; i < 3; ++i) {
    cc::Image* star = cc::ui::image(e, "Star " + std::to_string(i + 1), win,
                                    Place::at({0.5f, 1.0f}, {static_cast<float>(i - 1) * 150.0f, -165}, {130, 130}),
                                    cc::colors::white, starSprite());
    gm.Uistars.push_back(&star->gameObject());
  }
  struct Row {
    const char* caption;
    cc::Ref<cc::Text>* field;
    const char* name;
  };
  const Row rows[] = {{"Customers", &gm.total_customers, "total_customers"},
                      {"Level score", &gm.level_score, "level_score"},
                      {"Time bonus", &gm.time_bonus, "time_bonus"},
                      {"Coins earned", &gm.Total_Coins, "Total_Coins"},
                      {"Your coins", &gm.Total_Score, "Total_Score"}};
  float y = -270;
  for (const Row& r : rows) {
    cc::Text* c = label(e, std::string(r.caption) + " caption", win, Place::at({0.5f, 1.0f}, {-170, y}, {420, 54}), r.caption, 36);
    c->alignment = cc::TextAnchor::MiddleLeft;
    cc::Text* v = label(e, r.name, win, Place::at({0.5f, 1.0f}, {230, y}, {260, 54}), "0", 36, kGold);
    v->alignment = cc::TextAnchor::MiddleRight;
    *r.field = v;
    y -= 60;
  }
  playButton(e, gm, "Restart", win, Place::at({0.5f, 0.0f}, {-320, 70}, {280, 100}), "Restart", "Restart");
  playButton(e, gm, "Home", win, Place::at({0.5f, 0.0f}, {0, 70}, {280, 100}), "Home", "Home");
  playButton(e, gm, "Next", win, Place::at({0.5f, 0.0f}, {320, 70}, {280, 100}), "Next", "Next");
  win->setActive(false);

  // Below the message strip and a ramp course's instructions, which stay up while paused, and
  // above the parking bar, which keeps filling while paused: its buttons two by two, so the
  // panel is short enough to leave both in view.
  gm.Pause_Panel = panel(e, "Pause_Panel", canvas, Place::at({0.5f, 0.5f}, {0, -60}, {800, 370}));
  cc::GameObject* pause = gm.Pause_Panel.get();
  label(e, "Title", pause, Place::at({0.5f, 1.0f}, {0, -60}, {700, 90}), "Paused", 60, kGold);
  cc::Button* resume = playButton(e, gm, "Resume", pause, Place::at({0.5f, 0.5f}, {-190, 15}, {360, 100}), "Resume", "Resume");
  if (cc::DrivingControls* c = gm.ControlUI.get()) c->resumeButton = resume;  // the pause key resumes through it
  playButton(e, gm, "Restart", pause, Place::at({0.5f, 0.5f}, {-190, -105}, {360, 100}), "Restart", "Restart");
  playButton(e, gm, "Home", pause, Place::at({0.5f, 0.5f}, {190, -105}, {360, 100}), "Home", "Home");
  // Shows or hides the corner map; a setting of the screen, not a step of the level.
  cc::Button* toggle = cc::ui::button(e, "Minimap toggle", pause, Place::at({0.5f, 0.5f}, {190, 15}, {360, 100}), "Minimap");
  if (auto* img = toggle->gameObject().getComponent<cc::Image>()) {
    img->color = kButton;
    img->outline = kInk;
  }
  cc::Ref<cc::GameObject> mapRef = map;
  toggle->onClick.addPersistentListener([mapRef] {
    if (mapRef) mapRef->setActive(!mapRef->activeSelf());
  });
  pause->setActive(false);

  // Below the message strip, which still names why the level failed; clear of the corner map.
  gm.Fail_Panel = panel(e, "Fail_Panel", failLayer, Place::at({0.5f, 0.5f}, {0, -80}, {960, 560}));
  cc::GameObject* fail = gm.Fail_Panel.get();
  label(e, "Title", fail, Place::at({0.5f, 1.0f}, {0, -75}, {900, 90}), "Level Failed", 60, cc::hexColor(0xe74c3c));
  label(e, "Coins caption", fail, Place::at({0.5f, 0.5f}, {-120, 40}, {360, 60}), "Your coins", 38);
  gm.failTotal_Scpre = label(e, "failTotal_Scpre", fail, Place::at({0.5f, 0.5f}, {180, 40}, {240, 60}), "0", 38, kGold);
  playButton(e, gm, "Restart", fail, Place::at({0.5f, 0.0f}, {-180, 90}, {300, 100}), "Restart", "Restart");
  playButton(e, gm, "Home", fail, Place::at({0.5f, 0.0f}, {180, 90}, {300, 100}), "Home", "Home");
  fail->setActive(false);
}

// A touch control: dark glass with a light border and a ringed caption.
cc::GameObject* pedal(cc::Engine& e, const std::string& name, cc::GameObject* parent, const Place& at, const std::string& caption) {
  cc::Button* b = cc::ui::button(e, name, parent, at, caption);
  if (auto* img = b->gameObject().getComponent<cc::Image>()) {
    img->color = kPedal;
    img->outline = kEdge;
  }
  if (cc::Text* t = captionOf(*b)) {
    t->color = kLight;
    t->outline = kInk;
    t->fontSize = 40;
  }
  return &b->gameObject();
}


void controls(Kit& kit, GameManager& gm, cc::GameObject* layer) {
  cc::Engine& e = kit.engine;
  auto* kitControls = layer->addComponent<cc::DrivingControls>();
  gm.ControlUI = kitControls;
  auto* guide = kit.engine.create("Play guide", nullptr)->addComponent<PlayGuide>();

  // Driving: steering bottom left, pedals bottom right (a car's and a bike's differ), the horn
  // above them; shown once the rider is seated.
  cc::GameObject* driving = cc::ui::element(e, "Driving controls", layer, Place::fill());
  guide->drivingControls = driving;
  kitControls->steerLeft = pedal(e, "Steer left", driving, {{0, 0}, {0, 0}, {60, 60}, {220, 220}, {0, 0}}, "<");
  kitControls->steerRight = pedal(e, "Steer right", driving, {{0, 0}, {0, 0}, {320, 60}, {220, 220}, {0, 0}}, ">");
  gm.race_fo_car = pedal(e, "race_fo_car", driving, {{1, 0}, {1, 0}, {-60, 60}, {220, 300}, {1, 0}}, "Gas");
  gm.brake_for_car = pedal(e, "brake_for_car", driving, {{1, 0}, {1, 0}, {-320, 60}, {220, 220}, {1, 0}}, "Brake");
  gm.race_for_bike = pedal(e, "race_for_bike", driving, {{1, 0}, {1, 0}, {-60, 60}, {220, 260}, {1, 0}}, "Throttle");
  gm.brake_for_bike = pedal(e, "brake_for_bike", driving, {{1, 0}, {1, 0}, {-320, 60}, {220, 220}, {1, 0}}, "Brake");
  kitControls->carThrottle = gm.race_fo_car;
  kitControls->carBrake = gm.brake_for_car;
  kitControls->bikeThrottle = gm.race_for_bike;
  kitControls->bikeBrake = gm.brake_for_bike;
  gm.race_fo_car->setActive(false);  // the scene starts with the bike pedals
  gm.brake_for_car->setActive(false);
  cc::Button* horn = playButton(e, gm, "Horn", driving, {{1, 0}, {1, 0}, {-60, 420}, {150, 150}, {1, 0}}, "Horn", "Horn");
  kitControls->hornButton = horn;  // the horn key and pad button press it, as a tap would
  driving->setActive(false);

  // Top right, while playing: pause and the two map buttons (shown once the pizza is collected).
  // Esc, P and the pad's Start press it (or Resume on the pause panel), as a tap would. A touch
  // screen too small for its 2 cm grows the pause button to the left and down (about its corner):
  // the map buttons and the camera-view button leave it that room.
  kitControls->pauseButton = playButton(e, gm, "Pause", layer, {{1, 1}, {1, 1}, {-30, -30}, {120, 120}, {1, 1}}, "Pause", "II");
  cc::Button* bigMap = lightButton(e, "Big_map_button", layer, {{1, 1}, {1, 1}, {-220, -30}, {120, 120}, {1, 1}}, "Map");
  bigMap->onClick.addPersistentListener(&gm, "Big_Map_on_of", cc::OpArg(1));
  gm.Big_map_button = &bigMap->gameObject();
  cc::Button* route = lightButton(e, "Calculate_button", layer, {{1, 1}, {1, 1}, {-360, -30}, {120, 120}, {1, 1}}, "Route");
  route->onClick.addPersistentListener(&gm, "Show_Hide_Route", cc::OpArg(1));
  gm.Calculate_button = &route->gameObject();
  gm.Big_map_button->setActive(false);
  gm.Calculate_button->setActive(false);

  // Bottom middle: the get-in button over the step hint.
  kitControls->getInButton = pedal(e, "Get in", layer, Place::at({0.5f, 0.0f}, {0, 360}, {300, 120}), "Get in");
  kitControls->getInButton->getComponent<cc::Image>()->color = kButton;
  kitControls->getInButton->getComponent<cc::Image>()->outline = kInk;
  kitControls->getInButton->setActive(false);
  guide->hint = label(e, "Step hint", layer, Place::at({0.5f, 0.0f}, {0, 80}, {800, 100}), "", 30);

  // The two control sets the level start switches: driving help and the on-foot stick.
  gm.vehiclecontrols = cc::ui::element(e, "vehiclecontrols", layer, Place::fill());
  cc::Button* view = lightButton(e, "Camera view", gm.vehiclecontrols.get(), {{1, 1}, {1, 1}, {-30, -220}, {120, 120}, {1, 1}}, "View");
  if (gm.Maincamera)
    if (auto* chase = gm.Maincamera->getComponent<cc::ChaseCamera>()) view->onClick.addPersistentListener(chase, "nextView");
  gm.vehiclecontrols->setActive(false);
  gm.playercontrols = cc::ui::element(e, "playercontrols", layer, Place::fill());
  guide->footControls = gm.playercontrols;
  // The on-foot stick walks the character that is shown; where the steering is once seated.
  cc::Image* pad = cc::ui::image(e, "Walk stick", gm.playercontrols.get(), {{0, 0}, {0, 0}, {60, 60}, {300, 300}, {0, 0}}, kPedal);
  pad->outline = kEdge;
  cc::Image* knob = cc::ui::image(e, "Knob", &pad->gameObject(), Place::at({0.5f, 0.5f}, {0, 0}, {120, 120}), kEdge);
  knob->raycastTarget = false;
  auto* stick = pad->gameObject().addComponent<cc::TouchStick>();
  stick->knob = knob->gameObject().getComponent<cc::RectTransform>();
  if (gm.Player)
    for (int i = 0; i < gm.Player->transform().childCount(); ++i)
      if (cc::GameObject& who = gm.Player->transform().child(i).gameObject(); who.activeSelf())
        stick->input = who.getComponent<cc::OnFootInput>();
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
  cc::Engine& e = kit.engine;
  cc::GameObject* play = cc::ui::canvas(e, "Play Canvas", 0);
  gm.Controls_Canvas = cc::ui::canvas(e, "Controls_Canvas", 1);
  controls(kit, gm, gm.Controls_Canvas.get());
  gm.Other_Canvas = cc::ui::canvas(e, "Other_Canvas", 3);
  hud(kit, gm, play);
  cc::GameObject* map = minimap(kit, play, std::move(roads));
  cc::GameObject* panels = cc::ui::canvas(e, "Panels Canvas", 2);
  taskPanel(kit, gm, panels);
  resultPanels(kit, gm, panels, gm.Other_Canvas.get(), map);
  // The ad placements: the banner while playing, the medium rectangle over the result and pause.
  // Laid out for 16:9: on a squarer screen (4:3) or a longer one (a phone held sideways) the
  // layers keep the whole layout and gain room along the longer side, rather than squeezing the
  // bottom row of controls or the panels under the clock into each other.
  for (cc::GameObject* layer : {play, gm.Controls_Canvas.get(), gm.Other_Canvas.get(), panels})
    layer->getComponent<cc::Canvas>()->scaleMode = cc::Canvas::ScaleMode::Expand;
  cc::GameObject* banner = cc::ui::element(e, "Banner", play, Place::fill());
  banner->addComponent<ShowBannerAd>()->bannerPosition = cc::BannerPosition::Top;
  gm.Banner = banner;
  cc::GameObject* rectangle = cc::ui::element(e, "MediumBanner", panels, Place::fill());
  rectangle->addComponent<ShowMRecAd>()->bannerPosition = cc::BannerPosition::BottomLeft;
  rectangle->setActive(false);
  gm.MediumBanner = rectangle;
}

}  // namespace mainscene
