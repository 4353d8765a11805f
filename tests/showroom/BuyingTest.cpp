// Buying vehicles with coins and cash, and choosing one for the next level.
#include <cmath>

#include "platform/kit/Tween.h"
#include "tests/showroom/Fixture.h"

namespace showroomtest {
namespace {

// Tries the exact price, one unit less and an empty balance, each against a store and engine of
// its own.
TEST_F(ShowroomTest, APurchaseNeedsTheWholePriceAndABalanceEqualToItIsEnough) {
  struct Case {
    const char* button;
    std::string_view currency;
    int balance;  // vehicle 0 costs 500 coins or 5 cash
    bool bought;
  };
  const Case cases[] = {
      {"Buy", currency::coins, 500, true},   {"Buy", currency::coins, 499, false}, {"CashBuy", currency::cash, 5, true},
      {"CashBuy", currency::cash, 4, false}, {"Buy", currency::coins, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.balance));
    // The engine goes before the store is swapped, so the old scene is torn down while the store
    // it ran on is still installed.
    engine.reset();
    useStore(cc::SaveStore::openInMemory());
    startEngine();
    // Both balances are cleared first, so the currency that is not being tried cannot pay for the
    // vehicle.
    cc::Wallet::setFunds(currency::coins, 0);
    cc::Wallet::setFunds(currency::cash, 0);
    cc::Wallet::setFunds(c.currency, c.balance);
    openOnVehicle0();
    ASSERT_EQ(shop->index, 0);
    tap(inner(c.button));

    EXPECT_EQ(car(0).isunlock, c.bought);
    EXPECT_EQ(cc::Prefs::hasKey(keys::CarPurchase(0)), c.bought);
    // A sale at the exact price leaves 0, and a refused one must leave the balance untouched.
    EXPECT_EQ(cc::Wallet::getFunds(c.currency), c.bought ? 0 : c.balance);
    EXPECT_EQ(shop->WarnPanel->activeSelf(), !c.bought);
    if (!c.bought) {
      EXPECT_EQ(shop->WarnText->text, "You don't have enough coins");
      EXPECT_TRUE(shop->Lock->activeSelf());
      EXPECT_TRUE(shop->Buybtn->activeSelf());
      EXPECT_TRUE(shop->Cash_buy_btn->activeSelf());
      EXPECT_EQ(shop->Coin_price->text, "500");
    }
  }
}

TEST_F(ShowroomTest, AfterAPurchaseTheLabelsReadUnlockedUntilTheNextRefresh) {
  cc::Wallet::setFunds(currency::coins, 2000);
  openOnVehicle0();
  tap(inner("Buy"));
  EXPECT_EQ(shop->Coin_price->text, "Unlocked");
  EXPECT_EQ(shop->Cash_price->text, "Unlocked");
  EXPECT_FALSE(shop->Lock->activeSelf());
  EXPECT_FALSE(shop->Buybtn->activeSelf());
  EXPECT_FALSE(shop->Cash_buy_btn->activeSelf());
  EXPECT_TRUE(shop->SelectBtn->gameObject().activeSelf());
  // 2000 coins less vehicle 0's price of 500.
  EXPECT_EQ(shop->OurCoins->text, "1500");
  EXPECT_TRUE(shop->ConfirmPanel->activeSelf()) << "the new vehicle is offered for a ride";
  tap("ShopPanel/Showroom/ConfirmPanel/Box/Later");

  // Going to vehicle 1 and back refreshes the display for vehicle 0, which replaces "Unlocked"
  // with the usual text for an owned vehicle.
  tap(inner("Next"));
  play(1.05f);
  tap(inner("Previous"));
  EXPECT_EQ(shop->index, 0);
  EXPECT_EQ(shop->Coin_price->text, "Free");
  EXPECT_EQ(shop->Cash_price->text, "Free");
}

TEST_F(ShowroomTest, OwnershipSurvivesARestart) {
  // A store in a folder replaces the in-memory one before anything is written, since the purchase
  // has to outlive this store object.
  useStore(cc::SaveStore::open(dataDir.path()));
  cc::Wallet::setFunds(currency::cash, 10);
  openOnVehicle0();
  tap(inner("Thumbnails/Viewport/Content/Thumbnail 3"));
  tap(inner("CashBuy"));
  ASSERT_EQ(cc::Wallet::getFunds(currency::cash), 0);

  // Plays the restart in order: the engine ends, the store is replaced by one opened on the same
  // folder, then a new engine starts on it.
  engine.reset();
  useStore(cc::SaveStore::open(dataDir.path()));
  startEngine();
  openOnVehicle0();
  EXPECT_TRUE(car(3).isunlock);
  tap(inner("Thumbnails/Viewport/Content/Thumbnail 3"));
  EXPECT_EQ(shop->Coin_price->text, "Free");
  EXPECT_FALSE(shop->Lock->activeSelf());
  // Still 0 after the restart: vehicle 3 took all 10 cash, and neither the old balance nor a
  // second charge appears.
  EXPECT_EQ(cc::Wallet::getFunds(currency::cash), 0);
}

TEST_F(ShowroomTest, AnOwnershipKeyFromElsewhereCountsAtTheNextActivation) {
  openOnVehicle0();
  ASSERT_FALSE(car(4).isunlock);
  cc::Prefs::setInt(keys::CarPurchase(4), 1);  // a daily prize
  // The showroom object is kept, so the new key can only be noticed when the panel is activated
  // again.
  reopen();
  EXPECT_TRUE(car(4).isunlock);
}

// Selecting stores the vehicle, swaps the vehicle panel for the rider one and hands the camera
// from the orbit to a timed glide.
TEST_F(ShowroomTest, ChoosingAVehicleStoresItAndGlidesToTheRiderCorner) {
  cc::Prefs::setInt(keys::CarPurchase(2), 1);
  openOnVehicle0();
  cc::Component* orbit = shop->cameraOrbit.get();
  ASSERT_NE(orbit, nullptr);
  EXPECT_TRUE(orbit->enabled());
  tap(inner("Thumbnails/Viewport/Content/Thumbnail 2"));
  tap(inner("Select"));

  EXPECT_EQ(cc::Prefs::getInt(keys::CurrentVehicleIndex), 2);
  EXPECT_TRUE(log.contains("2"));
  EXPECT_TRUE(shop->customization->activeInHierarchy());
  EXPECT_TRUE(shop->characters->activeInHierarchy());
  EXPECT_FALSE(shop->InappPanel->activeSelf());
  EXPECT_FALSE(shop->vehicles->activeSelf());
  // The orbit has to be off, or it would keep moving the camera while the glide takes it to its
  // target.
  EXPECT_FALSE(orbit->enabled());

  cc::Transform& cam = shop->MainCamera->transform();
  const cc::Transform& target = shop->InapToCustomPos->transform();
  // 1.4 s is 84 frames and the next 0.2 s adds 12, so the glide must end between 1.4 and 1.6 s.
  play(1.4f);
  EXPECT_GT(glm::distance(cam.position(), target.position()), 1e-3f) << "still gliding";
  play(0.2f);
  EXPECT_LT(glm::distance(cam.position(), target.position()), 1e-4f);
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared with 1.
  EXPECT_GT(std::fabs(glm::dot(cam.rotation(), target.rotation())), 1.0f - 1e-5f);
}

TEST_F(ShowroomTest, PassingThroughWithoutChoosingKeepsTheOwnedChoice) {
  cc::Prefs::setInt(keys::CarPurchase(2), 1);
  openOnVehicle0();
  tap(inner("Thumbnails/Viewport/Content/Thumbnail 2"));
  tap(inner("Select"));
  ASSERT_EQ(cc::Prefs::getInt(keys::CurrentVehicleIndex), 2);
  // Leaves from the rider corner, which loads the menu again; the showroom created there must keep
  // vehicle 2 because it is owned.
  tap("ShopPanel/Back");
  engine->runFrames(1);
  EXPECT_EQ(cc::Prefs::getInt(keys::CurrentVehicleIndex), 2);
}

}  // namespace
}  // namespace showroomtest

namespace showroomtest {
namespace {

TEST_F(ShowroomTest, TheUpgradeButtonIsSwitchedOffForGoodByACoinAttemptOrALockedVehicle) {
  openOnVehicle0();
  // The test makes this button itself and assigns it to BtnUpgrade below, so its position and size
  // play no part.
  cc::Button* upgrade = cc::ui::button(*engine, "Upgrade", shopPanel(),
                                       cc::ui::Place::at({0.5f, 0.5f}, {0, 0}, {10, 10}));
  shop->BtnUpgrade = upgrade;
  shop->Lock_Unlock();  // vehicle 0, not owned
  EXPECT_FALSE(upgrade->interactable());
  // Switched back on by hand, so that the effect of the next call can be seen on its own.
  upgrade->setInteractable(true);
  shop->Cash_Buy();  // no cash: fails, and leaves the button alone
  EXPECT_TRUE(upgrade->interactable());
  shop->Buy();  // no coins: fails, and still switches it off
  EXPECT_FALSE(upgrade->interactable());
  // Vehicle 1 is owned, so this runs the display refresh through its unlocked branch.
  tap(inner("Next"));
  ASSERT_TRUE(car(1).isunlock);
  EXPECT_FALSE(upgrade->interactable()) << "an owned vehicle does not switch it back on";
}

}  // namespace
}  // namespace showroomtest
