// The cart: one entry per filled slot, entries left out and put back, and the checkout in coins
// or cash. A payment is decided on the numbers shown (the balance label and the total label),
// so what the player saw is what is charged.
#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "platform/store/Wallet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "state/Keys.h"
#include "wardrobe/Charactercustomization.h"
#include "wardrobe/ShopHelpers.h"

using namespace shop;

namespace {

// Children of the cart entry template, in order.
constexpr int kPicture = 0;
// These are child positions, so reordering the children of the template means changing these
// numbers as well.
constexpr int kIncluded = 1;
constexpr int kCoinText = 2;
constexpr int kCashText = 3;

// Reads past the end count as 0, so a price list shorter than the category list adds nothing to a
// total.
std::int32_t at(const std::vector<std::int32_t>& list, std::size_t i) { return i < list.size() ? list[i] : 0; }

}  // namespace

// Rebuilds the entries and totals from the slots. With slots 3, -1, 5 and prices 20 and 40 for the
// filled ones, it makes entries named "0" and "2" and a total of 60.
void Charactercustomization::Ok() {
  setNumber(Our_coins, cc::Wallet::getFunds(currency::coins));
  destroy();
  std::int64_t coins = 0, cash = 0;
  Characters* c = shown();
  for (std::size_t q = 0; c && q < c->Category.size() && q < Selected_Item_Index.size(); ++q) {
    const std::int32_t s = Selected_Item_Index[q];
    if (s == -1) continue;
    Categories& category = c->Category[q];
    // The bad slot is skipped but not cleared, which is why success checks the range again before
    // saving.
    if (!isIndex(s, category.Item.size())) {
      cc::Log::line("Charactercustomization: the cart holds item " + std::to_string(s) + " of " + category.Name +
                    ", which it does not have; the slot is left out");
      continue;
    }
    const Items& item = category.Item[static_cast<std::size_t>(s)];
    if (Instantiate_cart_btn) {
      cc::GameObject* entry = engine().instantiate(*Instantiate_cart_btn, CartButtonsPanel.get());
      // The name is the category index, not the position in the cart; CartButton parses it to find
      // the slot.
      entry->setName(std::to_string(q));
      if (cc::GameObject* picture = childOf(entry, kPicture))
        if (auto* image = picture->getComponent<cc::Image>()) image->sprite = item.sprites;
      if (auto* press = entry->getComponent<cc::Button>()) press->onClick.addPersistentListener(this, "CartButton");
      if (item.Coin_price == 0 || cc::Prefs::getInt(keys::itemOwned(Character_Index, item.Name)) == 1) {
        setChildText(entry, kCoinText, "Free");
        setChildText(entry, kCashText, "Free");
      } else {
        setChildText(entry, kCoinText, std::to_string(at(Coin_price_array, q)));
        setChildText(entry, kCashText, std::to_string(at(Cash_price_array, q)));
      }
    }
    // Totals come from the price arrays, not from the entry texts. CartButton adds and subtracts
    // the same array values, which keeps the totals consistent as entries go out and come back.
    coins += at(Coin_price_array, q);
    cash += at(Cash_price_array, q);
  }
  setNumber(totalprice_coins, coins);
  setNumber(totalprice_cash, cash);
}

void Charactercustomization::CartButton() {
  if (Click) Click->play();
  cc::GameObject* entry = selectedObject();
  std::int32_t q = -1;
  if (!entry || !parseInt(entry->name(), q) || !isIndex(q, Selected_Item_Index.size())) return;
  std::int32_t coins = 0, cash = 0;
  // Both totals are parsed before anything changes, so a failure cannot leave the mark, the slot
  // and the totals out of step.
  if (!totalprice_coins || !totalprice_cash || !parseInt(totalprice_coins->text, coins) ||
      !parseInt(totalprice_cash->text, cash)) {
    cc::Log::line("Charactercustomization: the cart totals are not numbers; the entry is left as it is");
    return;
  }
  const auto k = static_cast<std::size_t>(q);
  cc::GameObject* mark = childOf(entry, kIncluded);
  // The mark's active state records whether the entry is included. Leaving out a 40 coin entry
  // takes a total of 60 to 20 and empties the slot; tapping it again restores 60.
  if (mark && mark->activeSelf()) {
    mark->setActive(false);
    setNumber(totalprice_coins, std::int64_t{coins} - at(Coin_price_array, k));
    setNumber(totalprice_cash, std::int64_t{cash} - at(Cash_price_array, k));
    Selected_Item_Index[k] = -1;
  } else {
    if (mark) mark->setActive(true);
    setNumber(totalprice_coins, std::int64_t{coins} + at(Coin_price_array, k));
    setNumber(totalprice_cash, std::int64_t{cash} + at(Cash_price_array, k));
    // The slot was overwritten with -1 when the entry was left out, so the item comes back from
    // temp2, the last one tapped in this category.
    Selected_Item_Index[k] = at(temp2, k);
  }
}

void Charactercustomization::Coins_buy_button() {
  askToPay("You really want to buy these item by Coins?", &Charactercustomization::Buy_through_coins);
}

void Charactercustomization::Cash_buy_button() {
  askToPay("You really want to buy these item by Cash?", &Charactercustomization::Buy_through_cash);
}

void Charactercustomization::askToPay(const char* message, void (Charactercustomization::*payment)()) {
  setText(Confirm_message, message);
  cc::Button* buy = Buy_button ? Buy_button->getComponent<cc::Button>() : nullptr;
  if (!buy) return;
  // One binding at a time, so Buy pays once, in the currency asked for last.
  buy->onClick.removeAllListeners();
  // The Ref is tested at the time of the press, so a Buy pressed after this controller is
  // destroyed does nothing.
  buy->onClick.addListener([self = cc::Ref<Charactercustomization>(this), payment] {
    if (self) (self.get()->*payment)();
  });
}

void Charactercustomization::Buy_through_coins() {
  pay(currency::coins, Our_coins, totalprice_coins, "You don't have enough Coins to buy these items");
}

void Charactercustomization::Buy_through_cash() {
  pay(currency::cash, Our_cash, totalprice_cash, "You don't have enough Cash to buy these items");
}

// Works on the label texts: a balance of 100 and a total of 60 leave 40, while a total of 130
// gives -30 and shows the shortage message. A missing or unreadable label ends the payment before
// anything is charged.
void Charactercustomization::pay(std::string_view currencyName, const cc::Ref<cc::Text>& balance,
                                 const cc::Ref<cc::Text>& total, const char* shortage) {
  std::int32_t b = 0, t = 0;
  if (!balance || !total || !parseInt(balance->text, b) || !parseInt(total->text, t)) return;
  const std::int64_t left = std::int64_t{b} - t;
  if (left < 0) {
    setText(Warning_message, shortage);
    show(WarningPanel, true);
    return;
  }
  // The balance and every key of the purchase are saved together, or none of them is.
  cc::Prefs::Batch batch;
  setNumber(balance, left);
  cc::Wallet::setFunds(currencyName, static_cast<std::int32_t>(left));
  success();
  // The refresh inside success runs before the purchase keys are written, so this second one is
  // needed to dress the model in what was just bought.
  Onstart();
  show(WarningPanel, false);
}

void Charactercustomization::success() {
  show(successpanel, true);
  // Must come before the slots are cleared below; it removes the drawn entries and leaves the
  // slots to be read by the loop.
  Back_to_Character_Shop();
  const int c = Character_Index;
  Characters* shownOne = shown();
  cc::Prefs::Batch batch;
  for (std::size_t p = 0; p < Selected_Item_Index.size(); ++p) {
    const std::int32_t s = Selected_Item_Index[p];
    // An empty slot or one naming an item the catalogue lacks saves nothing, yet is still reset
    // below.
    if (s != -1 && shownOne && p < shownOne->Category.size() && isIndex(s, shownOne->Category[p].Item.size())) {
      const Items& item = shownOne->Category[p].Item[static_cast<std::size_t>(s)];
      cc::Prefs::setInt(keys::itemOwned(c, item.Name), 1);
      // putOnSavedOutfit reads this key, so buying an item also makes it the worn one for its
      // category.
      cc::Prefs::setInt(keys::ItemId(c, static_cast<int>(p)), s);
      // Each colour goes under the item it was picked for; an item left in the colour it came
      // with keeps its saved one.
      if (p < colourPicks.size() && colourPicks[p].item == s)
        cc::Prefs::setInt(keys::HairColor(c, s), colourPicks[p].colour);
    }
    // Slots and prices are reset for each category, bought or not, so the next cart starts empty
    // and nothing is charged twice.
    Selected_Item_Index[p] = -1;
    if (p < Coin_price_array.size()) Coin_price_array[p] = 0;
    if (p < Cash_price_array.size()) Cash_price_array[p] = 0;
  }
  colourPicks.clear();
}
