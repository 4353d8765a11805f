// The character view: start-up, the shop refresh and first-visit mode, unlocking, choosing,
// browsing, emotes and the camera moves.
#include <set>

#include "platform/core/Random.h"
#include "platform/kit/Tween.h"
#include "tests/wardrobe/WardrobeFixture.h"

namespace {

using namespace wardrobetest;

// Gives one flag per item, in catalogue order. An item without a model counts as hidden, and
// activeSelf reads the item's own switch, so a hidden parent does not change the answer.
std::vector<bool> partsShown(const Categories& c) {
  std::vector<bool> out;
  for (const Items& i : c.Item) out.push_back(i.Object && i.Object->activeSelf());
  return out;
}

// Opens without a frame first, so that what activation does can be told apart from what the first
// frame does. The single arrival effect at the end shows that just one refresh has run by then.
TEST_F(ShopTest, AFreshInstallWritesTheFirstVisitDefaults) {
  cc::Wallet::setFunds(currency::coins, 75);
  cc::Wallet::setFunds(currency::cash, 4);
  open(false);
  // Nothing is refreshed on activation while first-visit mode lasts.
  EXPECT_FALSE(cc::Prefs::hasKey(keys::TotalCategories));
  engine->runFrames(1);

  EXPECT_EQ(cc::Prefs::getInt(keys::ActivePlayer), 0);
  // The value alone could be a default read back, so the key itself is checked too.
  EXPECT_TRUE(cc::Prefs::hasKey(keys::ActivePlayer));
  EXPECT_EQ(cc::Prefs::getInt(keys::IsCharacterPurchased(0)), 1);
  EXPECT_EQ(cc::Prefs::getInt(keys::TotalCategories), 3);
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(cc::Prefs::hasKey(keys::ItemId(0, k))) << k;
  // The second number is the item, not the colour: hair has items 0 to 2. Index 3 exists only
  // among the hats, which have four items, so a key there would mean a colour was saved for a
  // category without colours.
  for (int j = 0; j < 3; ++j) EXPECT_TRUE(cc::Prefs::hasKey(keys::HairColor(0, j))) << j;
  EXPECT_FALSE(cc::Prefs::hasKey(keys::HairColor(0, 3))) << "only colourable items have a colour";
  // The bare head has an empty parts list but still owns a model object, which is why the first
  // flag is true.
  EXPECT_EQ(partsShown(rider(0).Category[kHats]), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(mainTexture(item(0, kShirts, 0).Texture_Change_object[0]), item(0, kShirts, 0).texture[0]);

  EXPECT_EQ(shop->Character_Buy_Text->text, "Select");
  EXPECT_EQ(shop->Price_Panel_Val->text, "Free");
  EXPECT_EQ(shop->buychracter->image()->sprite, shop->btnselect);
  EXPECT_FALSE(shop->Lock->activeSelf());
  EXPECT_EQ(shop->Character_Coins_val->text, "75");
  EXPECT_EQ(shop->Our_coins->text, "75");
  EXPECT_EQ(shop->Our_cash->text, "4");
  EXPECT_EQ(shop->PanelText->text, "Hats");
  EXPECT_TRUE(shop->Character_Panel->activeSelf());
  EXPECT_FALSE(shop->Customize_Panel->activeSelf());
  EXPECT_FALSE(shop->WarningPanel->activeSelf());
  // The layout sets 40, so 60 can only come from the shop.
  EXPECT_FLOAT_EQ(camera->getComponent<cc::Camera>()->fieldOfView, 60.0f);
  // These lists hold one entry per category, with -1 for nothing. Store_Item_Index also stays at
  // -1 here although the outfit keys have been written; the tests that finish the tutorial see
  // real indices in it.
  EXPECT_EQ(shop->Selected_Item_Index, (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(shop->Coin_price_array, (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(shop->Store_Item_Index, (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(effects->transform().childCount(), 1) << "one arrival effect per refresh";
}

TEST_F(ShopTest, FirstVisitModeKeepsAChosenRiderAndASavedOutfitUntilTheTutorial) {
  // Rider 2 has to be owned before the refreshes below, or the choice would fall back to rider 0
  // as it does for rider 1.
  cc::Prefs::setInt(keys::IsCharacterPurchased(2), 1);
  open();
  // Choices made meanwhile stay through every refresh before the tutorial.
  cc::Prefs::setInt(keys::ActivePlayer, 2);
  cc::Prefs::setInt(keys::ItemId(0, kHats), 2);
  cc::Prefs::setInt(keys::HairColor(0, 1), 2);
  shop->Onstart();
  EXPECT_EQ(cc::Prefs::getInt(keys::ActivePlayer), 2);
  EXPECT_EQ(cc::Prefs::getInt(keys::ItemId(0, kHats)), 2);
  EXPECT_EQ(cc::Prefs::getInt(keys::HairColor(0, 1)), 2);
  EXPECT_EQ(partsShown(rider(0).Category[kHats]), (std::vector<bool>{false, false, true, false}));
  // Hair item 1 is not picked until later in this test, yet its material already has colour 2. The
  // refresh therefore colours an item whether or not it is worn.
  EXPECT_EQ(mainTexture(item(0, kHair, 1).Texturize_Material), item(0, kHair, 1).Colorize_Texture[2]);
  // A chosen rider the player does not own falls back to the free one.
  cc::Prefs::setInt(keys::ActivePlayer, 1);
  shop->Onstart();
  EXPECT_EQ(cc::Prefs::getInt(keys::ActivePlayer), 0);
  // Falling back changes who is active but leaves the purchase of rider 2 alone.
  EXPECT_EQ(cc::Prefs::getInt(keys::IsCharacterPurchased(2)), 1);

  shop->Tuto();
  EXPECT_EQ(cc::Prefs::getInt(keys::FirstTimeCustomization), 1);
  EXPECT_TRUE(shop->Tutorial->activeSelf());
  // Hidden by hand so that a second showing would be noticed.
  shop->Tutorial->setActive(false);
  shop->Tuto();
  EXPECT_FALSE(shop->Tutorial->activeSelf()) << "the tutorial shows once";

  // The fallback above wrote rider 0, so the choice is made afresh. With first-visit mode over,
  // the refresh also copies the saved items into Store_Item_Index: hat 2, shirt 0, hair 1.
  cc::Prefs::setInt(keys::ActivePlayer, 2);
  cc::Prefs::setInt(keys::ItemId(0, kHats), 2);
  cc::Prefs::setInt(keys::HairColor(0, 1), 2);
  cc::Prefs::setInt(keys::ItemId(0, kHair), 1);
  shop->Onstart();
  EXPECT_EQ(cc::Prefs::getInt(keys::ActivePlayer), 2);
  EXPECT_EQ(shop->Store_Item_Index, (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(partsShown(rider(0).Category[kHats]), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(partsShown(rider(0).Category[kHair]), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(mainTexture(item(0, kHair, 1).Texturize_Material), item(0, kHair, 1).Colorize_Texture[2]);
}

TEST_F(ShopTest, AfterTheTutorialEverySceneLoadRefreshesOnActivationAndAgainAtStart) {
  finishTutorial();
  // Saved before open(), because the refresh on activation already reads it at the end of the
  // layout.
  cc::Prefs::setInt(keys::ItemId(0, kHats), 1);
  open(false);
  EXPECT_EQ(cc::Prefs::getInt(keys::TotalCategories), 3) << "refreshed before the first frame";
  EXPECT_EQ(shop->Store_Item_Index, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(effects->transform().childCount(), 1);
  engine->runFrames(1);
  EXPECT_EQ(effects->transform().childCount(), 2);
  EXPECT_EQ(partsShown(rider(0).Category[kHats]), (std::vector<bool>{false, true, false, false}));
}

TEST_F(ShopTest, ALockedCharacterShowsItsPriceAndTheUnlockButton) {
  open();
  shop->Next();
  EXPECT_EQ(shop->Character_Index, 1);
  EXPECT_EQ(shop->Character_Buy_Text->text, "Unlock");
  EXPECT_EQ(shop->Price_Panel_Val->text, "100");
  EXPECT_TRUE(shop->Lock->activeSelf());
  EXPECT_EQ(shop->buychracter->image()->sprite, shop->btnbuy);
}

// The price is 100 coins, so the table stands on both sides of the limit: 100 unlocks and leaves
// 0, 99 is one short and keeps its 99, and 130 leaves 30.
TEST_F(ShopTest, UnlockingPaysTheExactPriceOrWarnsAndWritesNothing) {
  struct Case {
    int balance;
    bool unlocks;
  };
  for (const Case& c : {Case{100, true}, Case{99, false}, Case{0, false}, Case{130, true}}) {
    SCOPED_TRACE(c.balance);
    // restart() replaces the engine but keeps the save store, so a purchase from the previous case
    // would still be there without this.
    cc::Prefs::deleteAll();
    cc::Wallet::setFunds(currency::coins, c.balance);
    restart();
    open();
    shop->Next();
    shop->Character_Buy();
    if (c.unlocks) {
      EXPECT_EQ(cc::Wallet::getFunds(currency::coins), c.balance - 100);
      EXPECT_EQ(shop->Character_Coins_val->text, std::to_string(c.balance - 100));
      EXPECT_EQ(cc::Prefs::getInt(keys::IsCharacterPurchased(1)), 1);
      EXPECT_TRUE(rider(1).isunlock);
      EXPECT_EQ(shop->Character_Buy_Text->text, "Select");
      EXPECT_FALSE(shop->WarningPanel->activeSelf());
    } else {
      EXPECT_EQ(cc::Wallet::getFunds(currency::coins), c.balance);
      // Looks for the key and not its value, since a refused purchase must not write even a zero.
      EXPECT_FALSE(cc::Prefs::hasKey(keys::IsCharacterPurchased(1)));
      EXPECT_FALSE(rider(1).isunlock);
      EXPECT_TRUE(shop->WarningPanel->activeSelf());
      EXPECT_EQ(shop->Warning_message->text, "layout warning") << "the message is the layout's";
      EXPECT_EQ(shop->Character_Buy_Text->text, "Unlock");
    }
  }
}

// Covers both directions from each of the three riders, including the wraps from 2 on to 0 and
// from 0 back to 2.
TEST_F(ShopTest, BrowsingWrapsAndHidesTheCharacterLeft) {
  struct Case {
    int from;
    bool next;
    int to;
  };
  for (const Case& c : {Case{0, true, 1}, Case{1, true, 2}, Case{2, true, 0}, Case{0, false, 2}, Case{2, false, 1},
                        Case{1, false, 0}}) {
    SCOPED_TRACE(std::to_string(c.from) + (c.next ? " next" : " previous"));
    restart();
    open();
    // Stand on the starting character as browsing would have left it.
    for (int i = 0; i < 3; ++i) rider(i).Character->setActive(i == c.from);
    // Set directly to avoid pressing through the riders in between. The models above must agree
    // with it, since the step is expected to leave just the new rider showing.
    shop->Character_Index = c.from;
    if (c.next)
      shop->Next();
    else
      shop->Previous();
    EXPECT_EQ(shop->Character_Index, c.to);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shown(rider(i).Character), i == c.to) << "model " << i;
    // Emotes play on player_animator, so it has to follow the rider on view.
    EXPECT_EQ(shop->player_animator.get(), rider(c.to).Character->getComponent<cc::Animator>());
  }
}

// One press rests both buttons. The waits come to 57 and then 6 frames, so the last press falls 63
// frames, or 1.05 seconds, after the first.
TEST_F(ShopTest, BrowsingRestsForASecond) {
  open();
  ASSERT_TRUE(shop->nextbtn->press());
  EXPECT_EQ(shop->Character_Index, 1);
  EXPECT_FALSE(shop->nextbtn->press());
  EXPECT_FALSE(shop->previousbtn->press());
  play(0.95f);
  EXPECT_FALSE(shop->previousbtn->press());
  play(0.1f);
  EXPECT_TRUE(shop->previousbtn->press());
  EXPECT_EQ(shop->Character_Index, 0);
}

TEST_F(ShopTest, BrowsingEmptiesTheCartAndRefreshes) {
  open();
  shop->Selected_Item_Index = {1, -1, 2};
  // Start-up has already added effects, so the test counts the increase. No frame runs between the
  // two readings.
  const int effectsBefore = effects->transform().childCount();
  shop->Next();
  EXPECT_EQ(shop->Selected_Item_Index, (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(effects->transform().childCount(), effectsBefore + 2) << "the refresh's arrival effect and one more";
  EXPECT_EQ(cc::Prefs::getInt(keys::ActivePlayer), 0) << "first-visit mode: browsing does not choose";
}

// Previous wraps from rider 0 to rider 2, who is owned, so the button selects instead of
// unlocking.
TEST_F(ShopTest, SelectingChoosesTheRiderAndOpensCategoryZero) {
  cc::Prefs::setInt(keys::IsCharacterPurchased(2), 1);
  open();
  shop->Previous();
  ASSERT_EQ(shop->Character_Index, 2);
  // Starts away from zero so that the reset to the hats is visible. Four buttons also tell the
  // hats from the other two categories, which have three items each.
  shop->Category_Index = 2;
  shop->Character_Buy();
  EXPECT_EQ(cc::Prefs::getInt(keys::ActivePlayer), 2) << "written even in first-visit mode";
  EXPECT_TRUE(shop->ModePanel->activeSelf());
  EXPECT_EQ(shop->Category_Index, 0);
  EXPECT_EQ(shop->InnerButtonsPanel->transform().childCount(), 4) << "the hats' buttons";
  EXPECT_EQ(shop->PanelText->text, "Hats");
  EXPECT_TRUE(cc::Tween::isMoving(*camera));

  shop->Onstart();
  EXPECT_EQ(cc::Prefs::getInt(keys::ActivePlayer), 2) << "and kept by the next first-visit refresh";
}

// Character_Buy picks its action from the label's text, so changing a label in the layout changes
// what the button does. The 500 coins would cover rider 1's price of 100, which rules out a lack
// of funds as the reason nothing happens.
TEST_F(ShopTest, ACharacterButtonWithAnotherLabelDoesNothing) {
  cc::Wallet::setFunds(currency::coins, 500);
  open();
  shop->Next();
  shop->Character_Buy_Text->text = "Buy";
  shop->Character_Buy();
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 500);
  EXPECT_FALSE(shop->ModePanel->activeSelf());
  EXPECT_FALSE(shop->WarningPanel->activeSelf());
}

TEST_F(ShopTest, EmotesPlayOnlyStatesZeroToEleven) {
  open();
  // A fixed seed makes the run repeatable. With 300 draws over twelve states, a fair pick misses a
  // given one with a chance of about 5 in a million million.
  cc::Random::seed(3);
  std::set<std::string> played;
  for (int i = 0; i < 300; ++i) {
    shop->Emotes();
    played.insert(shop->player_animator->currentStateName());
  }
  std::set<std::string> all;
  for (int n = 0; n < 12; ++n) all.insert(std::to_string(n));
  // Comparing whole sets catches a state that never plays as well as one outside the range.
  EXPECT_EQ(played, all);
}

TEST_F(ShopTest, TheCameraGlidesBetweenPosesInASecondAndAHalf) {
  finishTutorial();
  open();
  shop->Back_to_Character_Shop();
  // This is 84 frames, just short of the end; the 9 that follow bring it to 1.55 seconds, just
  // past it.
  play(1.4f);
  EXPECT_GT(glm::distance(camera->transform().position(), characterPose->transform().position()), 1e-3f);
  play(0.15f);
  EXPECT_LT(glm::distance(camera->transform().position(), characterPose->transform().position()), 1e-4f);
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_LT(1.0f - std::abs(glm::dot(camera->transform().rotation(), characterPose->transform().rotation())), 1e-5f);

  struct Orbit : cc::Component {};
  auto* orbit = camera->addComponent<Orbit>();
  // Switched off first, so that finding it on shows that Scene_Call did it.
  orbit->setEnabled(false);
  shop->cameraOrbit = orbit;
  shop->Scene_Call();
  EXPECT_TRUE(orbit->enabled());
  EXPECT_TRUE(shown(rider(0).Character)) << "the refresh shows the model again";
  play(1.6f);
  EXPECT_LT(glm::distance(camera->transform().position(), backPose->transform().position()), 1e-4f);
}

TEST_F(ShopTest, LeavingTheShopRemovesItsRunTimeButtons) {
  open();
  // Rider 0 is owned, so this selects and fills the inner panel with the four hat buttons. Ok()
  // then makes one cart entry, for hat 1 at 20 coins.
  shop->Character_Buy();
  shop->Selected_Item_Index = {1, -1, -1};
  shop->Coin_price_array = {20, -1, -1};
  shop->Ok();
  ASSERT_EQ(shop->InnerButtonsPanel->transform().childCount(), 4);
  ASSERT_EQ(shop->CartButtonsPanel->transform().childCount(), 1);
  // The two panels are not children of the shop's object, so switching it off does not hide them
  // by itself. The shop has to hide the buttons at once, and they are gone after the next frame.
  shop->gameObject().setActive(false);
  for (cc::GameObject* panel : {shop->InnerButtonsPanel.get(), shop->CartButtonsPanel.get()})
    for (cc::Transform* b : panel->transform().children())
      EXPECT_FALSE(b->gameObject().activeSelf()) << "hidden at once";
  engine->runFrames(1);
  EXPECT_EQ(shop->InnerButtonsPanel->transform().childCount(), 0);
  EXPECT_EQ(shop->CartButtonsPanel->transform().childCount(), 0);
}

}  // namespace
