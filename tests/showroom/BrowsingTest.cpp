// The showroom's creation and restoration from the saved keys, browsing, the lock display,
// the camera framing and the exits, on the stage as the layout builds it.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>

#include "platform/kit/Turntable.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "showroom/PaintFinish.h"
#include "tests/showroom/Fixture.h"

namespace showroomtest {
namespace {

// A missing object and an object without a text both give null, so a caller that dereferences the
// result needs both to exist.
cc::Text* textOf(cc::GameObject* go) { return go ? go->getComponent<cc::Text>() : nullptr; }

TEST_F(ShowroomTest, AFreshInstallWritesTheFirstVisitDefaults) {
  // Vehicle 4 is in the catalogue but was never bought, so the creation has to replace this stored
  // choice with the start index, 1.
  cc::Prefs::setInt(keys::CurrentVehicleIndex, 4);
  open(/*tutorialDone=*/false);

  EXPECT_EQ(cc::Prefs::getInt(keys::FTINAPP), 1);
  EXPECT_EQ(cc::Prefs::getInt(keys::ActivePlayer), 0);
  // The value 0 alone would not tell a written key from an absent one, so its presence is checked
  // apart.
  EXPECT_TRUE(cc::Prefs::hasKey(keys::ActivePlayer));
  EXPECT_EQ(cc::Prefs::getInt(keys::CarPurchase(1)), 1) << "the start index";
  EXPECT_EQ(cc::Prefs::getInt(keys::CurrentVehicleIndex), 1) << "vehicle 4 is not owned";
  for (int i = 0; i < kVehicles; ++i) {
    SCOPED_TRACE(i);
    // Stored as the factory paint, so a vehicle never painted keeps its colour everywhere.
    const cc::Color factory = VehicleFile::current().vehicles[static_cast<std::size_t>(i)].colour;
    // The default of -1 lies outside a colour's range, so a channel that was never written fails
    // the comparison. With 0 as the default, the missing green of vehicle 0 (#ff0000) would pass
    // as stored.
    const float stored[] = {cc::Prefs::getFloat(keys::colorR(i), -1.0f), cc::Prefs::getFloat(keys::colorG(i), -1.0f),
                            cc::Prefs::getFloat(keys::colorB(i), -1.0f), cc::Prefs::getFloat(keys::colorA(i), -1.0f)};
    EXPECT_EQ(cc::Color(stored[0], stored[1], stored[2], stored[3]), factory);
    EXPECT_EQ(car(i).Vehicle_material->color(), factory);
    EXPECT_EQ(car(i).Vehicle_material->shader()->name(), kPlainShader);
    EXPECT_EQ(car(i).isunlock, i == 1) << "only the starter is owned on the first visit";
    if (i != 1) {
      EXPECT_FALSE(cc::Prefs::hasKey(keys::CarPurchase(i)));
    }
  }

  // It opens on the starter, the vehicle the player rides, not on a locked one.
  EXPECT_EQ(shop->index, 1);
  EXPECT_TRUE(shownAlone(1));
  EXPECT_FALSE(shop->Lock->activeSelf());
  EXPECT_EQ(shop->Coin_price->text, "Free");
  EXPECT_EQ(shop->Cash_price->text, "Free");
  EXPECT_FALSE(shop->Buybtn->activeSelf());
  EXPECT_FALSE(shop->Cash_buy_btn->activeSelf());
  EXPECT_TRUE(shop->SelectBtn->gameObject().activeSelf());
  EXPECT_TRUE(shop->Tutorial->activeSelf());
  EXPECT_FALSE(shop->ConfirmPanel->activeSelf());

  tap("ShopPanel/Showroom/Tutorial/Box/GotIt");
  EXPECT_FALSE(shop->Tutorial->activeSelf());
  EXPECT_EQ(cc::Prefs::getInt(keys::FirstimeShop), 1);
  // Loading the menu builds a new manager, so the last check looks it up afresh instead of reading
  // the old pointer in shop.
  engine->scenes().load(sceneNames::MainMenu);
  engine->runFrames(1);
  EXPECT_FALSE(engine->findObjectOfType<InAppManager>(true)->Tutorial->activeSelf()) << "shown until finished once";
}

// The first-visit key is still unset here, so the first-visit path runs; the rider's default of 0
// must give way to a value that is already stored.
TEST_F(ShowroomTest, ARiderChosenBeforeTheFirstVisitStaysChosen) {
  cc::Prefs::setInt(keys::ActivePlayer, 2);
  openOnVehicle0();
  EXPECT_EQ(cc::Prefs::getInt(keys::FTINAPP), 1);
  EXPECT_EQ(cc::Prefs::getInt(keys::ActivePlayer), 2);
}

TEST_F(ShowroomTest, EveryCreationKeepsAnOwnedChoiceAndWhatWasBought) {
  struct Case {
    const char* what;
    int stored;  // -1: never chosen
    int rides;
  };
  // Vehicle 3 is bought in each case and vehicle 1 is owned through the catalogue, so only those
  // two choices survive. Index 4 exists but is not owned, and 17 lies beyond the last index, 5;
  // both fall back to 1.
  const Case cases[] = {{"never chosen", -1, 1},
                        {"an owned one", 3, 3},
                        {"the starter", 1, 1},
                        {"one not owned", 4, 1},
                        {"past the catalogue", 17, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs an empty store, or the keys of the case before would decide the result. The
    // store is replaced first, so the keys set below go to the new one.
    useStore(cc::SaveStore::openInMemory());
    startEngine();
    // Marking the first visit as done keeps its defaults out of the way, so what is tested is the
    // path of a returning player.
    cc::Prefs::setInt(keys::FTINAPP, 1);
    cc::Prefs::setInt(keys::CarPurchase(3), 1);
    if (c.stored >= 0) cc::Prefs::setInt(keys::CurrentVehicleIndex, c.stored);
    openOnVehicle0();
    EXPECT_EQ(cc::Prefs::getInt(keys::CurrentVehicleIndex), c.rides);
    // Every later menu load keeps it too.
    engine->scenes().load(sceneNames::MainMenu);
    engine->runFrames(1);
    EXPECT_EQ(cc::Prefs::getInt(keys::CurrentVehicleIndex), c.rides);
  }

  // A returning player with a stored rider and just the red channel of vehicle 3's paint, to show
  // what is kept and how the gaps in the saved keys are read.
  useStore(cc::SaveStore::openInMemory());
  startEngine();
  cc::Prefs::setInt(keys::FTINAPP, 1);
  cc::Prefs::setInt(keys::ActivePlayer, 2);
  cc::Prefs::setInt(keys::CarPurchase(3), 1);
  cc::Prefs::setFloat(keys::colorR(3), 0.25f);
  openOnVehicle0();
  EXPECT_EQ(cc::Prefs::getInt(keys::ActivePlayer), 2) << "only the first visit resets the rider";
  EXPECT_EQ(cc::Prefs::getInt(keys::CarPurchase(1)), 1);
  EXPECT_TRUE(car(3).isunlock);
  EXPECT_TRUE(car(1).isunlock) << "the catalogue's own flag";
  EXPECT_FALSE(car(2).isunlock);
  // Colour keys that were never written read as 0.
  EXPECT_EQ(car(3).Vehicle_colour, cc::Color(0.25f, 0.0f, 0.0f, 0.0f));
}

// The two owned vehicles are owned in different ways: 2 through its purchase key, 1 through the
// catalogue's flag. Both must look the same.
TEST_F(ShowroomTest, TheLockDisplayFollowsOwnership) {
  cc::Prefs::setInt(keys::FTINAPP, 1);
  cc::Prefs::setInt(keys::CarPurchase(2), 1);
  openOnVehicle0();
  struct Case {
    int vehicle;
    bool owned;
    const char *coins, *cash;
  };
  // The unowned vehicle stands between two owned ones, so the display has to change in both
  // directions: from "Free" to the prices 1000 and 10, and back again.
  for (const Case& c : {Case{2, true, "Free", "Free"}, Case{3, false, "1000", "10"}, Case{1, true, "Free", "Free"}}) {
    SCOPED_TRACE(c.vehicle);
    shop->index = c.vehicle;
    shop->Lock_Unlock();
    EXPECT_EQ(shop->Lock->activeSelf(), !c.owned);
    EXPECT_EQ(shop->Coin_price->text, c.coins);
    EXPECT_EQ(shop->Cash_price->text, c.cash);
    EXPECT_EQ(shop->Buybtn->activeSelf(), !c.owned);
    EXPECT_EQ(shop->Cash_buy_btn->activeSelf(), !c.owned);
    EXPECT_EQ(shop->SelectBtn->gameObject().activeSelf(), c.owned);
    // An owned vehicle reads one "Free", not a coin and a cash price of nothing.
    engine->runFrames(1);
    const std::string info = "ShopPanel/Showroom/InappPanel/InnerInap/VehicleInfo/";
    EXPECT_EQ(named(info + "CoinIcon")->activeSelf(), !c.owned);
    EXPECT_EQ(named(info + "CashIcon")->activeSelf(), !c.owned);
    EXPECT_EQ(shop->Cash_price->gameObject().activeSelf(), !c.owned);
    EXPECT_TRUE(shop->Coin_price->gameObject().activeSelf());
  }
}

// The index is set by hand and the update called directly, so the bars are tested apart from
// browsing.
TEST_F(ShowroomTest, TheStatBarsShowTheShownVehicle) {
  openOnVehicle0();
  shop->index = 3;
  shop->UpgradePanelValueUpdater();
  // Vehicle 3 drives at 100 km/h, brakes at 0.5 m/s² and has a grip of 2.5 and a 30° lock.
  EXPECT_FLOAT_EQ(shop->ImageUpgradePanelValue[0]->fillAmount(), 1.0f);          // speed: 100 of 100 km/h
  EXPECT_FLOAT_EQ(shop->ImageUpgradePanelValue[1]->fillAmount(), 0.5f / 12.0f);  // brake: 0.5 of 12 m/s²
  // Grip and steering lock each fill up to half of this bar: 0.5 * 2.5 / 5 = 0.25 and 0.5 * 30 /
  // 45 = 0.333, together about 0.583.
  EXPECT_FLOAT_EQ(shop->ImageUpgradePanelValue[2]->fillAmount(), 0.5f * 2.5f / 5.0f + 0.5f * 30.0f / 45.0f);
}

TEST_F(ShowroomTest, BrowsingWrapsBothWaysAndPlacesTheModel) {
  openOnVehicle0();
  const glm::vec3 spot = shop->vehiclwpos->transform().position();
  // The model starts 3 units off the display spot, so the distance check below passes only if the
  // arrow press puts it back.
  car(5).Vehicles->transform().setPosition(spot + glm::vec3(3.0f, 0.0f, 0.0f));
  tap(inner("Previous"));
  EXPECT_EQ(shop->index, 5) << "back from vehicle 0 is the last";
  EXPECT_TRUE(shownAlone(5));
  EXPECT_LT(glm::distance(car(5).Vehicles->transform().position(), spot), 1e-4f);
  EXPECT_EQ(shop->Coin_price->text, "800");
  // Vehicle 5 drives at 60 km/h, which is 0.6 of the bar's 100.
  EXPECT_FLOAT_EQ(shop->ImageUpgradePanelValue[0]->fillAmount(), 0.6f);

  // The arrows rest for a second after a press; without this wait the next tap would do nothing
  // and the index would stay at 5.
  play(1.05f);
  tap(inner("Next"));
  EXPECT_EQ(shop->index, 0) << "forward from the last is vehicle 0";
  EXPECT_TRUE(shownAlone(0));
  play(1.05f);
  tap(inner("Next"));
  EXPECT_EQ(shop->index, 1);
  EXPECT_TRUE(shownAlone(1));
  EXPECT_EQ(shop->Coin_price->text, "Free");
}

TEST_F(ShowroomTest, TheArrowsRestForOneSecondAfterAPress) {
  openOnVehicle0();
  tap(inner("Next"));
  ASSERT_EQ(shop->index, 1);
  // 0.9 s is 54 frames, still inside the rest. The 0.15 s played further down adds 9 frames, which
  // makes 1.05 s and takes it past the end.
  play(0.9f);
  EXPECT_FALSE(shop->nextbtn->interactable());
  EXPECT_FALSE(shop->previousbtn->interactable());
  tap(inner("Next"));
  tap(inner("Previous"));
  EXPECT_EQ(shop->index, 1) << "a press while they rest does nothing";
  play(0.15f);
  EXPECT_TRUE(shop->nextbtn->interactable());
  EXPECT_TRUE(shop->previousbtn->interactable());
  tap(inner("Next"));
  EXPECT_EQ(shop->index, 2);
}

TEST_F(ShowroomTest, AThumbnailShowsItsVehicleWithoutMovingIt) {
  openOnVehicle0();
  // The model is shifted before the tap and must still be there afterwards. An arrow press, in
  // contrast, puts the model on the display spot.
  const glm::vec3 away = car(4).Vehicles->transform().localPosition() + glm::vec3(0.0f, 0.0f, 2.0f);
  car(4).Vehicles->transform().setLocalPosition(away);
  tap("ShopPanel/Showroom/InappPanel/InnerInap/Thumbnails/Viewport/Content/Thumbnail 4");
  EXPECT_EQ(shop->index, 4);
  EXPECT_TRUE(shownAlone(4));
  EXPECT_EQ(shop->Coin_price->text, "200");
  EXPECT_LT(glm::distance(car(4).Vehicles->transform().localPosition(), away), 1e-4f);
  EXPECT_TRUE(shop->nextbtn->interactable()) << "a direct pick does not rest the arrows";
}

TEST_F(ShowroomTest, AThumbnailWithoutACatalogueNumberChangesNothing) {
  openOnVehicle0();
  // 6 is one past the last index, -1 is below the first, and the other two are not numbers at all.
  for (const char* number : {"6", "-1", "two", ""}) {
    SCOPED_TRACE(number);
    cc::GameObject* thumb = named(inner("Thumbnails/Viewport/Content/Thumbnail 2"));
    textOf(&thumb->transform().child(0).gameObject())->text = number;
    // The handler takes no argument: the pick reaches it through the event system's selected
    // object, whose first child holds the number. It is called directly, so no tap is involved.
    events->setSelectedGameObject(thumb);
    shop->Slider_buttons();
    EXPECT_EQ(shop->index, 0);
    EXPECT_TRUE(shownAlone(0));
  }
}

TEST_F(ShowroomTest, TheGarageReopensOnTheRiddenVehicleWhateverWasShownLast) {
  struct Case {
    const char* what;
    bool chooseThree;  // buy vehicle 3 beforehand and ride it
    int opens;
  };
  // The starter case stores nothing and so goes through the first visit; the other has a bought
  // vehicle 3 stored as the ridden one.
  for (const Case& c : {Case{"the starter", false, 1}, Case{"a bought and chosen one", true, 3}}) {
    SCOPED_TRACE(c.what);
    useStore(cc::SaveStore::openInMemory());
    startEngine();
    if (c.chooseThree) {
      cc::Prefs::setInt(keys::CarPurchase(3), 1);
      cc::Prefs::setInt(keys::CurrentVehicleIndex, 3);
    }
    open();
    EXPECT_EQ(shop->index, c.opens);
    // Looking at vehicle 2 does not make it the ridden one, so reopening the panel in the same
    // scene has to go back to the stored choice.
    tap(inner("Thumbnails/Viewport/Content/Thumbnail 2"));
    ASSERT_TRUE(shownAlone(2));
    reopen();
    EXPECT_EQ(shop->index, c.opens);
    EXPECT_TRUE(shownAlone(c.opens));
    EXPECT_EQ(shop->Coin_price->text, "Free");
  }
}

TEST_F(ShowroomTest, TheStageCameraCirclesTheTurntable) {
  openOnVehicle0();
  cc::Transform& cam = shop->MainCamera->transform();
  const glm::vec3 centre = shop->vehicles->transform().position();
  const glm::vec3 before = cam.position();
  play(2.0f);
  EXPECT_GT(glm::distance(cam.position(), before), 0.5f) << "the orbit moved it";
  // Only x and z are compared, because the radius of the circle is what must hold; a change of
  // height would not count against it.
  EXPECT_NEAR(glm::distance(glm::vec2(cam.position().x, cam.position().z), glm::vec2(centre.x, centre.z)),
              glm::distance(glm::vec2(before.x, before.z), glm::vec2(centre.x, centre.z)), 1e-3f)
      << "at the same distance from the turntable";
}

TEST_F(ShowroomTest, TheFieldOfViewEasesTowardTheShownVehicle) {
  openOnVehicle0();
  cc::Camera* camera = shop->MainCamera->getComponent<cc::Camera>();
  ASSERT_EQ(shop->index, 0);             // fov 40
  shop->cameraOrbit->setEnabled(false);  // the orbit's own pull toward 60 aside
  camera->fieldOfView = 60.0f;
  engine->frame(0.1f);
  // A frame covers its length divided by 0.4 s of the remaining way: 0.1 / 0.4 = 0.25, so 60 moves
  // to 60 - 20 * 0.25 = 55.
  EXPECT_NEAR(camera->fieldOfView, 60.0f + (40.0f - 60.0f) * 0.25f, 1e-4f);
  engine->frame(0.4f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f) << "all the way when a frame lasts 0.4 s or more";
  // At a time scale of 0 a frame brings no game time, so the view must not move. The fixture puts
  // the scale back to 1 for the next test.
  cc::Time::setTimeScale(0.0f);
  camera->fieldOfView = 55.0f;
  engine->frame(0.1f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 55.0f) << "paused, it holds";
}

TEST_F(ShowroomTest, TheSpinSliderTurnsTheTurntable) {
  openOnVehicle0();
  // The turntable is the parent of the vehicle models, so one spin turns whichever of them is
  // shown.
  cc::Turntable* table = car(0).Vehicles->transform().parent()->gameObject().getComponent<cc::Turntable>();
  ASSERT_NE(table, nullptr);
  shop->RotateSlider->setValue(30.0f);
  EXPECT_FLOAT_EQ(table->speed.y, 30.0f);
  const float yaw = table->transform().localEulerAngles().y;
  engine->frame(0.5f);
  // Half a second at 30 degrees a second adds 15 degrees. The remainder keeps the expected angle
  // under 360: a yaw of 350 would give 5, not 365.
  EXPECT_NEAR(table->transform().localEulerAngles().y, std::fmod(yaw + 15.0f, 360.0f), 1e-3f);
}

TEST_F(ShowroomTest, TheExitsLoadTheirScenes) {
  struct Case {
    std::function<void(InAppManager&)> press;
    std::string_view scene;
  };
  const Case cases[] = {
      {[](InAppManager& s) { s.Character_scene_call(); }, sceneNames::Customization},
      {[](InAppManager& s) { s.Back(); }, sceneNames::MainMenu},
      {[](InAppManager& s) { s.Mode_Selection(std::string(modes::Ramps)); }, sceneNames::LevelSelection},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    // The case before has left the menu, so each pass loads it again and gets a new manager to
    // press.
    openOnVehicle0();
    // The reference turns false once its object is destroyed, while the plain pointer in shop
    // would keep its old value and tell nothing.
    cc::Ref<InAppManager> before = shop;
    c.press(*shop);
    engine->runFrames(1);
    EXPECT_EQ(engine->scenes().activeName(), c.scene);
    EXPECT_FALSE(before) << "the scene was loaded again";
  }
  // The last case chose this mode; it has to outlive the scene, since the level selection is
  // loaded after the manager is gone.
  EXPECT_EQ(cc::Prefs::getString(keys::Modeselection), modes::Ramps);
}

TEST_F(ShowroomTest, TheGaragesBackButtonLeavesThroughTheShowroom) {
  openOnVehicle0();
  cc::Ref<InAppManager> before = shop;
  tap("ShopPanel/Back");
  engine->runFrames(1);
  EXPECT_EQ(engine->scenes().activeName(), sceneNames::MainMenu);
  EXPECT_FALSE(before) << "the menu was loaded again";
}

TEST_F(ShowroomTest, TheMenusBackdropStepsAsideWhileTheGarageIsOpen) {
  openOnVehicle0();
  EXPECT_FALSE(named("Background")->activeSelf());
  EXPECT_FALSE(named("Header")->activeSelf());
  // No frame runs between closing the panel and the checks, so the backdrop and the header must
  // return within this very call.
  shopPanel()->setActive(false);
  EXPECT_TRUE(named("Background")->activeSelf());
  EXPECT_TRUE(named("Header")->activeSelf());
}

TEST_F(ShowroomTest, TheSceneTearsDownCleanlyWithAVehicleOtherThan0Shown) {
  openOnVehicle0();
  tap(inner("Thumbnails/Viewport/Content/Thumbnail 3"));
  // The Customization scene is registered empty, so any object or mesh renderer counted afterwards
  // would be a leftover of the menu.
  engine->scenes().load(sceneNames::Customization);
  engine->runFrames(2);
  EXPECT_EQ(engine->objectCount(), 0u);
  EXPECT_TRUE(cc::MeshRenderer::all().empty());
}

}  // namespace
}  // namespace showroomtest
