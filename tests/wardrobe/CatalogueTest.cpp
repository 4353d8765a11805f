// The catalogue's dressing steps and the rider models they work on.
#include <set>

#include "platform/anim/HumanoidRig.h"
#include "platform/render/MeshRenderer.h"
#include "tests/wardrobe/WardrobeFixture.h"
#include "wardrobe/Catalogue.h"

namespace {

using namespace wardrobetest;

// The riders are built anew for each test, so a test may change their items freely. The helpers
// return references into cast, which stay valid as long as the list itself is not resized.
class Catalogue : public WardrobeTest {
 protected:
  Catalogue() {
    engine->layout([&] { cast = riders(true); });
  }
  Categories& category(int c, int k) { return cast[static_cast<std::size_t>(c)].Category[static_cast<std::size_t>(k)]; }
  Items& item(int c, int k, int j) { return category(c, k).Item[static_cast<std::size_t>(j)]; }
  std::vector<bool> partsShown(int c, int k) {
    std::vector<bool> out;
    for (const Items& i : category(c, k).Item) out.push_back(shown(i.Object));
    return out;
  }
  std::vector<Characters> cast;
};

TEST_F(Catalogue, ModelsAreBuiltOnePerCharacterWithTheLayoutsLook) {
  ASSERT_EQ(cast.size(), 3u);
  EXPECT_TRUE(shown(cast[0].Character));
  EXPECT_FALSE(shown(cast[1].Character));
  EXPECT_FALSE(shown(cast[2].Character));
  EXPECT_EQ(cast[1].Price, 100);
  for (int c = 0; c < 3; ++c) {
    ASSERT_EQ(cast[static_cast<std::size_t>(c)].Category.size(), 3u);
    // The category constants are positions in this list, so the order of categories in the
    // catalogue matters.
    EXPECT_EQ(category(c, kHats).Name, "Hats");
    // Before any outfit, every Object category wears its item 0 and only that.
    EXPECT_EQ(partsShown(c, kHats), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(partsShown(c, kHair), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(item(c, kHats, 2).Name, "Hats 2");
    EXPECT_EQ(item(c, kHats, 2).Coin_price, 50);
    EXPECT_EQ(item(c, kHats, 1).Cash_price, 2) << "an unpriced item costs the default";
    // Parts hang on the body part they name, so they follow the animation.
    cc::HumanoidRig* rig = cast[static_cast<std::size_t>(c)].Character->getComponent<cc::HumanoidRig>();
    // The parent is compared as a pointer: the hat must hang on this rider's own head bone, not on
    // that of another model.
    EXPECT_EQ(item(c, kHats, 1).Object->transform().parent(), rig->bone(cc::HumanBone::Head));
    // The two lists are read in step: texture i goes onto material i. Equal lengths mean that
    // every texture has a material to go to.
    EXPECT_EQ(item(c, kShirts, 0).Texture_Change_object.size(), item(c, kShirts, 0).texture.size());
    EXPECT_EQ(mainTexture(item(c, kShirts, 0).Texture_Change_object[0]), item(c, kShirts, 0).texture[0]);
    EXPECT_TRUE(item(c, kHair, 1).is_colorizeable);
    EXPECT_EQ(item(c, kHair, 1).Colorize_Texture.size(), 3u);
    EXPECT_EQ(mainTexture(item(c, kHair, 1).Texturize_Material), item(c, kHair, 1).Colorize_Texture[0]);
    EXPECT_NE(item(c, kHats, 1).sprites, nullptr);
  }
  // Every character has materials of its own: recolouring one leaves the others as they were.
  EXPECT_NE(item(0, kShirts, 0).Texture_Change_object[0], item(1, kShirts, 0).Texture_Change_object[0]);
  // With shared materials, a colour picked for one rider would appear on the others too.
  EXPECT_NE(item(0, kHair, 0).Texturize_Material, item(1, kHair, 0).Texturize_Material);
}

TEST_F(Catalogue, TheShopsRidersCarryIdleAndTwelveEmotes) {
  auto* animator = cast[0].Character->getComponent<cc::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  // The states are named by number, 0 to 11, so 12 is the first name that must be missing.
  for (int n = 0; n < 12; ++n) EXPECT_TRUE(animator->hasState(std::to_string(n))) << n;
  EXPECT_FALSE(animator->hasState("12"));

  // An emote plays once, then the rider goes back to standing.
  animator->play("5");
  // Has to run longer than the emote and its way back to Idle, or the state would be read too
  // early.
  play(2.6f);
  EXPECT_EQ(animator->currentStateName(), "Idle");

  std::vector<Characters> plain;
  // A second cast built without the shop's states. It still has an animator, just no Idle in it.
  engine->layout([&] { plain = riders(false); });
  EXPECT_FALSE(plain[0].Character->getComponent<cc::Animator>()->hasState("Idle"))
      << "without the shop's states the caller adds its own";
}

// Each pass starts from the item worn before, so wearing must hide the old part as well as show
// the new one. Item 0 comes first and is already on, which must not switch it off.
TEST_F(Catalogue, WearingAnObjectItemShowsItsPartAlone) {
  for (int j = 0; j < 4; ++j) {
    ASSERT_TRUE(category(0, kHats).wear(j));
    std::vector<bool> expected(4, false);
    expected[static_cast<std::size_t>(j)] = true;
    EXPECT_EQ(partsShown(0, kHats), expected) << "item " << j;
  }
}

TEST_F(Catalogue, WearingATextureItemSwapsEachMaterialsMainTexture) {
  ASSERT_TRUE(category(0, kShirts).wear(2));
  const Items& check = item(0, kShirts, 2);
  // Checks the whole list, as a shirt can span several materials and changing the first alone
  // would leave it half dressed.
  for (std::size_t i = 0; i < check.texture.size(); ++i)
    EXPECT_EQ(mainTexture(check.Texture_Change_object[i]), check.texture[i]) << "material " << i;
  EXPECT_EQ(mainTexture(item(1, kShirts, 0).Texture_Change_object[0]), item(1, kShirts, 0).texture[0])
      << "another character's shirt stays as it was";
}

TEST_F(Catalogue, ATextureListLongerThanItsMaterialsIsWornAsFarAsItGoes) {
  Items& stripes = item(0, kShirts, 1);
  // Leaves one material for the list of textures. Wearing has to stop at the shorter list, since
  // reading a material for each texture would run past the end, and it still counts as worn.
  stripes.Texture_Change_object.resize(1);
  ASSERT_TRUE(category(0, kShirts).wear(1));
  EXPECT_EQ(mainTexture(stripes.Texture_Change_object[0]), stripes.texture[0]);
}

TEST_F(Catalogue, WearingAnItemTheCategoryLacksChangesNothing) {
  // One below the range, the first index past the four hats, and one far beyond. The index must be
  // checked before any part is hidden, or a refusal would leave the rider without a hat.
  for (int j : {-1, 4, 99}) {
    // Cleared on each pass so that every bad index has to log a line of its own.
    log.clear();
    EXPECT_FALSE(category(0, kHats).wear(j));
    EXPECT_EQ(partsShown(0, kHats), (std::vector<bool>{true, false, false, false}));
    EXPECT_FALSE(log.lines().empty()) << j;
  }
}

TEST_F(Catalogue, ColouringTakesTheVariantAndRefusesOneItLacks) {
  Items& hair = item(0, kHair, 1);
  // Three colours exist, so 2 is the last valid index and 3 the first refused.
  EXPECT_TRUE(hair.colour(2));
  EXPECT_EQ(mainTexture(hair.Texturize_Material), hair.Colorize_Texture[2]);
  EXPECT_FALSE(hair.colour(3));
  EXPECT_FALSE(hair.colour(-1));
  EXPECT_EQ(mainTexture(hair.Texturize_Material), hair.Colorize_Texture[2]) << "a bad colour leaves the last one";
}

TEST_F(Catalogue, TheSavedOutfitOfAFreshInstallIsItemZeroAndColourZero) {
  // The rider is changed first, because the saved outfit would otherwise match the look it already
  // has and prove nothing. The -1 in stored does the same for the indices handed back.
  category(0, kHats).wear(2);
  category(0, kHair).wear(1);
  item(0, kHair, 0).colour(2);
  std::vector<int> stored(3, -1);
  // The outfit is read with the number passed in, so it has to match the position in cast; another
  // number would dress this model in someone else's clothes.
  cast[0].putOnSavedOutfit(0, stored);
  EXPECT_EQ(stored, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(partsShown(0, kHats), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(partsShown(0, kHair), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(mainTexture(item(0, kHair, 0).Texturize_Material), item(0, kHair, 0).Colorize_Texture[0]);
}

TEST_F(Catalogue, TheSavedOutfitPutsOnEachCategorysItemAndColours) {
  cc::Prefs::setInt(keys::ItemId(2, kHats), 3);
  cc::Prefs::setInt(keys::ItemId(2, kShirts), 2);
  cc::Prefs::setInt(keys::ItemId(2, kHair), 2);
  // Hair 2 gets colour 1 and hair 1 gets colour 2, so mixing up item and colour would show. Hair 0
  // has no saved colour and falls back to 0.
  cc::Prefs::setInt(keys::HairColor(2, 2), 1);
  cc::Prefs::setInt(keys::HairColor(2, 1), 2);
  std::vector<int> stored(3);
  cast[2].putOnSavedOutfit(2, stored);
  EXPECT_EQ(stored, (std::vector<int>{3, 2, 2}));
  EXPECT_EQ(partsShown(2, kHats), (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(partsShown(2, kHair), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(mainTexture(item(2, kShirts, 2).Texture_Change_object[0]), item(2, kShirts, 2).texture[0]);
  // Every colourable item of the category takes its own saved colour, worn or not.
  EXPECT_EQ(mainTexture(item(2, kHair, 2).Texturize_Material), item(2, kHair, 2).Colorize_Texture[1]);
  EXPECT_EQ(mainTexture(item(2, kHair, 1).Texturize_Material), item(2, kHair, 1).Colorize_Texture[2]);
  EXPECT_EQ(mainTexture(item(2, kHair, 0).Texturize_Material), item(2, kHair, 0).Colorize_Texture[0]);
  EXPECT_EQ(partsShown(0, kHats), (std::vector<bool>{true, false, false, false})) << "character 0 keeps its look";
}

TEST_F(Catalogue, AFewerCategoriesCountDressesOnlyThose) {
  cc::Prefs::setInt(keys::ItemId(0, kHats), 1);
  cc::Prefs::setInt(keys::ItemId(0, kHair), 2);
  // The length of this list sets how many categories are dressed. With one entry just the hats are
  // handled, and the hair saved as 2 stays off.
  std::vector<int> stored(1);
  cast[0].putOnSavedOutfit(0, stored);
  EXPECT_EQ(partsShown(0, kHats), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(partsShown(0, kHair), (std::vector<bool>{true, false, false})) << "category 2 was not asked for";
}

TEST_F(Catalogue, SavedIndicesTheCatalogueLacksAreSkippedWithALogLine) {
  // A save from a catalogue with more items or categories than this one.
  cc::Prefs::setInt(keys::ItemId(0, kHats), 9);
  cc::Prefs::setInt(keys::ItemId(0, kHair), 1);
  cc::Prefs::setInt(keys::HairColor(0, 1), 7);
  // Five categories are asked for where three exist. Together with hat 9 of four and colour 7 of
  // three, that makes three kinds of mismatch, each skipped on its own, hence at least three log
  // lines.
  std::vector<int> stored(5);
  cast[0].putOnSavedOutfit(0, stored);
  EXPECT_EQ(partsShown(0, kHats), (std::vector<bool>{true, false, false, false})) << "keeps its look";
  EXPECT_EQ(partsShown(0, kHair), (std::vector<bool>{false, true, false})) << "the categories after it still dress";
  // The bad colour does not stop the hair itself: style 1 is worn and keeps the colour it was
  // built with.
  EXPECT_EQ(mainTexture(item(0, kHair, 1).Texturize_Material), item(0, kHair, 1).Colorize_Texture[0]);
  EXPECT_GE(log.lines().size(), 3u);
}

TEST_F(Catalogue, AnItemOfAnotherTypeIsNotWorn) {
  // The value 7 matches neither kind of item. Wearing must refuse it before hiding the current
  // hat, so item 0 stays on.
  item(0, kHats, 2).Type = static_cast<Items::Customize_Type>(7);
  EXPECT_FALSE(category(0, kHats).wear(2));
  EXPECT_EQ(partsShown(0, kHats), (std::vector<bool>{true, false, false, false}));
  // The same refusal has to hold when the item comes from a save, where the caller sees no return
  // value.
  cc::Prefs::setInt(keys::ItemId(0, kHats), 2);
  std::vector<int> stored(1);
  cast[0].putOnSavedOutfit(0, stored);
  EXPECT_EQ(partsShown(0, kHats), (std::vector<bool>{true, false, false, false}));
}

}  // namespace
