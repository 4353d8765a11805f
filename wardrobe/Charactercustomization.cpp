/*
 * Runs the character side of the shop: browsing the catalogue, unlocking and choosing a character,
 * and restoring its saved outfit. Browsing and returning to this view both go through Onstart,
 * which resets the panels and camera, then either fills in first-visit defaults or dresses the
 * model from the saved keys, depending on one saved flag. Character_Index and Category_Index pick
 * the records, and the lookups give null when the catalogue has no such entry. Cart slots are kept
 * apart from the buttons drawn for them, so clearing one leaves the other alone.
 */
#include "wardrobe/Charactercustomization.h"

#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/kit/Tween.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "platform/store/Wallet.h"
#include "platform/ui/Image.h"
#include "state/Keys.h"
#include "wardrobe/ShopHelpers.h"

using namespace shop;

// Controls reach these operations by the name string. Code does too: browse invokes "buttons" and
// each cart entry is bound to "CartButton", so a renamed string must change there as well.
Charactercustomization::Charactercustomization() {
  expose("Next", &Charactercustomization::Next);
  expose("Previous", &Charactercustomization::Previous);
  expose("Character_Buy", &Charactercustomization::Character_Buy);
  expose("Emotes", &Charactercustomization::Emotes);
  expose("Tuto", &Charactercustomization::Tuto);
  expose("Scene_Call", &Charactercustomization::Scene_Call);
  expose("Back_to_Character_Shop", &Charactercustomization::Back_to_Character_Shop);
  expose("Onstart", &Charactercustomization::Onstart);
  expose("On_Start_character", &Charactercustomization::On_Start_character);
  expose("Lock_Unlock", &Charactercustomization::Lock_Unlock);
  expose("Spawn", &Charactercustomization::Spawn);
  expose("buttons", &Charactercustomization::buttons);
  expose("Cart_Empty", &Charactercustomization::Cart_Empty);
  expose("destroy", &Charactercustomization::destroy);
  expose("destroy_buttons", &Charactercustomization::destroy_buttons);
  expose("Main_panel_buttons", &Charactercustomization::Main_panel_buttons);
  expose("button_instantiator", &Charactercustomization::button_instantiator);
  expose("main_index_setter", &Charactercustomization::main_index_setter);
  expose("CutomButtonClick", &Charactercustomization::CutomButtonClick);
  expose("index_setter", &Charactercustomization::index_setter);
  expose("Texturize_Object_button", &Charactercustomization::Texturize_Object_button);
  expose("Ok", &Charactercustomization::Ok);
  expose("CartButton", &Charactercustomization::CartButton);
  expose("Coins_buy_button", &Charactercustomization::Coins_buy_button);
  expose("Cash_buy_button", &Charactercustomization::Cash_buy_button);
  expose("Buy_through_coins", &Charactercustomization::Buy_through_coins);
  expose("Buy_through_cash", &Charactercustomization::Buy_through_cash);
  expose("success", &Charactercustomization::success);
}

// ---- lifecycle ---------------------------------------------------------------------------

void Charactercustomization::onEnable() {
  const Characters* c = shown();
  // The size set here decides how many categories putOnSavedOutfit dresses, so it must come before
  // Onstart; -1 means nothing has been read yet.
  Store_Item_Index.assign(c ? c->Category.size() : 0, -1);
  if (cc::Prefs::getInt(keys::FirstTimeCustomization) != 0) Onstart();
}

void Charactercustomization::onStart() {
  if (Character.empty())
    cc::Log::line("Charactercustomization: the catalogue has no characters; the shop shows nothing");
  const Characters* c = shown();
  const std::size_t n = c ? c->Category.size() : 0;
  Selected_Item_Index.resize(n);
  Coin_price_array.resize(n);
  Cash_price_array.resize(n);
  temp2.resize(n);
  // In the cart, -1 marks an empty slot, since 0 is a real item.
  Selected_Item_Index.assign(n, -1);
  Coin_price_array.assign(n, -1);
  Cash_price_array.assign(n, -1);
  Onstart();
  show(WarningPanel, false);
}

// Both coin labels are written from one read of the wallet, so they cannot disagree within a
// frame.
void Charactercustomization::onUpdate() {
  const std::int32_t coins = cc::Wallet::getFunds(currency::coins);
  setNumber(Our_coins, coins);
  setNumber(Character_Coins_val, coins);
  setNumber(Our_cash, cc::Wallet::getFunds(currency::cash));
}

void Charactercustomization::onDisable() {
  // The panels may be going too (a scene load destroys every object at once), so the buttons
  // stay where they are and go with them, or at the end of the frame.
  clearChildren(CartButtonsPanel, false);
  clearChildren(InnerButtonsPanel, false);
}

// ---- the shop refresh --------------------------------------------------------------------

void Charactercustomization::Onstart() {
  Spawn();
  if (MainCamera)
    if (auto* camera = MainCamera->getComponent<cc::Camera>()) camera->fieldOfView = 60.0f;
  setNumber(Our_coins, cc::Wallet::getFunds(currency::coins));
  setNumber(Our_cash, cc::Wallet::getFunds(currency::cash));
  show(Character_Panel, true);
  show(Customize_Panel, false);
  Characters* c = shown();
  // When the open category does not exist for this character, the title keeps its previous text.
  if (c && isIndex(Category_Index, c->Category.size()))
    setText(PanelText, c->Category[static_cast<std::size_t>(Category_Index)].Name);

  cc::Prefs::Batch batch;
  // A flag of 0 means the tutorial has not been shown. That path writes only keys that are missing
  // or unusable, while the other path reads the keys and changes none of them.
  if (cc::Prefs::getInt(keys::FirstTimeCustomization) == 0) {
    firstVisitDefaults(Character_Index);
  } else {
    On_Start_character();
    if (c) c->putOnSavedOutfit(Character_Index, Store_Item_Index);
  }
  if (c) cc::Prefs::setInt(keys::TotalCategories, static_cast<std::int32_t>(c->Category.size()));
}

void Charactercustomization::firstVisitDefaults(int c) {
  // The defaults are for a fresh install: a rider the player owns and chose stays chosen, and
  // an outfit already saved stays on, however often the shop opens before its tutorial.
  const std::int32_t chosen = cc::Prefs::getInt(keys::ActivePlayer, -1);
  // A missing key reads as -1 and fails the index test. A saved 2 stays if character 2 is marked
  // as purchased; otherwise the choice falls back to character 0.
  if (!isIndex(chosen, Character.size()) || cc::Prefs::getInt(keys::IsCharacterPurchased(chosen)) != 1)
    cc::Prefs::setInt(keys::ActivePlayer, 0);
  // Ownership must be written before On_Start_character, which reads it to set isunlock and the
  // lock badge.
  cc::Prefs::setInt(keys::IsCharacterPurchased(0), 1);
  On_Start_character();
  Characters* shownOne = shown();
  if (!shownOne) return;
  for (std::size_t k = 0; k < shownOne->Category.size(); ++k) {
    Categories& category = shownOne->Category[k];
    const std::string worn = keys::ItemId(c, static_cast<int>(k));
    // The test is for the key's presence, not its value, because a saved 0 is a valid choice and
    // looks the same as a default.
    if (!cc::Prefs::hasKey(worn)) cc::Prefs::setInt(worn, 0);
    category.wear(cc::Prefs::getInt(worn));
    for (std::size_t j = 0; j < category.Item.size(); ++j) {
      Items& item = category.Item[j];
      // Colours are applied here whatever the item's type, whereas putOnSavedOutfit colours items
      // just in categories whose saved item is an Object.
      if (!item.is_colorizeable) continue;
      const std::string colour = keys::HairColor(c, static_cast<int>(j));
      if (!cc::Prefs::hasKey(colour)) cc::Prefs::setInt(colour, 0);
      item.colour(cc::Prefs::getInt(colour));
    }
  }
}

// Ownership only ever turns isunlock on here; a missing key does not lock a character again.
// Lock_Unlock comes last because it reads that flag. Other models are not hidden, which is left to
// browse.
void Charactercustomization::On_Start_character() {
  setNumber(Character_Coins_val, cc::Wallet::getFunds(currency::coins));
  for (std::size_t i = 0; i < Character.size(); ++i)
    if (cc::Prefs::getInt(keys::IsCharacterPurchased(static_cast<int>(i))) == 1) Character[i].isunlock = true;
  if (Characters* c = shown()) show(c->Character, true);
  Lock_Unlock();
}

void Charactercustomization::Lock_Unlock() {
  const Characters* c = shown();
  if (!c) return;
  cc::Image* face = buychracter ? buychracter->image() : nullptr;
  if (c->isunlock) {
    show(Lock, false);
    setText(Price_Panel_Val, "Free");
    // Character_Buy compares this label with "Select" and "Unlock", so the texts set here are part
    // of its logic and must change together with it.
    setText(Character_Buy_Text, "Select");
    if (face) face->sprite = btnselect;
  } else {
    show(Lock, true);
    setNumber(Price_Panel_Val, c->Price);
    setText(Character_Buy_Text, "Unlock");
    if (face) face->sprite = btnbuy;
  }
}

void Charactercustomization::Spawn() {
  if (Character_spawn_particle.empty()) return;
  // The pick is used as an index without another check, so the upper bound has to be exclusive:
  // three effects give 0, 1 or 2. The empty list has already returned, as it offers no valid pick.
  const int pick = cc::Random::range(0, static_cast<int>(Character_spawn_particle.size()));
  const cc::Ref<cc::GameObject>& effect = Character_spawn_particle[static_cast<std::size_t>(pick)];
  if (effect) engine().instantiate(*effect, Particle_Spawn_pos.get());
}

// ---- the character view ------------------------------------------------------------------

void Charactercustomization::Character_Buy() {
  if (!Character_Buy_Text) return;
  const std::string label = Character_Buy_Text->text;
  if (label == "Select") {
    show(ModePanel, true);
    cc::Prefs::setInt(keys::ActivePlayer, Character_Index);
    // Old item buttons and cart entries go first, and the category is set to 0 before
    // button_instantiator, which builds the buttons of whichever category is open.
    destroy_buttons();
    destroy();
    Category_Index = 0;
    button_instantiator();
  } else if (label == "Unlock") {
    Characters* c = shown();
    if (!c) return;
    // The subtraction is done in 64 bits so it cannot overflow. With 500 coins and a price of 800
    // it gives -300, which shows the warning and changes nothing; an exact match leaves 0 and goes
    // through.
    const std::int64_t left = std::int64_t{cc::Wallet::getFunds(currency::coins)} - c->Price;
    if (left < 0) {
      show(WarningPanel, true);
      return;
    }
    setNumber(Character_Coins_val, static_cast<std::int32_t>(left));
    // The coins and the ownership go together or not at all.
    cc::Prefs::Batch batch;
    cc::Wallet::setFunds(currency::coins, static_cast<std::int32_t>(left));
    cc::Prefs::setInt(keys::IsCharacterPurchased(Character_Index), 1);
    // Lock_Unlock reads the record, not the key, so the flag has to be set before it runs. It then
    // turns the label to "Select", and the next press chooses the character instead of buying it.
    c->isunlock = true;
    Lock_Unlock();
  }
}

void Charactercustomization::Next() { browse(+1); }

void Charactercustomization::Previous() { browse(-1); }

void Charactercustomization::browse(int step) {
  if (Character.empty()) return;
  if (nextbtn) nextbtn->setInteractable(false);
  if (previousbtn) previousbtn->setInteractable(false);
  // Both buttons stay disabled until this delayed call, so quick presses cannot stack up changes
  // of character.
  invoke("buttons", kBrowseLockSeconds);

  const int n = static_cast<int>(Character.size());
  // In C++ the remainder keeps the sign of the dividend, hence the added n. With four characters,
  // stepping back from 0 gives -1, then 3; stepping on from 3 gives 4, then 0.
  Character_Index = ((Character_Index + step) % n + n) % n;
  int before;
  if (step > 0)
    before = Character_Index == 0 ? n - 1 : Character_Index - 1;
  else
    before = Character_Index == n - 1 ? 0 : Character_Index + 1;
  show(Character[static_cast<std::size_t>(Character_Index)].Character, true);
  // With a single character, before equals Character_Index, so this hides the model just shown.
  // Onstart shows it again below, so it has to run after this line.
  show(Character[static_cast<std::size_t>(before)].Character, false);

  Lock_Unlock();
  Onstart();
  // Slots and colour picks are indices into the character just left, so they must not carry over
  // to the new one.
  Cart_Empty();
  Spawn();
  const cc::Ref<cc::GameObject>& model = Character[static_cast<std::size_t>(Character_Index)].Character;
  // Emotes plays on this animator, so it has to follow the shown model; without a model it becomes
  // null and Emotes does nothing.
  player_animator = model ? model->getComponent<cc::Animator>() : nullptr;
}

void Charactercustomization::buttons() {
  if (nextbtn) nextbtn->setInteractable(true);
  if (previousbtn) previousbtn->setInteractable(true);
}

void Charactercustomization::Emotes() {
  const int emote = cc::Random::range(0, kEmoteCount);
  if (player_animator) player_animator->play(std::to_string(emote));
}

void Charactercustomization::Tuto() {
  if (cc::Prefs::getInt(keys::FirstTimeCustomization) != 0) return;
  show(Tutorial, true);
  // From the next refresh on, Onstart dresses from the saved keys instead of filling in defaults,
  // and onEnable starts refreshing too.
  cc::Prefs::setInt(keys::FirstTimeCustomization, 1);
}

void Charactercustomization::moveCamera(const cc::Ref<cc::GameObject>& pose) {
  if (MainCamera && pose) cc::Tween::to(*MainCamera, pose->transform(), kCameraSeconds, cc::Ease::InOut);
}

// Removes the drawn buttons and entries but keeps the cart slots. success depends on this: it
// calls here first and reads the slots afterwards.
void Charactercustomization::Back_to_Character_Shop() {
  moveCamera(Menu_to_Customization_pos);
  Onstart();
  destroy_buttons();
  destroy();
}

void Charactercustomization::Scene_Call() {
  if (Characters* c = shown()) show(c->Character, false);
  moveCamera(Cutomization_to_back_pos);
  if (cameraOrbit) cameraOrbit->setEnabled(true);
  Onstart();
}

// ---- cart slots and run-time buttons -----------------------------------------------------

void Charactercustomization::Cart_Empty() {
  // The slot count is kept and just the contents are reset. Entries already drawn stay in the
  // panel until destroy is called.
  Selected_Item_Index.assign(Selected_Item_Index.size(), -1);
  colourPicks.clear();
}

void Charactercustomization::destroy() { clearChildren(CartButtonsPanel, true); }

void Charactercustomization::destroy_buttons() { clearChildren(InnerButtonsPanel, true); }

void Charactercustomization::clearChildren(const cc::Ref<cc::GameObject>& panel, bool detach) {
  if (!panel) return;
  // Works on a copy of the list, because detaching a child changes the panel's own list during the
  // loop.
  const std::vector<cc::Transform*> children = panel->transform().children();
  for (cc::Transform* child : children) {
    cc::GameObject& go = child->gameObject();
    // Destruction waits for the end of the frame, so the object is switched off now to vanish at
    // once.
    go.setActive(false);
    // Out of the panel at once, so new buttons of the same names are the only ones there;
    // the old ones go at the end of the frame.
    if (detach) child->setParent(nullptr);
    engine().destroy(&go);
  }
}

// The pointer leads into the Character vector, so it must not be kept across a change to that
// vector's size. Callers have to handle null, which an empty catalogue gives.
Characters* Charactercustomization::shown() {
  return isIndex(Character_Index, Character.size()) ? &Character[static_cast<std::size_t>(Character_Index)] : nullptr;
}

Categories* Charactercustomization::openCategory() {
  Characters* c = shown();
  if (!c || !isIndex(Category_Index, c->Category.size())) return nullptr;
  return &c->Category[static_cast<std::size_t>(Category_Index)];
}
