#pragma once
// The vehicle showroom: one controller for the whole stage, its catalogue and its screens.
//
// The vehicles stand on a turntable, one shown at a time, with its prices (or "Free" once
// owned), three stat bars and a camera framing of its own. The player browses them, buys one
// with coins or cash, chooses an owned one for the next level (the camera then glides to the
// rider corner), and paints the shown one in the paint view.
//
// Nothing is remembered between visits except through the saved keys (state/Keys.h): every
// activation reads ownership, paint and finish back. The vehicle chosen to ride stays chosen
// while the player owns it; a missing or unowned choice falls back to vehicle 1. As elsewhere in the game, the balances a
// purchase checks and pays from are the numbers shown in their labels.
//
// The catalogue, browsing and buying are in InAppManager.cpp; the paint view in
// InAppManagerPaint.cpp.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/kit/ColorPicker.h"
#include "platform/render/Camera.h"
#include "platform/render/Shader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "showroom/CarsInfo.h"
#include "state/Keys.h"

class InAppManager : public cc::Component {
 public:
  static constexpr float kCameraSeconds = 1.5f;     // every camera glide between poses
  static constexpr float kArrowLockSeconds = 1.0f;  // the browse arrows rest after a press
  static constexpr float kFovEasePerSecond = 2.5f;
  static constexpr float kPaintViewExitFov = 60.0f;
  static constexpr float kPaintViewExitSpin = -15.0f;                    // turntable degrees per second
  static constexpr std::int32_t kStarterVehicle = keys::StarterVehicle;  // every creation makes it current
  static constexpr const char* kShortage = "You don't have enough coins";
  static constexpr const char* kOwnedPrice = "Free";
  static constexpr const char* kJustBought = "Unlocked";

  // Scene references and settings (the layout sets them).
  std::vector<CarsInfo> Obj;           // the catalogue
  std::int32_t index = 0;              // the vehicle on display; its value at creation is the start index
  cc::Ref<cc::GameObject> vehiclwpos;  // where a browsed-to model is placed
  cc::Ref<cc::Button> nextbtn, previousbtn;
  std::array<cc::Ref<cc::Image>, 3> ImageUpgradePanelValue;  // [0] speed, [1] brake, [2] handling
  cc::Ref<cc::GameObject> Lock;
  cc::Ref<cc::Button> SelectBtn;
  cc::Ref<cc::GameObject> Buybtn;
  cc::Ref<cc::GameObject> Cash_buy_btn;
  cc::Ref<cc::Button> BtnUpgrade;  // may be absent; once made non-interactable it stays so
  cc::Ref<cc::Text> Coin_price, Cash_price;
  cc::Ref<cc::Text> OurCoins, Our_Cash;
  cc::Ref<cc::GameObject> WarnPanel;
  cc::Ref<cc::Text> WarnText;
  cc::Ref<cc::GameObject> ConfirmPanel;  // hidden whenever the showroom activates
  cc::Ref<cc::GameObject> InappPanel, InnerInap;
  cc::Ref<cc::GameObject> customization, characters;     // the rider corner, shown on a choice
  cc::Ref<cc::GameObject> vehicles;                      // the root of the vehicle display
  cc::Ref<cc::GameObject> MainCamera;                    // carries the camera
  cc::Ref<cc::Component> cameraOrbit;                    // the CanConrtoller orbit on MainCamera; may be absent
  cc::Ref<cc::GameObject> campos;                        // the showroom camera pose
  cc::Ref<cc::GameObject> InapToCustomPos, colorcampos;  // the rider corner and paint view poses
  cc::Ref<cc::GameObject> Tutorial;
  cc::Ref<cc::Slider> RotateSlider;  // turntable speed, degrees per second
  cc::Ref<cc::GameObject> colorPanel;
  cc::Ref<cc::Slider> MetallicSlider, GlossinesSLider;
  cc::Ref<cc::Text> color_pricetext, color_coinsText;
  cc::Ref<cc::GameObject> buysuccess;
  cc::Ref<cc::ColorPicker> colorPicker;  // the paint view's picker
  std::shared_ptr<cc::Shader> ShaderDiffuse, ShaderCustom;

  InAppManager();  // named operations for the scene's controls

  // ---- catalogue and browsing (InAppManager.cpp) -------------------------------------------
  void NextCar();                   // browse forward, wrapping; the arrows rest for 1 s
  void PreviouCar();                // browse back, wrapping
  void Slider_buttons();            // shows the vehicle numbered on the thumbnail just pressed
  void rotate_slider();             // the turntable turns at RotateSlider's value
  void buttons();                   // both browse arrows work again
  void vcam();                      // hides the object of campos
  void Tutorial_End();              // hides the tutorial for good
  void Back();                      // loads "MainMenu"
  void Character_scene_call();      // loads "Customization"
  void On_Start();                  // restores ownership, paint and finish from the saved keys
  void Lock_Unlock();               // the lock, prices and buttons of the shown vehicle
  void UpgradePanelValueUpdater();  // the stat bars of the shown vehicle

  // ---- buying and choosing (InAppManager.cpp) -----------------------------------------------
  void Buy();                            // buys the shown vehicle with coins, if the balance covers it
  void Cash_Buy();                       // buys it with cash, if the balance covers it
  void SelectUnlock();                   // rides the shown vehicle next; glides to the rider corner
  void Mode_Selection(std::string val);  // stores the game mode and opens level select

  // ---- the paint view (InAppManagerPaint.cpp) -----------------------------------------------
  void color_panel_and_other_things();  // opens the paint view
  void color_changer();                 // the picked colour on the shown vehicle
  void DiffuseShader();                 // the plain finish on the shown vehicle
  void CustomShader();                  // the custom finish on the shown vehicle
  void Metalicity();                    // "_Metallic" from MetallicSlider (never stored)
  void Glossiness();                    // "_Glossiness" from GlossinesSLider (never stored)
  void select_color();                  // buys the paint on show, if the coins cover it
  void color_to_inapp();                // leaves the paint view; the stored paint comes back

  std::int32_t pendingFinish() const { return shadertype; }  // 1 plain, 2 custom, 0 none
  // Vehicle n is the player's: bought, given, or owned from the start.
  bool ownsVehicle(std::int32_t n) const;
  std::int32_t openingVehicle() const;  // the chosen vehicle when owned, else vehicle 0

  void onCreate() override;
  void onEnable() override;
  void onStart() override;
  void onUpdate() override;
  void onDisable() override;

 private:
  CarsInfo* shown();  // Obj[index], if index is a catalogue number
  cc::Routine browse(int step);
  void showBalances();
  void buyWith(std::string_view currency, const cc::Ref<cc::Text>& balance, std::int32_t CarsInfo::*price);
  void glideCamera(const cc::Ref<cc::GameObject>& pose);
  void setOrbit(bool on);
  std::int32_t shownFinish(const CarsInfo& car) const;  // 2 custom on its material, else 1 plain

  std::int32_t shadertype = 0;  // the pending finish: 1 plain, 2 custom, 0 none
  cc::Ref<cc::Camera> camera_;  // the camera on MainCamera, found at creation
};
