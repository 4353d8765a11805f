// The paint view: previews, the two finishes, buying a paint job, and leaving the view.
#include <cmath>

#include "platform/kit/Turntable.h"
#include "platform/render/Camera.h"
#include "platform/store/Database.h"
#include "showroom/PaintFinish.h"
#include "tests/showroom/Fixture.h"

namespace showroomtest {
namespace {

// Adds the way into the paint view and readers for a vehicle's live material and its stored
// colour. Comparing the two tells a preview, which changes the material alone, from a purchase,
// which also reaches the stored keys.
class PaintTest : public ShowroomTest {
 protected:
  // The showroom after a first visit (factory paint stored), with the paint view of vehicle 0 open.
  void openPaintView(int coins) {
    // The funds are in place before the showroom opens, so the coin text is checked against a
    // balance that the view read by itself.
    cc::Wallet::setFunds(currency::coins, coins);
    openOnVehicle0();
    orbit = shop->cameraOrbit.get();
    // A failed ASSERT leaves this helper, not the test that called it, and it compiles only
    // because the helper returns void.
    ASSERT_NE(orbit, nullptr) << "the stage camera's orbit";
    EXPECT_TRUE(orbit->enabled()) << "it circles the turntable while the showroom is open";
    tap(inner("Paint"));
  }
  cc::Material& paintOf(int i) { return *car(i).Vehicle_material; }
  // The default of -1 lies outside the range of a colour channel, so a missing key cannot pass for
  // a stored colour.
  cc::Color storedColour(int i) const {
    return {cc::Prefs::getFloat(keys::colorR(i), -1), cc::Prefs::getFloat(keys::colorG(i), -1),
            cc::Prefs::getFloat(keys::colorB(i), -1), cc::Prefs::getFloat(keys::colorA(i), -1)};
  }

  // Not owned here. It is null until openPaintView() has run, so a test reads it only after that
  // call.
  cc::Component* orbit = nullptr;
};

TEST_F(PaintTest, OpeningThePaintViewFramesTheVehicleCloseUp) {
  openPaintView(750);
  EXPECT_FALSE(orbit->enabled());
  EXPECT_FALSE(shop->InnerInap->activeSelf());
  EXPECT_TRUE(shop->InappPanel->activeSelf());
  EXPECT_TRUE(shop->colorPanel->activeSelf());
  EXPECT_EQ(shop->MainCamera->transform().parent(), nullptr) << "detached, to move in world space";
  EXPECT_EQ(shop->color_coinsText->text, "750");
  EXPECT_EQ(shop->color_pricetext->text, "300");
  // The camera glides to its pose instead of jumping, so the distance is measured only once the
  // glide has had time to end.
  play(1.6f);
  EXPECT_LT(glm::distance(shop->MainCamera->transform().position(), shop->colorcampos->transform().position()), 1e-4f);
}

TEST_F(PaintTest, APreviewThatWasNotBoughtIsUndoneOnLeaving) {
  openPaintView(0);
  // Taken from the catalogue and not from the material, which the preview is about to change.
  const cc::Color factory = VehicleFile::current().vehicles[0].colour;
  shop->colorPicker->setColor(cc::colors::blue);
  EXPECT_EQ(paintOf(0).color(), cc::colors::blue) << "the preview shows at once";
  tap(paint("Custom"));
  EXPECT_EQ(paintOf(0).shader()->name(), kCustomShader);

  tap(paint("Done"));
  EXPECT_EQ(paintOf(0).color(), factory) << "a vehicle never painted keeps its factory colour";
  EXPECT_EQ(paintOf(0).shader()->name(), kPlainShader);
  EXPECT_EQ(paintOf(0).mainTexture(), nullptr) << "the plain finish shows no base texture";
  EXPECT_EQ(storedColour(0), factory);
  // The default of -1 is no finish value, so getting it back means that neither the preview nor
  // leaving stored a finish.
  EXPECT_EQ(cc::Prefs::getInt(keys::Shader(0), -1), -1);
}

TEST_F(PaintTest, LeavingResetsTheCameraAndTheTurntable) {
  openPaintView(0);
  // The slider and the field of view are moved away from their resting values first; otherwise the
  // checks after Done would pass even if leaving reset nothing.
  shop->RotateSlider->setValue(40.0f);
  cc::Camera* camera = shop->MainCamera->getComponent<cc::Camera>();
  camera->fieldOfView = 35.0f;
  tap(paint("Done"));
  EXPECT_TRUE(orbit->enabled());
  EXPECT_TRUE(shop->InappPanel->activeSelf());
  EXPECT_FALSE(shop->colorPanel->activeSelf());
  EXPECT_TRUE(shop->InnerInap->activeSelf()) << "the layout's Done brings the showroom's controls back";
  EXPECT_FLOAT_EQ(car(0).Vehicles->getComponentInParent<cc::Turntable>()->speed.y, -15.0f);
  // Set to 60 by leaving, then eased toward vehicle 0's 40 for the one frame since (and by
  // the orbit toward 60 again, at 1/s).
  const float eased = 60.0f + (40.0f - 60.0f) * 2.5f / 60.0f;
  // In numbers: the ease takes 60 down by 20 * 2.5 / 60 to about 59.167, then the orbit adds back
  // a sixtieth of the missing 0.833, giving about 59.181. The order matters, since the second step
  // works on the result of the first.
  EXPECT_NEAR(camera->fieldOfView, eased + (60.0f - eased) / 60.0f, 1e-3f);
  orbit->setEnabled(false);  // held still, the glide ends on the showroom pose
  play(1.6f);
  EXPECT_LT(glm::distance(shop->MainCamera->transform().position(), shop->campos->transform().position()), 1e-4f);
}

// Calls the operation directly instead of tapping Done, which separates what color_to_inapp() does
// from what the layout's button adds. No frame runs in between, so the field of view is still
// exactly 60, without the easing seen after a tap.
TEST_F(PaintTest, LeavingOnTheOperationAloneKeepsTheInnerPanelHidden) {
  openPaintView(0);
  shop->color_to_inapp();
  EXPECT_FALSE(shop->InnerInap->activeSelf());
  EXPECT_FLOAT_EQ(shop->MainCamera->getComponent<cc::Camera>()->fieldOfView, 60.0f);
}

TEST_F(PaintTest, BuyingPaysTheWholePriceAndStoresThePaint) {
  // Exactly the price of 300, the smallest balance that can pay; the purchase must go through and
  // leave 0.
  openPaintView(300);
  const cc::Color picked{0.2f, 0.4f, 0.6f, 1.0f};
  shop->colorPicker->setColor(picked);
  tap(paint("BuyPaint"));
  EXPECT_TRUE(shop->buysuccess->activeSelf());
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 0);
  EXPECT_EQ(shop->color_coinsText->text, "0");
  const cc::Color stored = storedColour(0);
  // Compared with the colour the picker reports, not with picked, so the check covers the storing
  // and not the picker's own conversion.
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(stored[k], shop->colorPicker->color()[k], 1e-6f) << k;
  EXPECT_EQ(car(0).Vehicle_colour, shop->colorPicker->color());
  EXPECT_EQ(cc::Prefs::getInt(keys::Shader(0)), 1) << "the plain finish restored last";
  EXPECT_EQ(shop->pendingFinish(), 0);

  tap("ShopPanel/Showroom/PaintBought/Box/OK");
  tap(paint("Done"));
  EXPECT_FALSE(shop->colorPanel->activeSelf());
  EXPECT_EQ(paintOf(0).color(), shop->colorPicker->color()) << "the bought paint stays";
}

TEST_F(PaintTest, TooFewCoinsShowTheWarningAndChangeNothing) {
  // One coin below the price of 300, the largest balance that must be refused.
  openPaintView(299);
  // The test's own wording: finding it unchanged afterwards shows that the refusal opens the panel
  // without writing a message.
  shop->WarnText->text = "Earn a few more coins first";
  shop->colorPicker->setColor(cc::colors::blue);
  tap(paint("BuyPaint"));
  EXPECT_TRUE(shop->WarnPanel->activeSelf());
  EXPECT_EQ(shop->WarnText->text, "Earn a few more coins first") << "the pop-up keeps its last message";
  EXPECT_FALSE(shop->buysuccess->activeSelf());
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 299);
  // The first visit had stored the factory colour, so that is what the keys must still hold, not
  // the -1 of a missing key.
  EXPECT_EQ(storedColour(0), VehicleFile::current().vehicles[0].colour);
  EXPECT_FALSE(cc::Prefs::hasKey(keys::Shader(0)));
  EXPECT_EQ(paintOf(0).color(), cc::colors::blue) << "the preview stays until the view is left";
}

TEST_F(PaintTest, ACustomFinishBoughtComesBackAtTheNextActivation) {
  openPaintView(300);
  tap(paint("Custom"));
  tap(paint("BuyPaint"));
  EXPECT_EQ(cc::Prefs::getInt(keys::Shader(0)), keys::ShaderCustomFinish);
  tap("ShopPanel/Showroom/PaintBought/Box/OK");
  // Cleared so that the message found below can only come from leaving, not from the earlier tap
  // on Custom.
  log.clear();
  tap(paint("Done"));
  EXPECT_TRUE(log.contains("Color Shader")) << "leaving re-applies the stored custom finish";

  // Another vehicle's plain finish is what a restoration would otherwise leave behind.
  putPlainFinish(paintOf(0), cc::Shader::find(kPlainShader));
  // The material was just put back to plain by hand, so a custom finish after this can only come
  // from the stored key.
  reopen();
  EXPECT_EQ(paintOf(0).shader()->name(), kCustomShader);
  EXPECT_EQ(paintOf(0).getTexture("_MainTexture"), car(0).Custom_MainTexture);
  EXPECT_EQ(paintOf(0).getTexture("_PaintMask"), car(0).Custom_PaintTexture);
  // Without this, two null textures would satisfy the comparison of the main texture above.
  EXPECT_NE(car(0).Custom_MainTexture, nullptr);
  EXPECT_EQ(paintOf(1).shader()->name(), kPlainShader);
}

TEST_F(PaintTest, EveryPurchaseStoresTheFinishOnShow) {
  // A second purchase in one visit stores the custom finish it shows, not the plain one.
  openPaintView(600);
  tap(paint("Custom"));
  tap(paint("BuyPaint"));
  EXPECT_EQ(cc::Prefs::getInt(keys::Shader(0)), keys::ShaderCustomFinish);
  tap("ShopPanel/Showroom/PaintBought/Box/OK");
  // Custom is not tapped again, so the second purchase has to work out the finish from what the
  // vehicle shows. The 600 coins cover both purchases, and the 0 left at the end proves that each
  // one was charged.
  tap(paint("BuyPaint"));
  EXPECT_EQ(cc::Prefs::getInt(keys::Shader(0)), keys::ShaderCustomFinish);
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 0);
  tap("ShopPanel/Showroom/PaintBought/Box/OK");
  tap(paint("Done"));
  EXPECT_EQ(paintOf(0).shader()->name(), kCustomShader);
}

TEST_F(PaintTest, AFinishPendingFromAnotherVehicleIsNotStored) {
  cc::Prefs::setInt(keys::FTINAPP, 1);
  // Stored before the view opens, because the pending finish comes from the restoration that runs
  // while the showroom opens. Vehicle 0 has no custom finish stored, so the pending 2 and the
  // finish on show differ.
  cc::Prefs::setInt(keys::Shader(kVehicles - 1), keys::ShaderCustomFinish);
  openPaintView(300);
  EXPECT_EQ(shop->pendingFinish(), 2) << "the restoration ends on the last vehicle";
  tap(paint("BuyPaint"));
  EXPECT_NE(cc::Prefs::getInt(keys::Shader(0)), keys::ShaderCustomFinish) << "vehicle 0 shows the plain finish";
}

TEST_F(PaintTest, TheCustomFinishMovesTheSlidersToTheMaterial) {
  openPaintView(0);
  // Set before Custom is tapped: the sliders must take over the material's values and not
  // overwrite them. The two values differ, so swapped sliders would be noticed.
  paintOf(0).setFloat("_Metallic", 0.7f);
  paintOf(0).setFloat("_Glossiness", 0.2f);
  tap(paint("Custom"));
  EXPECT_FLOAT_EQ(shop->MetallicSlider->value(), 0.7f);
  EXPECT_FLOAT_EQ(shop->GlossinesSLider->value(), 0.2f);
}

TEST_F(PaintTest, MetallicAndGlossChangeTheMaterialAndWriteNoKey) {
  // Starts over on a store kept in a file, because the rows are counted through a second
  // connection to that file. The old engine goes first, so that it is not running while the store
  // beneath it is exchanged.
  engine.reset();
  useStore(cc::SaveStore::open(dataDir.path()));
  startEngine();
  openPaintView(0);
  tap(paint("Custom"));
  cc::Database db(dataDir.path() / cc::SaveStore::kFileName);
  // Prepares a new statement at each call, so each count reads the table as it is at that moment.
  auto rows = [&db] {
    cc::Statement count(db, "SELECT COUNT(*) FROM prefs");
    count.step();
    return count.columnInt(0);
  };
  // Counted after the view is open and Custom is tapped, so keys written by those steps do not
  // count against the sliders.
  const auto before = rows();
  shop->MetallicSlider->setValue(0.9f);
  shop->GlossinesSLider->setValue(0.35f);
  EXPECT_FLOAT_EQ(paintOf(0).getFloat("_Metallic"), 0.9f);
  EXPECT_FLOAT_EQ(paintOf(0).getFloat("_Glossiness"), 0.35f);
  EXPECT_EQ(rows(), before);
  tap(paint("Done"));
  EXPECT_FLOAT_EQ(paintOf(0).getFloat("_Metallic"), 0.9f) << "they stay on the material";
}

}  // namespace
}  // namespace showroomtest
