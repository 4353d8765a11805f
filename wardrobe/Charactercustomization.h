#pragma once
// The character shop: one controller for the whole "Customization" scene.
//
// Two views share one stage. The character view browses the riders, unlocks a locked one with
// coins and chooses the one to ride; the outfit view opens one category at a time, tries its
// items on and fills a cart with one slot per category, paid in coins or cash. Choices become
// permanent only through the saved keys (state/Keys.h): the shop refresh (Onstart) reads them
// back, and the play scene's Customizationapplyer dresses the rider from the same keys.
//
// First-visit mode: until the tutorial has been shown once (Tuto), every refresh writes the
// first-visit defaults again (character 0 chosen and owned, item 0 and colour 0 everywhere).
// Ownership survives it.
//
// Much of the state lives in what is shown: the balances and totals a payment computes with
// are the numbers in their labels, the character button acts on its own label, and the item
// buttons and cart entries made at run time are named by their index and recognised by that
// name when pressed (the event system's selected object).
//
// The operations are split by view: the character view and refresh in Charactercustomization.cpp,
// the outfit view in CharactercustomizationOutfit.cpp, the cart in CharactercustomizationCart.cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "wardrobe/Catalogue.h"

class Charactercustomization : public cc::Component {
 public:
  static constexpr float kCameraSeconds = 1.5f;  // every camera glide between poses
  static constexpr float kBrowseLockSeconds = 1.0f;
  static constexpr int kEmoteCount = 12;  // animator states "0" to "11"

  // Scene references and settings (the layout sets them).
  cc::Ref<cc::GameObject> Tutorial;
  cc::Ref<cc::AudioSource> Click;                                 // item buttons and cart entries
  std::vector<cc::Ref<cc::GameObject>> Character_spawn_particle;  // arrival effect templates
  cc::Ref<cc::GameObject> Particle_Spawn_pos;
  cc::Ref<cc::GameObject> Menu_to_Customization_pos;  // camera pose of the character view
  cc::Ref<cc::GameObject> Cutomization_to_back_pos;   // camera pose of Scene_Call
  std::string name;                                   // object name of the category button last clicked
  std::string inner_name;                             // object name of the item button last clicked
  cc::Ref<cc::GameObject> ModePanel;
  cc::Ref<cc::GameObject> Instantiate_inner_btn;  // item button: coin text, cash text, frame
  cc::Ref<cc::GameObject> Instantiate_cart_btn;   // cart entry: picture, mark, coin text, cash text
  cc::Ref<cc::GameObject> InnerButtonsPanel;
  cc::Ref<cc::GameObject> CartButtonsPanel;
  cc::Ref<cc::GameObject> WarningPanel;
  cc::Ref<cc::GameObject> successpanel;
  cc::Ref<cc::GameObject> MainCamera;  // carries the camera and its orbit
  cc::Ref<cc::GameObject> Character_Panel;
  cc::Ref<cc::GameObject> Customize_Panel;
  cc::Ref<cc::Animator> player_animator;  // of the shown character, for emotes
  cc::Ref<cc::Text> totalprice_coins, totalprice_cash;
  cc::Ref<cc::Text> Our_coins, Our_cash;
  cc::Ref<cc::Text> PanelText;
  cc::Ref<cc::Text> Price_Panel_Val;
  cc::Ref<cc::Text> Character_Buy_Text;  // "Select" or "Unlock": the character button acts on it
  cc::Ref<cc::Text> Character_Coins_val;
  cc::Ref<cc::Text> Warning_message;
  cc::Ref<cc::Text> Confirm_message;
  cc::Ref<cc::GameObject> Buy_button;  // the confirmation's Buy; bound to a payment at run time
  cc::Ref<cc::GameObject> Lock;
  std::vector<Characters> Character;  // the catalogue

  // Run-time state.
  std::int32_t Character_Index = 0;
  std::int32_t Category_Index = 0;
  std::int32_t Item_Index = 0;
  cc::Ref<cc::GameObject> texture_btn_panel_temp;                // the colour panel shown, if any
  std::vector<std::int32_t> Selected_Item_Index;                 // per category: item in the cart, or -1
  std::vector<std::int32_t> Coin_price_array, Cash_price_array;  // per category: prices of the last tap
  std::vector<std::int32_t> Store_Item_Index;                    // per category: saved item read at the last refresh
  std::vector<std::int32_t> temp2;                               // per category: last tapped, to put an entry back
  std::int32_t haircolor = 0;                                    // colour last chosen with a colour button
  // Per category: the colour picked in this visit and the item it was picked for (-1 none), so
  // the checkout saves each colour under its own item.
  struct ColourPick {
    std::int32_t item = -1;
    std::int32_t colour = -1;
  };
  std::vector<ColourPick> colourPicks;

  std::shared_ptr<cc::Sprite> btnbuy, btnselect;  // faces of the character button
  cc::Ref<cc::Button> buychracter;
  cc::Ref<cc::Button> previousbtn, nextbtn;
  // The stage camera's slow orbit, on MainCamera; Scene_Call switches it on. May be absent.
  cc::Ref<cc::Component> cameraOrbit;

  Charactercustomization();  // named operations for the scene's controls

  // ---- the character view (Charactercustomization.cpp) ------------------------------------
  void Next();                    // the next character, wrapping; browsing rests for 1 s
  void Previous();                // the previous character, wrapping
  void Character_Buy();           // "Select" chooses the shown character, "Unlock" buys it
  void Emotes();                  // a random emote "0".."11" on the shown character
  void Tuto();                    // shows the tutorial once; ends first-visit mode
  void Scene_Call();              // glides to the back pose and lets the camera orbit
  void Back_to_Character_Shop();  // glides back to the character view and refreshes
  void Onstart();                 // the shop refresh: balances, view, outfit, saved keys
  void On_Start_character();      // ownership from the keys, the shown model, the lock
  void Lock_Unlock();             // the lock badge, price and character button of the shown one
  void Spawn();                   // one arrival effect under Particle_Spawn_pos
  void buttons();                 // browsing works again
  void Cart_Empty();              // every cart slot empty
  void destroy();                 // removes every cart entry
  void destroy_buttons();         // removes every item button

  // ---- the outfit view (CharactercustomizationOutfit.cpp) ---------------------------------
  void Main_panel_buttons();              // opens the category of the button just clicked
  void button_instantiator();             // builds the open category's item buttons
  void main_index_setter();               // red for the open category's button, yellow for the rest
  void CutomButtonClick();                // tries the tapped item on and puts it in the cart
  void index_setter();                    // the selection frame on the tapped item's button
  void Texturize_Object_button(int val);  // colour val - 1 (val counts from 1) for the last item

  // ---- the cart (CharactercustomizationCart.cpp) -------------------------------------------
  void Ok();                 // shows the cart: an entry per filled slot and the totals
  void CartButton();         // leaves the tapped entry out, or puts it back
  void Coins_buy_button();   // asks to pay in coins; Buy then pays in coins
  void Cash_buy_button();    // asks to pay in cash; Buy then pays in cash
  void Buy_through_coins();  // pays the cart's coin total, if the balance covers it
  void Buy_through_cash();   // pays the cart's cash total, if the balance covers it
  void success();            // records the cart as owned and worn

  void onEnable() override;
  void onStart() override;
  // The shown balances follow the wallet, so the labels a payment reads are never stale.
  void onUpdate() override;
  void onDisable() override;

 private:
  Characters* shown();         // the shown character's record, if the catalogue has it
  Categories* openCategory();  // the open category of the shown character, if any
  void moveCamera(const cc::Ref<cc::GameObject>& pose);
  void browse(int step);  // Next (+1) and Previous (-1)
  void firstVisitDefaults(int c);
  void clearChildren(const cc::Ref<cc::GameObject>& panel, bool detach);
  void askToPay(const char* message, void (Charactercustomization::*pay)());
  void pay(std::string_view currency, const cc::Ref<cc::Text>& balance, const cc::Ref<cc::Text>& total,
           const char* shortage);
};
