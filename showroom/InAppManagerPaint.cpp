// The paint view of the showroom: a colour picker and two finishes previewed on the shown
// vehicle, and a paint job bought for coins. Only a purchase stores paint; leaving the view puts
// the stored paint back, so a preview that was not paid for is undone.
#include <cstdint>
#include <string>

#include "platform/core/Log.h"
#include "platform/kit/Turntable.h"
#include "platform/kit/Tween.h"
#include "platform/store/Prefs.h"
#include "platform/store/Wallet.h"
#include "showroom/InAppManager.h"
#include "showroom/Labels.h"
#include "showroom/PaintFinish.h"
#include "state/Keys.h"

using showroom::setText;
using showroom::show;

void InAppManager::DiffuseShader() {
  shadertype = 1;
  CarsInfo* car = shown();
  if (car && car->Vehicle_material && ShaderDiffuse) putPlainFinish(*car->Vehicle_material, ShaderDiffuse);
}

void InAppManager::CustomShader() {
  shadertype = 2;
  CarsInfo* car = shown();
  if (car && car->Vehicle_material && ShaderCustom) {
    cc::Material& m = *car->Vehicle_material;
    putCustomFinish(m, ShaderCustom, car->Custom_MainTexture, car->Custom_PaintTexture);
    if (MetallicSlider) MetallicSlider->setValue(m.getFloat("_Metallic"));
    if (GlossinesSLider) GlossinesSLider->setValue(m.getFloat("_Glossiness"));
  }
  cc::Log::line("Color Shader");
}

void InAppManager::color_panel_and_other_things() {
  setOrbit(false);
  show(InnerInap, false);
  show(colorPanel, true);
  if (MainCamera) MainCamera->transform().setParent(nullptr, true);
  glideCamera(colorcampos);
  setText(color_coinsText, std::to_string(cc::Wallet::getFunds(currency::coins)));
}

void InAppManager::color_changer() {
  CarsInfo* car = shown();
  if (car && car->Vehicle_material && colorPicker) car->Vehicle_material->setColor(colorPicker->color());
}

void InAppManager::Metalicity() {
  CarsInfo* car = shown();
  if (car && car->Vehicle_material && MetallicSlider)
    car->Vehicle_material->setFloat("_Metallic", MetallicSlider->value());
}

void InAppManager::Glossiness() {
  CarsInfo* car = shown();
  if (car && car->Vehicle_material && GlossinesSLider)
    car->Vehicle_material->setFloat("_Glossiness", GlossinesSLider->value());
}

void InAppManager::select_color() {
  CarsInfo* car = shown();
  std::int32_t balance = 0, price = 0;
  if (!car || !showroom::labelNumber(color_coinsText, balance) || !showroom::labelNumber(color_pricetext, price)) {
    cc::Log::line("Showroom: no vehicle, balance or paint price on show; no paint bought");
    return;
  }
  const std::int64_t left = static_cast<std::int64_t>(balance) - price;
  if (left < 0) {
    show(WarnPanel, true);  // with whatever message it last held
    return;
  }
  show(buysuccess, true);
  if (car->Vehicle_material) car->Vehicle_colour = car->Vehicle_material->color();
  setText(color_coinsText, std::to_string(left));
  const cc::Color& c = car->Vehicle_colour;
  // The payment, the finish and the colour are saved together: one paint job, all or nothing.
  cc::Prefs::Batch batch;
  cc::Wallet::setFunds(currency::coins, static_cast<std::int32_t>(left));
  // The finish stored is the one on the vehicle, which the player saw and paid for: the pending
  // finish is cleared by every purchase and is left by whichever vehicle was restored last.
  cc::Prefs::setInt(keys::Shader(index), shownFinish(*car));
  shadertype = 0;
  cc::Prefs::setFloat(keys::colorR(index), c.r);
  cc::Prefs::setFloat(keys::colorG(index), c.g);
  cc::Prefs::setFloat(keys::colorB(index), c.b);
  cc::Prefs::setFloat(keys::colorA(index), c.a);
}

std::int32_t InAppManager::shownFinish(const CarsInfo& car) const {
  const bool custom = car.Vehicle_material && ShaderCustom && car.Vehicle_material->shader() == ShaderCustom;
  return custom ? keys::ShaderCustomFinish : 1;
}

void InAppManager::color_to_inapp() {
  if (cc::Prefs::getInt(keys::Shader(index)) == keys::ShaderCustomFinish)
    CustomShader();
  else
    DiffuseShader();
  setOrbit(true);
  show(InappPanel, true);
  show(colorPanel, false);
  glideCamera(campos);
  if (camera_) camera_->fieldOfView = kPaintViewExitFov;
  CarsInfo* car = shown();
  if (car && car->Vehicles)
    if (auto* table = car->Vehicles->getComponentInParent<cc::Turntable>()) table->speed.y = kPaintViewExitSpin;
  if (car && car->Vehicle_material) car->Vehicle_material->setColor(car->Vehicle_colour);
  showBalances();
}
