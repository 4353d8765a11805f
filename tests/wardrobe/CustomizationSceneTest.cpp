// The real "Customization" scene, headless, played with taps as a player would.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/ads/AdService.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSystem.h"
#include "scenes/GameServices.h"
#include "scenes/Scenes.h"
#include "tests/platform/core/ScenePath.h"
#include "tests/platform/store/ScratchDir.h"
#include "tests/platform/ui/Tap.h"
#include "tests/support/ShippedContent.h"
#include "tests/wardrobe/WardrobeFixture.h"
#include "wardrobe/Customizationapplyer.h"

namespace {

using namespace wardrobetest;

using TempDir = ScratchDir;  // a fresh folder under /tmp, removed afterwards

// What the scenes around the shop need; a base listed before WardrobeTest, so these are made
// before the engine and outlive it.
struct Services {
  // Declared first because the app's options take its path. Members go in reverse order, so the
  // folder is removed only after the app is gone.
  TempDir dataDir;
  cc::Application app{
      cc::AppOptions{.dataDir = dataDir.path(), .applicationIdentifier = "com.crustcourier.test", .headless = true}};
  cc::Application::Scope appScope{app};
  cc::AdService ads;
  cc::AdService::Scope adScope{ads};
};

// Bases are built left to right and destroyed right to left, so the order of this list decides
// what is still there while the engine is torn down.
class ShopScene : protected testsupport::Holding<scenes::InstalledContent>, public Services, public WardrobeTest {
 protected:
  // The bases are complete by now, so the engine exists. The scenes are registered here so that
  // enter can load them by name.
  ShopScene() {
    engine->addSystem<cc::AudioSystem>();
    scenes::registerAll(*engine);
  }

  // Funds are set, not added, and before the load, so the shop opens with them. The shop is looked
  // up again on each call because the old pointer belongs to the scene being left. A failed ASSERT
  // here ends only this function, not the test that called it.
  void enter(int coins, int cash) {
    cc::Wallet::setFunds(currency::coins, coins);
    cc::Wallet::setFunds(currency::cash, cash);
    engine->scenes().load(sceneNames::Customization);
    engine->runFrames(2);
    shop = engine->findObjectOfType<Charactercustomization>();
    ASSERT_NE(shop, nullptr);
  }

  cc::GameObject* named(const std::string& path) { return cc::test::objectAt(*engine, path); }
  // Taps the object as a player would (see tests/platform/ui/Tap.h).
  void tap(const std::string& path) { cc::test::tap(*engine, *events, named(path), path); }
  // False means either hidden or not found.
  bool visible(const std::string& path) {
    cc::GameObject* go = named(path);
    return go && go->activeInHierarchy();
  }
  // A missing object gives its path as the text, so a failed comparison says which one. An object
  // that is found must carry a cc::Text.
  std::string text(const std::string& path) {
    cc::GameObject* go = named(path);
    return go ? go->getComponent<cc::Text>()->text : "<missing " + path + ">";
  }
  // Gives -1 for an unknown name; check for that before casting the result to an unsigned index.
  static int categoryIndex(const std::string& name) {
    const auto& categories = WardrobeFile::current().categories;
    for (std::size_t k = 0; k < categories.size(); ++k)
      if (categories[k].name == name) return static_cast<int>(k);
    return -1;
  }

  Charactercustomization* shop = nullptr;
};

TEST_F(ShopScene, AFreshInstallOpensOnTheFreeRider) {
  enter(0, 0);
  EXPECT_EQ(text("ShopCanvas/Character_Panel/Character_Buy/Text"), "Select");
  EXPECT_EQ(text("ShopCanvas/Character_Panel/Price/Value"), "Free");
  EXPECT_FALSE(visible("ShopCanvas/Character_Panel/Lock"));
  // Nothing has been tapped yet: opening the shop is enough to make rider 0 owned and active.
  EXPECT_EQ(cc::Prefs::getInt(keys::ActivePlayer), 0);
  EXPECT_EQ(cc::Prefs::getInt(keys::IsCharacterPurchased(0)), 1);
  EXPECT_EQ(cc::Prefs::getInt(keys::TotalCategories), static_cast<int>(WardrobeFile::current().categories.size()));
  // Fatal, since the next lines index into the list.
  ASSERT_GE(shop->Character.size(), 3u);
  EXPECT_TRUE(shop->Character[0].Character->activeSelf());
  EXPECT_FALSE(shop->Character[1].Character->activeSelf());
  EXPECT_FALSE(visible("ShopCanvas/ModePanel"));
  EXPECT_FALSE(visible("ShopCanvas/Customize_Panel"));
  EXPECT_FALSE(visible("ShopCanvas/WarningPanel"));
}

TEST_F(ShopScene, APlayerUnlocksARiderDressesItAndThePlaySceneShowsIt) {
  enter(1000, 10);
  tap("ShopCanvas/Character_Panel/Next");
  EXPECT_EQ(text("ShopCanvas/Character_Panel/Character_Buy/Text"), "Unlock");
  // Prices are read from the shop, so the data can change without breaking the test, as long as
  // 1000 coins cover the rider and both items.
  const int price = shop->Character[1].Price;
  EXPECT_EQ(text("ShopCanvas/Character_Panel/Price/Value"), std::to_string(price));
  EXPECT_TRUE(visible("ShopCanvas/Character_Panel/Lock"));
  tap("ShopCanvas/Character_Panel/Character_Buy");
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 1000 - price);
  EXPECT_EQ(text("ShopCanvas/Character_Panel/Character_Buy/Text"), "Select");

  // The same button does two jobs: the first tap paid for the rider, and this one chooses it and
  // opens the mode panel.
  tap("ShopCanvas/Character_Panel/Character_Buy");
  EXPECT_TRUE(visible("ShopCanvas/ModePanel"));
  EXPECT_EQ(cc::Prefs::getInt(keys::ActivePlayer), 1);
  tap("ShopCanvas/ModePanel/Box/DressUp");
  EXPECT_TRUE(visible("ShopCanvas/Customize_Panel"));
  EXPECT_FALSE(visible("ShopCanvas/Character_Panel"));
  EXPECT_TRUE(visible("ShopCanvas/Tutorial"));
  // The key is already set while the tutorial is showing, before Ok is tapped.
  EXPECT_EQ(cc::Prefs::getInt(keys::FirstTimeCustomization), 1);
  tap("ShopCanvas/Tutorial/Box/Ok");

  // Categories are looked up by name, so their order in the file may change.
  const int hats = categoryIndex("Hats");
  const int hair = categoryIndex("Hair");
  ASSERT_GE(hats, 0);
  ASSERT_GE(hair, 0);
  tap("ShopCanvas/Customize_Panel/Categories/Hats");
  EXPECT_EQ(text("ShopCanvas/Customize_Panel/PanelText"), "Hats");
  // The tray is refilled for the open category and its buttons are named by item index, so the
  // same path serves hats and then hair.
  const std::string items = "ShopCanvas/Customize_Panel/Tray/Items/Viewport/Content/";
  tap(items + "2");
  tap("ShopCanvas/Customize_Panel/Categories/Hair");
  EXPECT_TRUE(visible("ShopCanvas/Customize_Panel/Hair colours"));
  tap(items + "1");
  // Buttons count from one and the stored colour from zero, so Colour 3 is expected below as 2,
  // both in the key and as the texture index.
  tap("ShopCanvas/Customize_Panel/Hair colours/Colour 3");

  const Items& beanie = shop->Character[1].Category[static_cast<std::size_t>(hats)].Item[2];
  const Items& hairdo = shop->Character[1].Category[static_cast<std::size_t>(hair)].Item[1];
  // Only the two items are priced; the chosen hair colour adds nothing to the cart.
  const int total = beanie.Coin_price + hairdo.Coin_price;
  tap("ShopCanvas/Customize_Panel/Cart");
  EXPECT_TRUE(visible("ShopCanvas/CartPanel"));
  EXPECT_EQ(text("ShopCanvas/CartPanel/Box/TotalCoins/Value"), std::to_string(total));
  tap("ShopCanvas/CartPanel/Box/PayCoins");
  EXPECT_TRUE(visible("ShopCanvas/ConfirmPanel"));
  EXPECT_EQ(text("ShopCanvas/ConfirmPanel/Box/Message"), "You really want to buy these item by Coins?");
  tap("ShopCanvas/ConfirmPanel/Box/Buy");

  // Rider and cart are both paid from the 1000 coins, and each exactly once.
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 1000 - price - total);
  EXPECT_EQ(cc::Prefs::getInt(keys::itemOwned(1, "Hats 2")), 1);
  EXPECT_EQ(cc::Prefs::getInt(keys::ItemId(1, hats)), 2);
  EXPECT_EQ(cc::Prefs::getInt(keys::ItemId(1, hair)), 1);
  EXPECT_EQ(cc::Prefs::getInt(keys::HairColor(1, 1)), 2);
  EXPECT_TRUE(visible("ShopCanvas/SuccessPanel"));
  EXPECT_FALSE(visible("ShopCanvas/CartPanel"));
  EXPECT_TRUE(visible("ShopCanvas/Character_Panel"));
  tap("ShopCanvas/SuccessPanel/Box/Ok");

  // The play scene's rider group, built from the same file, dresses from those keys.
  Customizationapplyer* applyer = nullptr;
  // The component gets its riders in the same layout call that adds it. No frame is run before the
  // checks, so the outfit must be on by the time layout returns.
  engine->layout([&] {
    cc::GameObject* group = engine->create("Player");
    applyer = group->addComponent<Customizationapplyer>();
    // Static, so the art outlives this callback and is still there for the models built from it.
    static const OutfitArt art(WardrobeFile::current());
    applyer->Character = RiderModel::buildAll(*engine, WardrobeFile::current(), art, group, RiderModel::Options{});
  });
  for (std::size_t c = 0; c < applyer->Character.size(); ++c)
    EXPECT_EQ(applyer->Character[c].Character->activeSelf(), c == 1) << c;
  const Categories& worn = applyer->Character[1].Category[static_cast<std::size_t>(hats)];
  // An item may have no Object; the null check counts it as not worn. Only hat 2 may show, so a
  // hat left on beside it fails too.
  for (std::size_t j = 0; j < worn.Item.size(); ++j)
    EXPECT_EQ(worn.Item[j].Object && worn.Item[j].Object->activeSelf(), j == 2) << "hat " << j;
  const Items& hairAtPlay = applyer->Character[1].Category[static_cast<std::size_t>(hair)].Item[1];
  EXPECT_TRUE(hairAtPlay.Object->activeSelf());
  EXPECT_EQ(hairAtPlay.Texturize_Material->mainTexture(), hairAtPlay.Colorize_Texture[2]);
}

TEST_F(ShopScene, AChosenRiderStaysChosenThoughTheTutorialWasNeverShown) {
  enter(1000, 0);
  tap("ShopCanvas/Character_Panel/Next");
  tap("ShopCanvas/Character_Panel/Character_Buy");  // unlock
  tap("ShopCanvas/Character_Panel/Character_Buy");  // select
  ASSERT_EQ(cc::Prefs::getInt(keys::ActivePlayer), 1);
  // Makes sure of the case under test: the rider was chosen, but Dress Up was never opened, so the
  // tutorial key is still unset.
  ASSERT_EQ(cc::Prefs::getInt(keys::FirstTimeCustomization), 0);
  // The second visit shows that the first did not itself overwrite the stored choice.
  for (int visit = 0; visit < 2; ++visit) {
    enter(1000, 0);
    EXPECT_EQ(cc::Prefs::getInt(keys::ActivePlayer), 1) << "visit " << visit;
    tap("ShopCanvas/Character_Panel/Next");
    EXPECT_EQ(cc::Prefs::getInt(keys::ActivePlayer), 1) << "browsing is not choosing";
  }
}

TEST_F(ShopScene, LookAroundSetsTheCameraCirclingTheRiders) {
  enter(0, 0);
  cc::Transform& cam = shop->MainCamera->transform();
  // Fatal, because the orbit is dereferenced on the next line.
  ASSERT_TRUE(shop->cameraOrbit);
  EXPECT_FALSE(shop->cameraOrbit->enabled()) << "still until asked";
  tap("ShopCanvas/Character_Panel/LookAround");
  play(1.6f);  // the glide to the back view
  // Taken after the glide, so the distance measured below comes from the circling alone.
  const glm::vec3 before = cam.position();
  play(2.0f);
  EXPECT_TRUE(shop->cameraOrbit->enabled());
  EXPECT_GT(glm::distance(cam.position(), before), 0.3f) << "the camera circles";
}

TEST_F(ShopScene, TheModeButtonsStoreTheModeAndOpenLevelSelectASecondLater) {
  enter(0, 0);
  // Rider 0 is already owned, so a single tap chooses it and opens the mode panel.
  tap("ShopCanvas/Character_Panel/Character_Buy");
  tap("ShopCanvas/ModePanel/Box/Ramps");
  EXPECT_EQ(cc::Prefs::getString(keys::Modeselection), "Ramps");
  // The two waits fall on either side of one second: at 0.9 the shop is still active, at 1.1 level
  // select has replaced it.
  play(0.9f);
  EXPECT_EQ(engine->scenes().activeName(), sceneNames::Customization);
  play(0.2f);
  EXPECT_EQ(engine->scenes().activeName(), sceneNames::LevelSelection);
  // The borrowed mode step is not the profile: it wrote none of the profile's defaults.
  EXPECT_FALSE(cc::Prefs::hasKey(keys::UserId));
}

TEST_F(ShopScene, ThePlayerCanGoBackToTheMenu) {
  // Each pass loads the shop afresh, the second one from the main menu the first ended in.
  for (const char* way : {"ShopCanvas/Character_Panel/Home", "ShopCanvas/ModePanel/Box/MainMenu"}) {
    SCOPED_TRACE(way);
    enter(0, 0);
    // The MainMenu button sits on the mode panel, which opens only once a rider is chosen; Home is
    // on the first panel and needs no such step.
    if (std::string(way).find("ModePanel") != std::string::npos) tap("ShopCanvas/Character_Panel/Character_Buy");
    tap(way);
    // The tap only asks for the scene; a frame has to run before the menu is the active one.
    engine->runFrames(1);
    EXPECT_EQ(engine->scenes().activeName(), sceneNames::MainMenu);
    // The shop's run-time buttons went with it.
    for (cc::GameObject* root : engine->roots()) EXPECT_NE(root->name(), "0");
    EXPECT_EQ(engine->findObjectOfType<Charactercustomization>(true), nullptr);
  }
}

}  // namespace
