// The outfit at play: the play scene's riders, dressed from what the shop saved.
#include "tests/wardrobe/WardrobeFixture.h"
#include "wardrobe/Customizationapplyer.h"

namespace {

using namespace wardrobetest;

// Dressing happens inside layOut, so a test has to write its saved values before calling it.
// Anything saved afterwards would not show on the riders.
class Applyer : public WardrobeTest {
 protected:
  // Lays out the play scene's rider group as the level set-up would find it, with the art the
  // play scene paints (no shop thumbnails). The applier works when its object is created,
  // before any frame.
  void layOut() {
    // Painted once and shared by all the tests of this class, so it must depend on nothing that a
    // single test changes.
    static const OutfitArt art(catalogueFile(), OutfitArt::Pictures::WornOnly);
    engine->layout([&] {
      cc::GameObject* group = engine->create("Player");
      // The component is added before its list of characters is filled. Filling it has to stay
      // inside this layout step, so that the applier finds the list when it starts.
      applyer = group->addComponent<Customizationapplyer>();
      applyer->Character = RiderModel::buildAll(*engine, catalogueFile(), art, group, RiderModel::Options{});
      // The layout shows them all; the applier decides.
      for (Characters& c : applyer->Character) c.Character->setActive(true);
    });
  }
  std::vector<bool> modelsShown() const {
    std::vector<bool> out;
    for (const Characters& c : applyer->Character) out.push_back(shown(c.Character));
    return out;
  }
  // The indices are not checked here; one beyond the catalogue is undefined behaviour, so callers
  // pass positions they know exist.
  const Items& item(int c, int k, int j) const {
    return applyer->Character[static_cast<std::size_t>(c)]
        .Category[static_cast<std::size_t>(k)]
        .Item[static_cast<std::size_t>(j)];
  }
  std::vector<bool> partsShown(int c, int k) const {
    std::vector<bool> out;
    for (const Items& i : applyer->Character[static_cast<std::size_t>(c)].Category[static_cast<std::size_t>(k)].Item)
      out.push_back(shown(i.Object));
    return out;
  }
  // What a checkout in the shop leaves behind for character c.
  static void bought(int c, int hat, int shirt, int hair, int colour) {
    // Ownership and the active player are left alone, so a test sets them separately. The colour
    // is stored under the hair item, not under the category, and a different style would not pick
    // it up.
    cc::Prefs::setInt(keys::TotalCategories, 3);
    cc::Prefs::setInt(keys::ItemId(c, kHats), hat);
    cc::Prefs::setInt(keys::ItemId(c, kShirts), shirt);
    cc::Prefs::setInt(keys::ItemId(c, kHair), hair);
    cc::Prefs::setInt(keys::HairColor(c, hair), colour);
  }

  Customizationapplyer* applyer = nullptr;
};

// With no category count saved there is nothing to put on: temp stays empty and the models keep
// the look they were built with. That differs from a saved outfit of zeros, which would fill temp.
TEST_F(Applyer, BeforeTheShopWasEverOpenedModelZeroKeepsTheLayoutsLook) {
  layOut();
  EXPECT_EQ(modelsShown(), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(applyer->character);
  EXPECT_EQ(applyer->character_index, 0);
  EXPECT_TRUE(applyer->temp.empty());
  EXPECT_EQ(partsShown(0, kHats), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(mainTexture(item(0, kShirts, 0).Texture_Change_object[0]), item(0, kShirts, 0).texture[0]);
}

// The two outfits differ in every category, so wearing character 2's by mistake would show. Model
// 0 takes hat 1, shirt 2 and hair 1 in colour 2, its own saved values, and character_index falls
// back to 0 with it.
TEST_F(Applyer, AChosenCharacterThatIsNotOwnedRidesAsModelZeroInItsOutfit) {
  bought(0, 1, 2, 1, 2);
  bought(2, 2, 1, 2, 1);
  cc::Prefs::setInt(keys::ActivePlayer, 2);  // chosen, but never unlocked
  layOut();
  EXPECT_EQ(modelsShown(), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(applyer->character);
  EXPECT_EQ(applyer->character_index, 0);
  EXPECT_EQ(applyer->temp, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(partsShown(0, kHats), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(mainTexture(item(0, kHair, 1).Texturize_Material), item(0, kHair, 1).Colorize_Texture[2]);
}

// Both characters are owned and both have an outfit, so the choice rests on the active player
// alone. Character 0 has hat 1 saved, yet its model still shows hat 0, which proves that dressing
// is limited to the rider in use.
TEST_F(Applyer, AnOwnedChosenCharacterRidesAloneInItsSavedOutfit) {
  bought(0, 1, 1, 1, 1);
  bought(1, 2, 2, 2, 2);
  cc::Prefs::setInt(keys::IsCharacterPurchased(0), 1);
  cc::Prefs::setInt(keys::IsCharacterPurchased(1), 1);
  cc::Prefs::setInt(keys::ActivePlayer, 1);
  layOut();
  EXPECT_EQ(modelsShown(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(applyer->character);
  EXPECT_EQ(applyer->character_index, 1);
  EXPECT_EQ(partsShown(1, kHats), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(partsShown(1, kHair), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(mainTexture(item(1, kShirts, 2).Texture_Change_object[0]), item(1, kShirts, 2).texture[0]);
  EXPECT_EQ(mainTexture(item(1, kHair, 2).Texturize_Material), item(1, kHair, 2).Colorize_Texture[2]);
  EXPECT_EQ(partsShown(0, kHats), (std::vector<bool>{true, false, false, false})) << "character 0 is not dressed";
}

// The saved count can come from a bigger catalogue. Of the 40 asked for, the 3 that exist are
// used, so temp gets 3 entries, hat 3 is still put on, and the mismatch leaves a log line.
TEST_F(Applyer, ASavedCategoryCountBeyondTheCatalogueDressesWhatThereIs) {
  bought(0, 3, 0, 0, 0);
  cc::Prefs::setInt(keys::TotalCategories, 40);
  layOut();
  EXPECT_EQ(applyer->temp.size(), 3u);
  EXPECT_EQ(partsShown(0, kHats), (std::vector<bool>{false, false, false, true}));
  EXPECT_FALSE(log.lines().empty());
}

}  // namespace
