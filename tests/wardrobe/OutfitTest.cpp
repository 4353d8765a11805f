// The outfit view: category buttons, item buttons, trying items on and the colour buttons.
#include "tests/wardrobe/WardrobeFixture.h"

namespace {

using namespace wardrobetest;

// The shop is already open when a test body starts, yet a body can still grant items through
// Prefs, because ownership counts at the moment openCategory() runs. Such keys must therefore be
// written before the category is opened.
class Outfit : public ShopTest {
 protected:
  Outfit() {
    open();
    shop->Character_Buy();  // "Select": the outfit view is ready on category 0
  }
  // Gives one flag per item of rider 0's category k, in item order. Comparing the whole vector
  // proves both that the right item is worn and that the others came off.
  std::vector<bool> partsShown(int k) {
    std::vector<bool> out;
    for (const Items& i : rider(0).Category[static_cast<std::size_t>(k)].Item) out.push_back(shown(i.Object));
    return out;
  }
};

TEST_F(Outfit, OpeningACategoryBuildsItsButtonsInOrder) {
  // A prize granted the cap before this visit.
  cc::Prefs::setInt(keys::itemOwned(0, keys::itemName("Hats", 1)), 1);
  openCategory(kHats);
  cc::GameObject* panel = shop->InnerButtonsPanel.get();
  // An ASSERT, because the loop below reaches for children 0 to 3 by index.
  ASSERT_EQ(panel->transform().childCount(), 4);
  for (int a = 0; a < 4; ++a) {
    cc::GameObject* b = &panel->transform().child(a).gameObject();
    EXPECT_EQ(b->name(), std::to_string(a));
    EXPECT_EQ(b->getComponent<cc::Image>()->sprite, item(0, kHats, a).sprites);
    // The children of an item button have fixed places: 0 is the coin price, 1 the cash price and
    // 2 the selection frame.
    EXPECT_FALSE(childShown(b, 2)) << "no selection frame yet";
    EXPECT_EQ(item(0, kHats, a).inner_button.get(), b);
    EXPECT_EQ(item(0, kHats, a).Name, "Hats " + std::to_string(a));
  }
  EXPECT_EQ(shop->PanelText->text, "Hats") << "the object name of the category's button";
  struct Shown {
    int item;
    const char* coins;
    const char* cash;
  };
  // Hat 1 would cost 20 coins or 5 - 3 = 2 cash, but the prize granted above makes it "Open". Hat
  // 2 is the one still for sale, so it alone shows its prices.
  for (const Shown& s :
       {Shown{0, "Open", "Open"}, Shown{1, "Open", "Open"}, Shown{2, "50", "5"}, Shown{3, "Open", "Open"}}) {
    SCOPED_TRACE(s.item);
    EXPECT_EQ(childText(itemButton(s.item), 0), s.coins);
    EXPECT_EQ(childText(itemButton(s.item), 1), s.cash);
  }
  EXPECT_EQ(item(0, kHats, 3).Cash_price, 0) << "free in coins is free in cash too";
  EXPECT_EQ(item(0, kHats, 1).Coin_price, 0) << "owned items cost nothing for the rest of the visit";
}

TEST_F(Outfit, OpeningACategoryReplacesTheButtonsOfTheLastAndGlidesTheCamera) {
  openCategory(kShirts);
  EXPECT_EQ(shop->InnerButtonsPanel->transform().childCount(), 3);
  EXPECT_EQ(shop->PanelText->text, "Shirts");
  play(1.6f);
  EXPECT_LT(glm::distance(camera->transform().position(), categoryPoses[kShirts]->transform().position()), 1e-4f);
  openCategory(kHair);
  // Three buttons again, not six: those of the shirts are gone before the hair's are counted. The
  // item must also point at its new button.
  EXPECT_EQ(shop->InnerButtonsPanel->transform().childCount(), 3);
  EXPECT_EQ(item(0, kHair, 0).inner_button.get(), itemButton(0));
}

TEST_F(Outfit, ExactlyTheOpenCategorysButtonIsRed) {
  // Each category is opened after another one, so the button opened before has to turn back to
  // yellow as the new one turns red.
  for (int k : {kHair, kHats, kShirts}) {
    openCategory(k);
    EXPECT_EQ(shop->Category_Index, k);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(mainButtons[static_cast<std::size_t>(i)]->getComponent<cc::Image>()->color,
                i == k ? cc::colors::red : cc::colors::yellow)
          << "open " << k << ", button " << i;
  }
}

TEST_F(Outfit, TappingAnItemTriesItOnFramesItAndFillsTheCartSlot) {
  openCategory(kHats);
  tapItem(2);
  // The tap is kept twice, as the button's name in text and as the item's number.
  EXPECT_EQ(shop->inner_name, "2");
  EXPECT_EQ(shop->Item_Index, 2);
  EXPECT_EQ(partsShown(kHats), (std::vector<bool>{false, false, true, false}));
  for (int a = 0; a < 4; ++a) EXPECT_EQ(childShown(itemButton(a), 2), a == 2) << a;
  // The cart arrays have one slot per category, indexed by the category's number, so a category
  // contributes at most one item.
  EXPECT_EQ(shop->Selected_Item_Index[kHats], 2);
  EXPECT_EQ(shop->temp2[kHats], 2);
  EXPECT_EQ(shop->Coin_price_array[kHats], 50);
  EXPECT_EQ(shop->Cash_price_array[kHats], 5);

  // A second tap in the category replaces the first.
  tapItem(1);
  EXPECT_EQ(partsShown(kHats), (std::vector<bool>{false, true, false, false}));
  for (int a = 0; a < 4; ++a) EXPECT_EQ(childShown(itemButton(a), 2), a == 1) << a;
  EXPECT_EQ(shop->Selected_Item_Index[kHats], 1);
  // Full price this time, since no prize was granted in this test.
  EXPECT_EQ(shop->Coin_price_array[kHats], 20);
  EXPECT_EQ(shop->Cash_price_array[kHats], 2);
  // A slot holds -1 until something in its category is tapped.
  EXPECT_EQ(shop->Selected_Item_Index[kShirts], -1) << "other slots are untouched";
  EXPECT_FALSE(cc::Prefs::hasKey(keys::itemOwned(0, "Hats 1"))) << "nothing is saved before the checkout";
}

TEST_F(Outfit, FreeAndOwnedItemsEnterTheCartAtNothing) {
  // Shirt 2 costs nothing because it is owned, hat 3 because it is free for everyone. Both routes
  // must leave 0 in the price slots.
  cc::Prefs::setInt(keys::itemOwned(0, keys::itemName("Shirts", 2)), 1);
  openCategory(kShirts);
  tapItem(2);
  EXPECT_EQ(shop->Coin_price_array[kShirts], 0);
  EXPECT_EQ(shop->Cash_price_array[kShirts], 0);
  // A shirt is worn by putting its texture on a shared body part, so the material is checked here
  // and not which object is shown.
  EXPECT_EQ(mainTexture(item(0, kShirts, 2).Texture_Change_object[0]), item(0, kShirts, 2).texture[0]);
  openCategory(kHats);
  tapItem(3);
  EXPECT_EQ(shop->Coin_price_array[kHats], 0);
  EXPECT_EQ(shop->Cash_price_array[kHats], 0);
}

TEST_F(Outfit, AnItemOfAnotherTypeIsNotWornButStillGoesInTheCart) {
  // The value 5 matches no type the shop can put on, so the tap logs the message and the rider
  // keeps hat 0. The cart slot is still set to 2.
  item(0, kHats, 2).Type = static_cast<Items::Customize_Type>(5);
  openCategory(kHats);
  tapItem(2);
  EXPECT_TRUE(log.contains("You missed something in inspector panel, please check it and try again"));
  EXPECT_EQ(partsShown(kHats), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(shop->Selected_Item_Index[kHats], 2);
}

TEST_F(Outfit, TheColourPanelShowsForColourableCategoriesOnly) {
  // The panel is reached through hair item 0, and it is the same object the shop must show for
  // hair and hide again for hats.
  cc::GameObject* colours = item(0, kHair, 0).Texture_buttons_panel.get();
  openCategory(kHair);
  EXPECT_TRUE(colours->activeSelf());
  EXPECT_EQ(shop->texture_btn_panel_temp.get(), colours);
  openCategory(kHats);
  EXPECT_FALSE(colours->activeSelf());
}

TEST_F(Outfit, ColourButtonsCountFromOneAndColourTheItemLastTapped) {
  openCategory(kHair);
  // The tap sets Item_Index, which decides the item that the colour buttons paint.
  tapItem(1);
  cc::GameObject* colours = item(0, kHair, 0).Texture_buttons_panel.get();
  press(&colours->transform().child(0).gameObject());  // "Colour 1"
  EXPECT_EQ(shop->haircolor, 0);
  EXPECT_EQ(mainTexture(item(0, kHair, 1).Texturize_Material), item(0, kHair, 1).Colorize_Texture[0]);
  press(&colours->transform().child(2).gameObject());  // "Colour 3"
  EXPECT_EQ(shop->haircolor, 2);
  EXPECT_EQ(mainTexture(item(0, kHair, 1).Texturize_Material), item(0, kHair, 1).Colorize_Texture[2]);
  EXPECT_EQ(mainTexture(item(0, kHair, 0).Texturize_Material), item(0, kHair, 0).Colorize_Texture[0])
      << "only the item tapped";

  // Trying another item on does not colour it: it keeps what its material had.
  tapItem(2);
  // haircolor is still 2 from the last button, yet hair 2 shows texture 0, so trying an item on
  // does not apply the remembered colour.
  EXPECT_EQ(mainTexture(item(0, kHair, 2).Texturize_Material), item(0, kHair, 2).Colorize_Texture[0]);
}

TEST_F(Outfit, AColourForAnItemThatTakesNoneOnlyRemembersTheNumber) {
  openCategory(kHats);
  tapItem(1);
  shop->Texturize_Object_button(2);
  EXPECT_EQ(shop->haircolor, 1);
  // Hats has items 0 to 3, so 9 is out of range. The call must still store 3 - 1 = 2 without
  // looking up an item there.
  shop->Item_Index = 9;
  shop->Texturize_Object_button(3);
  EXPECT_EQ(shop->haircolor, 2);
}

}  // namespace
