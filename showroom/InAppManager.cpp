/*
 * Runs the showroom once its fields are filled: browsing, buying, painting and choosing a vehicle.
 * The state is the catalogue Obj and the index of the vehicle on show; a change of index is
 * followed by Lock_Unlock and UpgradePanelValueUpdater, which redraw the prices, buttons and bars
 * from it. Ownership, paint and the chosen vehicle live in Prefs and money in the Wallet. onCreate
 * writes the first visit's defaults, and On_Start then loads the saved values into the catalogue
 * at each activation.
 */
#include "showroom/InAppManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/kit/Turntable.h"
#include "platform/kit/Tween.h"
#include "platform/store/Prefs.h"
#include "platform/store/Wallet.h"
#include "platform/ui/EventSystem.h"
#include "showroom/Labels.h"
#include "showroom/PaintFinish.h"
#include "state/Keys.h"

using showroom::setText;
using showroom::show;

// Registers the methods under the names used by string calls, such as "buttons" in browse and
// "Back" on the panel's button. Renaming one means changing the string wherever it is used.
InAppManager::InAppManager() {
  expose("NextCar", &InAppManager::NextCar);
  expose("PreviouCar", &InAppManager::PreviouCar);
  expose("Slider_buttons", &InAppManager::Slider_buttons);
  expose("rotate_slider", &InAppManager::rotate_slider);
  expose("buttons", &InAppManager::buttons);
  expose("vcam", &InAppManager::vcam);
  expose("Tutorial_End", &InAppManager::Tutorial_End);
  expose("Back", &InAppManager::Back);
  expose("Character_scene_call", &InAppManager::Character_scene_call);
  expose("On_Start", &InAppManager::On_Start);
  expose("Lock_Unlock", &InAppManager::Lock_Unlock);
  expose("UpgradePanelValueUpdater", &InAppManager::UpgradePanelValueUpdater);
  expose("Buy", &InAppManager::Buy);
  expose("Cash_Buy", &InAppManager::Cash_Buy);
  expose("SelectUnlock", &InAppManager::SelectUnlock);
  expose("Mode_Selection", &InAppManager::Mode_Selection);
  expose("color_panel_and_other_things", &InAppManager::color_panel_and_other_things);
  expose("color_changer", &InAppManager::color_changer);
  expose("DiffuseShader", &InAppManager::DiffuseShader);
  expose("CustomShader", &InAppManager::CustomShader);
  expose("Metalicity", &InAppManager::Metalicity);
  expose("Glossiness", &InAppManager::Glossiness);
  expose("select_color", &InAppManager::select_color);
  expose("color_to_inapp", &InAppManager::color_to_inapp);
}

// Gives null when the index is outside the catalogue, as it is for 0 in an empty one, so callers
// test the result before using it.
CarsInfo* InAppManager::shown() {
  if (index < 0 || static_cast<std::size_t>(index) >= Obj.size()) return nullptr;
  return &Obj[static_cast<std::size_t>(index)];
}

void InAppManager::showBalances() {
  setText(OurCoins, std::to_string(cc::Wallet::getFunds(currency::coins)));
  setText(Our_Cash, std::to_string(cc::Wallet::getFunds(currency::cash)));
}

// ---- lifecycle -------------------------------------------------------------------------------

void InAppManager::onCreate() {
  if (MainCamera) camera_ = MainCamera->getComponent<cc::Camera>();
  // The tutorial appears at each creation until Tutorial_End stores a 1.
  if (cc::Prefs::getInt(keys::FirstimeShop) == 0) show(Tutorial, true);

  // Collects the writes of this whole method, so the first visit's defaults are saved together.
  cc::Prefs::Batch batch;
  if (cc::Prefs::getInt(keys::FTINAPP) == 0) {
    // The first visit ever: every vehicle but the starter is for sale, and each one's stored
    // paint is the colour it leaves the factory in, so nothing turns white before it is painted.
    // A rider chosen in the character shop before the garage was ever opened stays chosen.
    if (!cc::Prefs::hasKey(keys::ActivePlayer)) cc::Prefs::setInt(keys::ActivePlayer, 0);
    cc::Prefs::setInt(keys::FTINAPP, 1);
    // The index is still the start index the layout set, since On_Start has not run yet.
    cc::Prefs::setInt(keys::CarPurchase(index), 1);
    for (std::size_t i = 0; i < Obj.size(); ++i) {
      CarsInfo& car = Obj[i];
      const int n = static_cast<int>(i);
      if (n != kStarterVehicle) car.isunlock = false;
      const cc::Color paint = car.Factory_colour;
      car.Vehicle_colour = paint;
      cc::Prefs::setFloat(keys::colorR(n), paint.r);
      cc::Prefs::setFloat(keys::colorG(n), paint.g);
      cc::Prefs::setFloat(keys::colorB(n), paint.b);
      cc::Prefs::setFloat(keys::colorA(n), paint.a);
      if (car.Vehicle_material) {
        car.Vehicle_material->setColor(paint);
        putPlainFinish(*car.Vehicle_material, ShaderDiffuse);
      }
    }
  }
  showBalances();
  // Repeated on later visits too, so the starting vehicle counts as bought even if its key was
  // lost.
  cc::Prefs::setInt(keys::CarPurchase(index), 1);
  // The garage stands in the main menu, so it is created on every visit of the menu: a choice
  // of an owned vehicle made earlier stays; only a missing or unowned one becomes the starter.
  if (!ownsVehicle(cc::Prefs::getInt(keys::CurrentVehicleIndex, -1)))
    cc::Prefs::setInt(keys::CurrentVehicleIndex, kStarterVehicle);
}

// Accepts either the loaded flag or the saved key, because onCreate asks before On_Start has
// copied the keys into the flags. The -1 read for a missing choice counts as not owned.
bool InAppManager::ownsVehicle(std::int32_t n) const {
  if (n < 0 || static_cast<std::size_t>(n) >= Obj.size()) return false;
  return Obj[static_cast<std::size_t>(n)].isunlock || cc::Prefs::getInt(keys::CarPurchase(n)) == 1;
}

// Each activation reloads, so purchases and paint saved while the garage was closed show up on
// reopening.
void InAppManager::onEnable() { On_Start(); }

void InAppManager::onStart() { On_Start(); }

void InAppManager::On_Start() {
  index = 0;
  for (std::size_t i = 0; i < Obj.size(); ++i) {
    CarsInfo& car = Obj[i];
    const int n = static_cast<int>(i);
    // Ownership is only ever granted here; a vehicle without the key keeps the catalogue's flag.
    if (cc::Prefs::getInt(keys::CarPurchase(n)) == 1) car.isunlock = true;
    car.Vehicle_colour = {cc::Prefs::getFloat(keys::colorR(n)), cc::Prefs::getFloat(keys::colorG(n)),
                          cc::Prefs::getFloat(keys::colorB(n)), cc::Prefs::getFloat(keys::colorA(n))};
    // The finish methods take no vehicle argument, so the index is moved to the vehicle being
    // restored before one of them is called. The final index is chosen after the loop.
    index = n;
    if (cc::Prefs::getInt(keys::Shader(n)) == keys::ShaderCustomFinish)
      CustomShader();
    else
      DiffuseShader();
  }
  show(ConfirmPanel, false);
  // The garage opens on the vehicle the player rides, not on whatever stands first.
  index = openingVehicle();
  // Sets each model on or off, whatever the last visit left showing.
  for (std::size_t i = 0; i < Obj.size(); ++i) show(Obj[i].Vehicles, static_cast<std::int32_t>(i) == index);
  // These two read the index, so they come after it is settled.
  Lock_Unlock();
  UpgradePanelValueUpdater();
}

// Falls back to the first vehicle if none is chosen or the choice is not owned.
std::int32_t InAppManager::openingVehicle() const {
  const std::int32_t chosen = cc::Prefs::getInt(keys::CurrentVehicleIndex, -1);
  return ownsVehicle(chosen) ? chosen : 0;
}

void InAppManager::onUpdate() {
  showBalances();
  CarsInfo* car = shown();
  if (camera_ && car) {
    // The share of the remaining gap closed in this frame. From 60 towards 50 with t = 0.1 the
    // view goes to 59, then 58.1. The clamp stops a long frame from overshooting the target.
    const float t = std::clamp(cc::Time::deltaTime() * kFovEasePerSecond, 0.0f, 1.0f);
    camera_->fieldOfView += (car->fov - camera_->fieldOfView) * t;
  }
}

void InAppManager::onDisable() {
  // Still active and enabled: the scene is being torn down, and a model shown now would be a
  // renderer brought back to life just before it is destroyed.
  if (gameObject().activeInHierarchy() && enabled()) return;
  // The showroom reopens on the vehicle the player rides.
  const std::int32_t opening = openingVehicle();
  // Goes by the saved choice, not the index, since the player may have closed the garage while
  // looking at another vehicle.
  for (std::size_t i = 0; i < Obj.size(); ++i) show(Obj[i].Vehicles, static_cast<std::int32_t>(i) == opening);
}

// ---- browsing --------------------------------------------------------------------------------

void InAppManager::NextCar() { startRoutine(browse(+1)); }

void InAppManager::PreviouCar() { startRoutine(browse(-1)); }

// Steps through the catalogue in a circle, by +1 or -1, and swaps the models.
cc::Routine InAppManager::browse(int step) {
  if (nextbtn) nextbtn->setInteractable(false);
  if (previousbtn) previousbtn->setInteractable(false);
  // Scheduled before the check for an empty catalogue, so the arrows come back in that case too.
  invoke("buttons", kArrowLockSeconds);
  if (Obj.empty()) co_return;
  const int last = static_cast<int>(Obj.size()) - 1;
  // With three vehicles, a step on from 2 gives 3, which wraps to 0; a step back from 0 gives -1,
  // which wraps to 2.
  index = std::min(index + step, last + 1);
  if (index > last) index = 0;
  if (index < 0) index = last;
  // Works out the vehicle just left from the new index: after wrapping forward to 0 it is the last
  // one, after wrapping back to the last it is 0.
  const int before = step > 0 ? (index == 0 ? last : index - 1) : (index == last ? 0 : index + 1);
  // Hidden before the new one is shown, so that a catalogue of one keeps its model on view.
  show(Obj[static_cast<std::size_t>(before)].Vehicles, false);
  CarsInfo& car = Obj[static_cast<std::size_t>(index)];
  show(car.Vehicles, true);
  if (car.Vehicles && vehiclwpos) car.Vehicles->transform().setPosition(vehiclwpos->transform().position());
  Lock_Unlock();
  UpgradePanelValueUpdater();
  co_await cc::WaitForSeconds(0.0f);
}

// Jumps straight to the vehicle whose number is written on the pressed thumbnail. The number is
// the text found under the button's first child, even if that text is inactive.
void InAppManager::Slider_buttons() {
  cc::EventSystem* events = cc::EventSystem::current();
  cc::GameObject* pressed = events ? events->currentSelectedGameObject() : nullptr;
  cc::Text* label = nullptr;
  if (pressed && pressed->transform().childCount() > 0)
    label = pressed->transform().child(0).gameObject().getComponentInChildren<cc::Text>(true);
  std::int32_t n = 0;
  // No label, no number, or a number outside the catalogue leaves the vehicle on show as it is.
  if (!label || !showroom::parseInt(label->text, n) || n < 0 || static_cast<std::size_t>(n) >= Obj.size()) {
    cc::Log::line("Showroom: " + (pressed ? pressed->name() : std::string("nothing")) +
                  " carries no vehicle number of the catalogue");
    return;
  }
  // The old model is hidden first, so picking the vehicle already on show leaves it visible.
  if (CarsInfo* car = shown()) show(car->Vehicles, false);
  index = n;
  show(Obj[static_cast<std::size_t>(n)].Vehicles, true);
  Lock_Unlock();
  UpgradePanelValueUpdater();
}

// The speed belongs to the turntable, which the models share, so it carries over when another
// vehicle is shown.
void InAppManager::rotate_slider() {
  CarsInfo* car = shown();
  if (!car || !car->Vehicles || !RotateSlider) return;
  cc::Transform* parent = car->Vehicles->transform().parent();
  if (auto* table = parent ? parent->gameObject().getComponent<cc::Turntable>() : nullptr)
    table->speed.y = RotateSlider->value();
}

void InAppManager::buttons() {
  if (nextbtn) nextbtn->setInteractable(true);
  if (previousbtn) previousbtn->setInteractable(true);
}

void InAppManager::vcam() { show(campos, false); }

void InAppManager::Tutorial_End() {
  show(Tutorial, false);
  cc::Prefs::setInt(keys::FirstimeShop, 1);
}

void InAppManager::Back() { engine().scenes().load(sceneNames::MainMenu); }

void InAppManager::Character_scene_call() { engine().scenes().load(sceneNames::Customization); }

// Switches the screen between two states: for sale, with lock, prices and buy buttons, or owned,
// with Select and the owned text in place of both prices.
void InAppManager::Lock_Unlock() {
  CarsInfo* car = shown();
  if (!car) return;
  const bool owned = car->isunlock;
  show(Lock, !owned);
  setText(Coin_price, owned ? kOwnedPrice : std::to_string(car->Coin_Price));
  setText(Cash_price, owned ? kOwnedPrice : std::to_string(car->Cash_Price));
  show(Buybtn, !owned);
  if (SelectBtn) SelectBtn->gameObject().setActive(owned);
  show(Cash_buy_btn, !owned);
  // An owned vehicle leaves this button as it was; it is not switched back on here.
  if (!owned && BtnUpgrade) BtnUpgrade->setInteractable(false);
}

void InAppManager::UpgradePanelValueUpdater() {
  CarsInfo* car = shown();
  if (!car) return;
  if (ImageUpgradePanelValue[1]) ImageUpgradePanelValue[1]->setFillAmount(car->BrakeTorque);
  if (ImageUpgradePanelValue[0]) ImageUpgradePanelValue[0]->setFillAmount(car->Speed);
  if (ImageUpgradePanelValue[2]) ImageUpgradePanelValue[2]->setFillAmount(car->Sensitivity);
}

// ---- buying and choosing ---------------------------------------------------------------------

void InAppManager::Buy() {
  if (BtnUpgrade) BtnUpgrade->setInteractable(false);
  buyWith(currency::coins, OurCoins, &CarsInfo::Coin_Price);
}

void InAppManager::Cash_Buy() { buyWith(currency::cash, Our_Cash, &CarsInfo::Cash_Price); }

// The one purchase path for both currencies; the member pointer picks which price of the vehicle
// applies. The balance is taken from its label, which onUpdate refreshes from the wallet, so that
// label must hold a plain number.
void InAppManager::buyWith(std::string_view currency, const cc::Ref<cc::Text>& balance, std::int32_t CarsInfo::*price) {
  CarsInfo* car = shown();
  std::int32_t shownBalance = 0;
  if (!car || !showroom::labelNumber(balance, shownBalance)) {
    cc::Log::line("Showroom: no vehicle or no balance on show; nothing bought");
    return;
  }
  // Computed in 64 bits so the subtraction cannot overflow. 500 against a price of 800 gives -300
  // and the warning; 800 against 800 leaves 0 and buys.
  const std::int64_t left = static_cast<std::int64_t>(shownBalance) - car->*price;
  if (left < 0) {
    setText(WarnText, kShortage);
    show(WarnPanel, true);
    return;
  }
  setText(balance, std::to_string(left));
  show(Buybtn, false);
  if (SelectBtn) SelectBtn->gameObject().setActive(true);
  show(Lock, false);
  // The flag in memory makes the vehicle owned at once, without waiting for the next On_Start to
  // read the key.
  car->isunlock = true;
  {
    // The payment and the ownership are saved together, so a crash cannot keep one alone.
    cc::Prefs::Batch batch;
    cc::Wallet::setFunds(currency, static_cast<std::int32_t>(left));
    cc::Prefs::setInt(keys::CarPurchase(index), 1);
  }
  // Stays until Lock_Unlock next redraws the prices with the owned text.
  setText(Coin_price, kJustBought);
  setText(Cash_price, kJustBought);
  show(Cash_buy_btn, false);
}

// Saves the shown vehicle as the one to ride, then swaps the turntable and its panel for the rider
// corner and the mode choice. openingVehicle reads the saved number on the next opening.
void InAppManager::SelectUnlock() {
  cc::Prefs::setInt(keys::CurrentVehicleIndex, index);
  cc::Log::line(std::to_string(index));
  show(customization, true);
  show(characters, true);
  show(InappPanel, false);
  show(vehicles, false);
  glideCamera(InapToCustomPos);
  // The orbit moves the same camera and would pull against the glide.
  setOrbit(false);
}

void InAppManager::Mode_Selection(std::string val) {
  // Saved before the level selection is loaded, so the choice is there for that scene to read.
  cc::Prefs::setString(keys::Modeselection, val);
  engine().scenes().load(sceneNames::LevelSelection);
}

// Does nothing when the camera or the viewpoint is missing, so a stage without that view still
// works.
void InAppManager::glideCamera(const cc::Ref<cc::GameObject>& pose) {
  if (MainCamera && pose) cc::Tween::to(*MainCamera, pose->transform(), kCameraSeconds, cc::Ease::InOut);
}

void InAppManager::setOrbit(bool on) {
  if (cameraOrbit) cameraOrbit->setEnabled(on);
}
