#include "levelplay/GameManager.h"

#include <string>

#include "levelplay/Bodies.h"
#include "levelplay/CollisionChecker.h"
#include "levelplay/DataOfLevel.h"
#include "levelplay/DriveVehicle.h"
#include "levelplay/PlayGuide.h"
#include "levelplay/Screen.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/drive/Cameras.h"
#include "platform/drive/DrivingControls.h"
#include "platform/drive/VehicleDriver.h"
#include "platform/render/Sprite.h"
#include "platform/store/Prefs.h"
#include "platform/store/Wallet.h"
#include "platform/ui/Image.h"
#include "state/Keys.h"
#include "state/Settings.h"

using screen::setText;
using screen::show;

namespace {

// The player card's age: a new profile stores "6" until the player types an age, and the age
// field takes any three digits or a minus sign. "Age: 6" on a delivery rider's card, "Age: ",
// "Age: -4" or "Age: 007" read as faults; such a value shows as not set, a real age as its
// number.
std::string shownAge(const std::string& stored) {
  constexpr const char* kNewProfile = "6";
  const bool digits = !stored.empty() && stored.size() <= 3 &&
                      stored.find_first_not_of("0123456789") == std::string::npos;
  const int years = digits ? std::stoi(stored) : 0;
  if (stored == kNewProfile || years < 1 || years > 120) return "not set";
  return std::to_string(years);
}

// A random entry of a list of lines; the scene guarantees at least one.
const std::string& anyOf(const std::vector<std::string>& lines) {
  // The function returns a reference, so the text for an empty list has static storage; a plain
  // local would be gone before the caller read it.
  static const std::string none;
  if (lines.empty()) return none;
  return lines[static_cast<std::size_t>(cc::Random::range(0, static_cast<int>(lines.size())))];
}

}  // namespace

GameManager::GameManager() {
  expose("getinvehicle", &GameManager::getinvehicle);
  expose("Freeze", &GameManager::Freeze);
  expose("UNFreeze", &GameManager::UNFreeze);
  expose("ToSnack", &GameManager::ToSnack);
  expose("ToChair", &GameManager::ToChair);
  expose("PizzaInVehicle", &GameManager::PizzaInVehicle);
  expose("Instantiate_Pizza_player", &GameManager::Instantiate_Pizza_player);
  expose("On_instanttiate", &GameManager::On_instanttiate);
  expose("Message_panel_fun", &GameManager::Message_panel_fun);
  expose("levelomplete", &GameManager::levelomplete);
  expose("LevelComplete", &GameManager::startLevelComplete);
  expose("UI_Buttons", &GameManager::UI_Buttons);
  expose("OnApplicationPause", &GameManager::OnApplicationPause);
  expose("Big_Map_on_of", &GameManager::Big_Map_on_of);
  expose("ZoomIn_Out_", &GameManager::ZoomIn_Out_);
  expose("Show_Hide_Route", &GameManager::Show_Hide_Route);
  expose("toggleRoute", &GameManager::toggleRoute);
  expose("Coin_Cash", &GameManager::Coin_Cash);
}

bool GameManager::isRampsMode() { return cc::Prefs::getString(keys::Modeselection) == modes::Ramps; }

void GameManager::onCreate() {
  Level_Index = cc::Prefs::getInt(keys::CurrentLevel) - 1;
  if (isRampsMode()) {
    Level_Index += 15;
    show(environment, false);
    show(trafficSystem, false);
    show(rampinstructions, true);
  }
  // A new profile that has not been through the garage yet rides the vehicle it owns.
  Vehicle_index = cc::Prefs::getInt(keys::CurrentVehicleIndex, keys::StarterVehicle);
  // Toggled on the pause panel, the assist waits for the next level: this one's clock is set.
  moreTime_ = settings::moreTime();
  // The label names the level as the player chose it in its mode (1 for the first course of
  // either mode), not its place in the list of all levels.
  setText(levelno, std::to_string(cc::Prefs::getInt(keys::CurrentLevel)));
  if (istesting) {
    Vehicle_index = PlayerTestingNo;
    Level_Index = LevelTestindNo;
  }
  // A saved choice outside the lists (an old save, a level list that shrank) would index past
  // them; play the mode's first level or the first vehicle instead, and say so.
  const int levelCount = static_cast<int>(Levels.size());
  if (Level_Index < 0 || Level_Index >= levelCount) {
    const int fallback = isRampsMode() && levelCount > 15 ? 15 : 0;
    cc::Log::warn("GameManager: no level " + std::to_string(Level_Index) + " in the level list; playing level " +
                  std::to_string(fallback));
    Level_Index = fallback;
  }
  if (Vehicle_index < 0 || Vehicle_index >= static_cast<int>(Vehicle.size())) {
    cc::Log::warn("GameManager: no vehicle " + std::to_string(Vehicle_index) + " in the vehicle list; using vehicle 0");
    Vehicle_index = 0;
  }
  Ins = this;
  if (cc::GameObject* cam = Maincamera.get()) {
    playercam = cam->getComponent<cc::OrbitCamera>();
    vehiclecam = cam->getComponent<cc::ChaseCamera>();
  }
}

void GameManager::onStart() {
  if (Levels.empty() || Vehicle.empty()) {
    cc::Log::warn("GameManager: the scene has no levels or no vehicles; nothing to play");
    return;
  }
  const Level_Info& level = Levels[static_cast<std::size_t>(Level_Index)];
  if (cc::GameObject* content = level.Lv_Object.get()) InsLevel = engine().instantiate(*content);

  show(Vehicle[static_cast<std::size_t>(Vehicle_index)].Vehicle, true);

  if (cc::AudioSource* music = GamplaySource.get()) music->setVolume(settings::musicVolume());
  cc::AudioListener::setVolume(cc::Prefs::getInt(keys::volume) != 0 ? 1.0f : 0.0f);
  settings::applyEffectsVolume();
  applySettings();

  show(Complete_Panel, false);
  show(Fail_Panel, false);
  show(Pause_Panel, false);

  numberof_delivery = level.Delivery_Customers;
  totaldeliveries = level.Delivery_Customers + 1;
  errand_ = isRampsMode() ? Errand::ramps() : Errand::delivery(level.ServeInHotel, totaldeliveries);
  mirrorErrand();
  setText(totalcustomers, std::to_string(totaldeliveries));
  setText(current_custmernumber, std::to_string(currentdeliveytoshow));

  if (Vehicle[static_cast<std::size_t>(Vehicle_index)].isCar) {
    show(race_for_bike, false);
    show(brake_for_bike, false);
    show(race_fo_car, true);
    show(brake_for_car, true);
  }

  if (isRampsMode())
    rampStart();
  else
    StartThings();
  Freeze();
}

float GameManager::clockAllowance() const {
  if (Levels.empty()) return 0.0f;
  const float base = static_cast<float>(Levels[static_cast<std::size_t>(Level_Index)].Time);
  return moreTime_ ? base * settings::kMoreTimeFactor : base;
}

void GameManager::applySettings() {
  if (cc::DrivingControls* c = controls()) {
    if (baseSteerRise_ < 0) baseSteerRise_ = c->keySteerRise;
    // A quicker steering reaches full lock sooner; the return to straight stays as it was.
    c->keySteerRise = baseSteerRise_ / settings::steering();
  }
  if (DriveVehicle::Ins) DriveVehicle::Ins->applyCameraDistance();
}

void GameManager::rampStart() {
  cc::GameObject* vehicle = Vehicle[static_cast<std::size_t>(Vehicle_index)].Vehicle.get();
  DataOfLevel* data = levelData();
  if (vehicle && data && !data->deliveryPoint.empty() && data->deliveryPoint[0]) {
    const cc::Transform& start = data->deliveryPoint[0]->transform();
    bodies::place(*vehicle, start.position(), start.rotation());
  }
  show(vehiclecontrols, true);
  if (playercam) playercam->setEnabled(false);
  if (vehiclecam) {
    vehiclecam->setEnabled(true);
    vehiclecam->target = vehicle;
  }
  show(playercontrols, false);
  if (vehicle) Vehicle_AI = vehicle->getComponent<cc::VehicleDriver>();
  if (Vehicle_AI) Vehicle_AI->vehicleStatus = cc::VehicleStatus::Player;
  show(remaingplayers, false);
  if (vehicle)
    if (auto* checker = vehicle->getComponent<CollisionChecker>()) show(checker->arrow, false);
  // The clock shows the whole allowance and starts at the count's "Go!": run from the first
  // frame, seconds went before the player could react.
  show(Timer_Panel, true);
  time = clockAllowance();
  showClock();
  invoke("getinvehicle", 0.5f);
  startRoutine(rampCountdown());
}

cc::Routine GameManager::rampCountdown() {
  constexpr float kSeatedWithin = 4.0f;  // seconds the count waits for the rider at most
  cc::DrivingControls* c = controls();
  cc::Ref<cc::DrivingControls> held(c);
  auto hold = [&held](bool on) {
    if (cc::DrivingControls* d = held.get()) d->holdVehicle = on;
  };
  hold(true);
  // The count starts when the player can drive: seated (a bike's mount takes a moment).
  for (float waited = 0; waited < kSeatedWithin && errand_.step() != Errand::Step::Ride;
       waited += cc::Time::deltaTime())
    co_await cc::NextFrame();
  for (int left = 3; left > 0; --left) {
    if (outcome() != Outcome::Playing) break;
    setText(Countdown_Text, std::to_string(left));
    show(Countdown_Panel, true);
    co_await cc::WaitForSeconds(1.0f);
  }
  hold(false);
  if (outcome() != Outcome::Playing) {
    show(Countdown_Panel, false);
    co_return;
  }
  setText(Countdown_Text, "Go!");
  show(Countdown_Panel, true);
  istimeActivate = true;
  co_await cc::WaitForSeconds(1.0f);
  show(Countdown_Panel, false);
  co_await cc::WaitForSeconds(1.0f);
  show(rampinstructions, false);
}

void GameManager::StartThings() {
  const Level_Info& level = Levels[static_cast<std::size_t>(Level_Index)];
  const Vehicles& v = Vehicle[static_cast<std::size_t>(Vehicle_index)];
  setText(ObjectiveHiText, "Hi " + cc::Prefs::getString(keys::UserName) + " Today's Tasks are!");
  show(v.HandleTrigger, false);
  show(v.Pizza_to_vehicle_Point, false);
  if (DriveVehicle::Ins) DriveVehicle::Ins->target = Lv_Pizza_point;
  show(Lv_Pizza_point, true);
  if (level.ServeInHotel) {
    setText(StartMessage, anyOf(WithServerInstruction));
    istimeActivate = false;
    show(Timer_Panel, false);
  } else {
    setText(StartMessage, anyOf(WithoutServerInstruction));
  }
  totaltime = 0;
  ActivePlayer = getactivePlayer();
  time = clockAllowance();
  // The clock waits for the pizza showing the whole allowance: a clock that read 00:00 until
  // then looked like time already up.
  showClock();
  cc::GameObject* vehicle = v.Vehicle.get();
  if (vehicle && Lv_StartPoint) {
    bodies::placePosition(*vehicle, Lv_StartPoint->transform().position());
    bodies::place(*vehicle, vehicle->transform().position(), Lv_StartPoint->transform().rotation());
  }
  if (vehiclecam) vehiclecam->target = vehicle;
  if (playercam) playercam->target = ActivePlayer;
  if (cc::GameObject* rider = Player.get(); rider && Lv_StartPoint && Lv_StartPoint->transform().childCount() > 0) {
    const cc::Transform& riderStart = Lv_StartPoint->transform().child(0);
    bodies::placePosition(*rider, riderStart.position());
    bodies::place(*rider, rider->transform().position(), riderStart.rotation());
  }
  if (vehicle) Vehicle_AI = vehicle->getComponent<cc::VehicleDriver>();
  if (Vehicle_AI) Vehicle_AI->vehicleStatus = cc::VehicleStatus::EmptyOff;
  screen::setFill(ParkingImage, 0.0f);
  show(Shop_boundaries, true);
  if (cc::GameObject* frame = screen::parentOf(ParkingImage)) frame->setActive(false);
  setText(Id, "Id: " + cc::Prefs::getString(keys::UserId));
  setText(Name, "Name: " + cc::Prefs::getString(keys::UserName));
  setText(Age, "Age: " + shownAge(cc::Prefs::getString(keys::Age)));
  if (!D_pees.empty()) screen::setSprite(Dp, D_pees[static_cast<std::size_t>(avatar_checker())]);
  show(StartPanel, true);
  show(Message_Panel, false);
  setText(Message, Message_to_Shop);
  setText(failTotal_Scpre, std::to_string(cc::Wallet::getFunds(currency::coins)));
}

// A character already showing wins over the saved choice, and the lowest child wins among several:
// with children 1 and 2 showing, child 1 is returned whatever was saved. The result is not
// activated here and is null when there is no character at all.
cc::GameObject* GameManager::getactivePlayer() {
  cc::GameObject* root = Player.get();
  if (!root) return nullptr;
  cc::Transform& t = root->transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (t.child(i).gameObject().activeInHierarchy()) return &t.child(i).gameObject();
  const int saved = cc::Prefs::getInt(keys::ActivePlayer);
  if (saved >= 0 && saved < t.childCount()) return &t.child(saved).gameObject();
  // No character shown and a saved choice that names none: the first one still lets the level run.
  cc::Log::warn("GameManager: no rider character " + std::to_string(saved) + "; using the first");
  return t.childCount() > 0 ? &t.child(0).gameObject() : nullptr;
}

// Compares the saved avatar id with the sprite names and skips empty slots. No match gives 0,
// which the caller cannot tell from a match on the first sprite.
std::int32_t GameManager::avatar_checker() {
  const std::string id = cc::Prefs::getString(keys::AvatarId);
  for (std::size_t i = 0; i < D_pees.size(); ++i)
    if (D_pees[i] && D_pees[i]->name() == id) return static_cast<std::int32_t>(i);
  return 0;
}

// The component on Controls_Canvas takes precedence; ControlUI is used when the canvas is absent
// or does not carry one.
cc::DrivingControls* GameManager::controls() const {
  if (cc::GameObject* layer = Controls_Canvas.get())
    if (auto* c = layer->getComponent<cc::DrivingControls>()) return c;
  return ControlUI.get();
}

void GameManager::getinvehicle() {
  if (cc::DrivingControls* c = controls()) c->getIn();
}

void GameManager::Freeze() {
  if (cc::DrivingControls* c = controls()) {
    c->accelForward(0);
    c->accelBack(0);
    c->steer(0);
  }
}

void GameManager::UNFreeze() {
  if (cc::DrivingControls* c = controls()) {
    c->accelForward(1);
    c->accelBack(1);
    c->steer(1);
  }
}

// Checks the index range itself, so an empty vehicle list gives null, and looks the driver up
// afresh instead of using Vehicle_AI.
cc::VehicleDriver* GameManager::currentDriver() const {
  if (Vehicle_index < 0 || Vehicle_index >= static_cast<int>(Vehicle.size())) return nullptr;
  cc::GameObject* v = Vehicle[static_cast<std::size_t>(Vehicle_index)].Vehicle.get();
  return v ? v->getComponent<cc::VehicleDriver>() : nullptr;
}

// Null until onStart has created the level content, and also when that content carries no
// DataOfLevel.
DataOfLevel* GameManager::levelData() const {
  cc::GameObject* level = InsLevel.get();
  return level ? level->getComponent<DataOfLevel>() : nullptr;
}
