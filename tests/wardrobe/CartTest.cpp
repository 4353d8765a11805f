// The cart: entries and totals, leaving entries out, and paying in coins or cash.
#include "tests/wardrobe/WardrobeFixture.h"

namespace {

using namespace wardrobetest;

// After fill the cart is already on screen with totals of 80 / 8, since Ok lists the slots as they
// are at that moment. A test that picks more items afterwards calls Ok again before reading
// entries or paying.
class Cart : public ShopTest {
 protected:
  // A visit after the tutorial, with the cart holding the helmet (50 / 5) and the check shirt
  // (30 / 3) for character 0.
  void fill(int coins, int cash) {
    cc::Wallet::setFunds(currency::coins, coins);
    cc::Wallet::setFunds(currency::cash, cash);
    // Has to come before open, or the visit would be a first one and run in tutorial mode.
    finishTutorial();
    open();
    shop->Character_Buy();
    openCategory(kHats);
    tapItem(2);
    openCategory(kShirts);
    tapItem(2);
    shop->Ok();
  }
  std::string totals() const { return shop->totalprice_coins->text + " / " + shop->totalprice_cash->text; }
};

TEST_F(Cart, TheCartListsAnEntryPerFilledSlotWithItsPrices) {
  // Ownership is stored under the item's name, here Hair 1, and per character. It is written
  // before the shop opens, so the hair enters the cart at no cost: 50 + 30 + 0 coins and 5 + 3 + 0
  // cash.
  cc::Prefs::setInt(keys::itemOwned(0, keys::itemName("Hair", 1)), 1);
  fill(500, 10);
  openCategory(kHair);
  tapItem(1);  // owned: free
  shop->Ok();
  ASSERT_EQ(shop->CartButtonsPanel->transform().childCount(), 3);
  EXPECT_EQ(totals(), "80 / 8");
  EXPECT_EQ(shop->Our_coins->text, "500");
  struct Entry {
    int category;
    const char* coins;
    const char* cash;
    int item;
  };
  // The children of an entry are addressed by position: 0 the picture, 1 the mark that it counts,
  // 2 the coins and 3 the cash. Reordering them in the entry breaks these checks.
  for (const Entry& e : {Entry{kHats, "50", "5", 2}, Entry{kShirts, "30", "3", 2}, Entry{kHair, "Free", "Free", 1}}) {
    SCOPED_TRACE(e.category);
    cc::GameObject* entry = cartEntry(e.category);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(childText(entry, 2), e.coins);
    EXPECT_EQ(childText(entry, 3), e.cash);
    EXPECT_TRUE(childShown(entry, 1)) << "a new entry counts";
    EXPECT_EQ(entry->transform().child(0).gameObject().getComponent<cc::Image>()->sprite,
              item(0, e.category, e.item).sprites);
  }
  // Showing the cart again starts over from the slots.
  shop->Ok();
  // Three, not six: the old entries are replaced, not added to.
  EXPECT_EQ(shop->CartButtonsPanel->transform().childCount(), 3);
}

TEST_F(Cart, AnEmptyCartTotalsNothing) {
  finishTutorial();
  open();
  shop->Ok();
  EXPECT_EQ(shop->CartButtonsPanel->transform().childCount(), 0);
  EXPECT_EQ(totals(), "0 / 0");
}

// A slot of -1 is an empty one, so a left-out entry looks to the payment like an item never
// picked. The entry itself stays in the panel and still knows item 2, which is how the second tap
// can put it back.
TEST_F(Cart, LeavingAnEntryOutAndPuttingItBackRestoresTheItemAndTotals) {
  fill(500, 10);
  tapEntry(kHats);
  EXPECT_FALSE(childShown(cartEntry(kHats), 1));
  EXPECT_EQ(shop->Selected_Item_Index[kHats], -1);
  EXPECT_EQ(totals(), "30 / 3");
  tapEntry(kHats);
  EXPECT_TRUE(childShown(cartEntry(kHats), 1));
  EXPECT_EQ(shop->Selected_Item_Index[kHats], 2);
  EXPECT_EQ(totals(), "80 / 8");
}

TEST_F(Cart, PayingExactlyTheBalanceLeavesNothingAndSavesTheOutfit) {
  // The balance equals the total of 50 + 30, the edge where the payment must still go through.
  fill(80, 0);
  shop->Coins_buy_button();
  EXPECT_EQ(shop->Confirm_message->text, "You really want to buy these item by Coins?");
  // The coin button just chooses the currency and asks; the money moves on this press.
  pressBuy();
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 0);
  EXPECT_EQ(shop->Our_coins->text, "0");
  EXPECT_EQ(cc::Prefs::getInt(keys::itemOwned(0, "Hats 2")), 1);
  EXPECT_EQ(cc::Prefs::getInt(keys::itemOwned(0, "Shirts 2")), 1);
  EXPECT_EQ(cc::Prefs::getInt(keys::ItemId(0, kHats)), 2);
  EXPECT_EQ(cc::Prefs::getInt(keys::ItemId(0, kShirts)), 2);
  // The key's presence is checked because reading a missing one gives 0, which would look the same
  // as a saved item 0.
  EXPECT_FALSE(cc::Prefs::hasKey(keys::ItemId(0, kHair))) << "an empty slot writes nothing";
  EXPECT_TRUE(shop->successpanel->activeSelf());
  EXPECT_FALSE(shop->WarningPanel->activeSelf());
  // Slots and prices are emptied after the payment, so a second press has nothing left to charge.
  EXPECT_EQ(shop->Selected_Item_Index, (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(shop->Coin_price_array, (std::vector<int>{0, 0, 0}));
  // Back in the character view, dressed in what was just bought.
  EXPECT_TRUE(shop->Character_Panel->activeSelf());
  EXPECT_FALSE(shop->Customize_Panel->activeSelf());
  EXPECT_EQ(shop->InnerButtonsPanel->transform().childCount(), 0);
  EXPECT_EQ(shop->CartButtonsPanel->transform().childCount(), 0);
  EXPECT_TRUE(shown(item(0, kHats, 2).Object));
  // The hair reads 0 although nothing was saved for it, as a missing value counts as item 0.
  EXPECT_EQ(shop->Store_Item_Index, (std::vector<int>{2, 2, 0}));

  // Bought once, free from then on.
  shop->Character_Buy();
  EXPECT_EQ(childText(itemButton(2), 0), "Open");
}

TEST_F(Cart, ABalanceShortOfTheTotalWarnsAndChangesNothing) {
  struct Case {
    bool coins;
    const char* message;
  };
  for (const Case& c : {Case{true, "You don't have enough Coins to buy these items"},
                        Case{false, "You don't have enough Cash to buy these items"}}) {
    SCOPED_TRACE(c.message);
    restart();
    cc::Prefs::deleteAll();
    // One short in each currency: 79 of 80 coins and 7 of 8 cash. The refusal has to come before
    // the first write, so that neither money, ownership nor outfit is half changed.
    fill(79, 7);
    if (c.coins)
      shop->Coins_buy_button();
    else
      shop->Cash_buy_button();
    pressBuy();
    EXPECT_TRUE(shop->WarningPanel->activeSelf());
    EXPECT_EQ(shop->Warning_message->text, c.message);
    EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 79);
    EXPECT_EQ(cc::Wallet::getFunds(currency::cash), 7);
    EXPECT_FALSE(cc::Prefs::hasKey(keys::itemOwned(0, "Hats 2")));
    EXPECT_FALSE(cc::Prefs::hasKey(keys::ItemId(0, kHats)));
    EXPECT_EQ(shop->Selected_Item_Index[kHats], 2) << "the cart waits";
    EXPECT_FALSE(shop->successpanel->activeSelf());
  }
}

// The later choice replaces the earlier one. Cash falls by 8 to 2 and coins stay at 500; if both
// choices were carried out, the coins would drop to 420 as well.
TEST_F(Cart, CoinsThenCashThenBuyPaysOnceInCash) {
  fill(500, 10);
  shop->Coins_buy_button();
  shop->Cash_buy_button();
  EXPECT_EQ(shop->Confirm_message->text, "You really want to buy these item by Cash?");
  pressBuy();
  EXPECT_EQ(cc::Wallet::getFunds(currency::cash), 2);
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 500);
  EXPECT_EQ(shop->Our_cash->text, "2");
  EXPECT_EQ(cc::Prefs::getInt(keys::ItemId(0, kHats)), 2);
}

// The charge is 50 of 500, the hat alone. The shirt must leave neither an ownership mark nor an
// outfit entry, or it would be had for nothing.
TEST_F(Cart, AnEntryLeftOutIsNeitherChargedNorRecorded) {
  fill(500, 10);
  tapEntry(kShirts);
  shop->Coins_buy_button();
  pressBuy();
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 450);
  EXPECT_EQ(cc::Prefs::getInt(keys::itemOwned(0, "Hats 2")), 1);
  EXPECT_FALSE(cc::Prefs::hasKey(keys::itemOwned(0, "Shirts 2")));
  EXPECT_FALSE(cc::Prefs::hasKey(keys::ItemId(0, kShirts)));
}

TEST_F(Cart, EachColourIsSavedUnderTheItemItWasPickedFor) {
  fill(500, 10);
  openCategory(kHair);
  tapItem(2);
  // The argument counts from 1 and the saved colour from 0, so 3 is stored as 2.
  shop->Texturize_Object_button(3);
  openCategory(kHats);
  tapItem(1);  // the last tap, in another category: the hair colour stays the hair's
  shop->Ok();
  shop->Cash_buy_button();
  pressBuy();
  EXPECT_EQ(cc::Prefs::getInt(keys::HairColor(0, 2)), 2) << "under item 2, the hair it was picked for";
  // The 1 in this key is the index of the hat tapped last. A colour filed under the latest tap,
  // whatever its category, would end up here.
  EXPECT_FALSE(cc::Prefs::hasKey(keys::HairColor(0, 1))) << "the hat tapped last has no colour of its own";
  EXPECT_EQ(cc::Prefs::getInt(keys::ItemId(0, kHair)), 2);
}

TEST_F(Cart, AColourPickedForAnItemLaterReplacedOrLeftOutIsNotSaved) {
  struct Case {
    const char* what;
    bool replaceItem;  // tap another hair style after picking the colour
    bool leaveOut;     // leave the hair's entry out of the cart
  };
  for (const Case& c : {Case{"replaced by another style", true, false}, Case{"left out of the cart", false, true}}) {
    SCOPED_TRACE(c.what);
    restart();
    // The earlier colour 1 differs both from the 2 that the new pick would save and from the 0 of
    // a missing key, so overwriting and deleting would both be noticed.
    cc::Prefs::setInt(keys::HairColor(0, 2), 1);
    fill(500, 10);
    openCategory(kHair);
    tapItem(2);
    shop->Texturize_Object_button(3);
    if (c.replaceItem) tapItem(1);
    shop->Ok();
    // Entries exist once Ok has listed them, so leaving one out has to come after it.
    if (c.leaveOut) tapEntry(kHair);
    shop->Coins_buy_button();
    pressBuy();
    EXPECT_EQ(cc::Prefs::getInt(keys::HairColor(0, 2)), 1) << "the colour saved before stays";
  }
}

// A total of 0 is still a purchase: the balance of 15 stays, but the payment runs through and
// saves hat 3 as worn. Treating zero as nothing to buy would lose the outfit.
TEST_F(Cart, ACartOfFreeItemsChargesNothingButStillSavesTheOutfit) {
  cc::Wallet::setFunds(currency::coins, 15);
  finishTutorial();
  open();
  shop->Character_Buy();
  openCategory(kHats);
  tapItem(3);  // the beret: free in coins, so free in cash too
  shop->Ok();
  EXPECT_EQ(totals(), "0 / 0");
  EXPECT_EQ(childText(cartEntry(kHats), 2), "Free");
  shop->Coins_buy_button();
  pressBuy();
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 15);
  EXPECT_EQ(cc::Prefs::getInt(keys::ItemId(0, kHats)), 3);
}

TEST_F(Cart, PayingBeforeTheCartWasShownDoesNothing) {
  cc::Wallet::setFunds(currency::coins, 500);
  finishTutorial();
  open();
  shop->Character_Buy();
  openCategory(kHats);
  tapItem(2);
  // Calls the payment directly, without Ok having listed the cart. The hat is picked but no total
  // has been worked out; taking that as 0 would give it away for free, so nothing may be charged
  // or saved.
  shop->Buy_through_coins();
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 500);
  EXPECT_FALSE(cc::Prefs::hasKey(keys::ItemId(0, kHats)));
  EXPECT_FALSE(shop->successpanel->activeSelf());
}

// Without finishTutorial the shop runs its first visit. The hat's 50 coins are taken as usual, and
// the index just saved must survive the shop's own reload of the outfit after paying.
TEST_F(Cart, APurchaseInFirstVisitModeIsOwnedAndWorn) {
  cc::Wallet::setFunds(currency::coins, 500);
  open();
  shop->Character_Buy();
  openCategory(kHats);
  tapItem(2);
  shop->Ok();
  shop->Coins_buy_button();
  pressBuy();
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 450);
  EXPECT_EQ(cc::Prefs::getInt(keys::itemOwned(0, "Hats 2")), 1);
  EXPECT_EQ(cc::Prefs::getInt(keys::ItemId(0, kHats)), 2) << "the refresh after the payment keeps what was paid for";
  EXPECT_TRUE(shown(item(0, kHats, 2).Object)) << "and worn";
}

}  // namespace
