/*
 * Pins the exact text of the keys and shared names under which the game stores and looks up its
 * data, so that a changed spelling fails here before it orphans values already saved. Composite
 * keys are compared with literal strings, and fixed names are checked for duplicates and spelling.
 * Where behaviour matters as well as text, a test opens an in-memory store and installs it with a
 * Scope, after which the static Prefs calls work on that store.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/store/Prefs.h"
#include "platform/store/SaveStore.h"
#include "state/Keys.h"

namespace {

TEST(Keys, CompositeKeysJoinWordsAndPlainDecimals) {
  struct Case {
    std::string key;
    const char* expected;
  };
  // Two-digit numbers show that nothing is padded. The number comes last in most keys but first in
  // the owned-item and colour ones: character 2 with "Hats 1" gives "2Hats 1".
  const Case cases[] = {
      {keys::FileName(0), "File_Name0"},
      {keys::FileName(12), "File_Name12"},
      {keys::TotalLevels("simple"), "Total_levels_simple"},
      {keys::Current("parking"), "Currentparking"},
      {keys::IsCharacterPurchased(0), "IsCharacterPurchased0"},
      {keys::IsCharacterPurchased(10), "IsCharacterPurchased10"},
      {keys::ItemId(1, 3), "ItemId1 3"},
      {keys::ItemId(12, 0), "ItemId12 0"},
      {keys::HairColor(0, 4), "HairColor04"},
      {keys::HairColor(3, 10), "HairColor310"},
      {keys::itemName("Hats", 1), "Hats 1"},
      {keys::itemOwned(2, keys::itemName("Hats", 1)), "2Hats 1"},
      {keys::itemOwned(0, "Glasses 5"), "0Glasses 5"},
      {keys::itemOwned(11, keys::itemName("Eyes", 3)), "11Eyes 3"},
      {keys::CarPurchase(3), "CarPurchase3"},
      {keys::CarPurchase(12), "CarPurchase12"},
      {keys::colorR(3), "3color_r"},
      {keys::colorG(3), "3color_g"},
      {keys::colorB(10), "10color_b"},
      {keys::colorA(0), "0color_a"},
      {keys::Shader(4), "Shader4"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.key, c.expected);
}

// The saved format has no separator between character and item in "HairColor": these pairs
// share one key, so one colour. Changing that would lose every saved colour.
TEST(Keys, HairColorKeysCollideByDesign) {
  // 1 then 12 and 11 then 2 both write the digits 112, so the two pairs cannot be told apart.
  EXPECT_EQ(keys::HairColor(1, 12), keys::HairColor(11, 2));
  EXPECT_EQ(keys::HairColor(1, 12), "HairColor112");
  EXPECT_EQ(keys::HairColor(2, 22), keys::HairColor(22, 2));

  auto store = cc::SaveStore::openInMemory();
  cc::SaveStore::Scope scope(*store);
  // Written through one pair and read back through the other, which proves that they share one
  // stored value.
  cc::Prefs::setInt(keys::HairColor(11, 2), 5);
  EXPECT_EQ(cc::Prefs::getInt(keys::HairColor(1, 12)), 5);
  // "ItemId" keeps its space, so its keys do not collide.
  EXPECT_NE(keys::ItemId(1, 12), keys::ItemId(11, 2));
}

TEST(Keys, GameWideKeysAreDistinctAndReadTheirTypesDefaultOnAFreshInstall) {
  std::set<std::string_view> names;
  // insert().second is false when the name is already in the set, so a duplicate is reported by
  // name.
  for (const auto& key : keys::gameWide) EXPECT_TRUE(names.insert(key.name).second) << key.name;
  for (std::string_view spelled : {"FirstimeShop", "FirsttimeMenu", "FirsttimeUser", "FirstTimeCustomization",
                                   "Modeselection", "music", "volume", "coin", "FTINAPP", "Policy"}) {
    EXPECT_TRUE(names.contains(spelled)) << spelled;
  }

  auto store = cc::SaveStore::openInMemory();
  cc::SaveStore::Scope scope(*store);
  // Nothing has been written to this store, so each getter must fall back to the empty value of
  // its type.
  for (const auto& key : keys::gameWide) {
    switch (key.type) {
      case keys::Type::Int: EXPECT_EQ(cc::Prefs::getInt(key.name), 0) << key.name; break;
      case keys::Type::Float: EXPECT_EQ(cc::Prefs::getFloat(key.name), 0.f) << key.name; break;
      case keys::Type::String: EXPECT_EQ(cc::Prefs::getString(key.name), "") << key.name; break;
    }
  }
  EXPECT_EQ(cc::Prefs::getInt(keys::Policy, keys::PolicyNotAgreed), keys::PolicyNotAgreed);
}

TEST(Keys, SharedNames) {
  EXPECT_EQ(currency::coins, "coins");
  EXPECT_EQ(currency::cash, "cash");
  const std::set<std::string_view> scenes = {sceneNames::MainMenu, sceneNames::LevelSelection, sceneNames::Loading,
                                             sceneNames::MainScene, sceneNames::Customization};
  // Sets compare without regard to order, and two equal names would leave fewer than five entries
  // and fail.
  EXPECT_EQ(scenes,
            (std::set<std::string_view>{"MainMenu", "LevelSelection", "Loading", "MainScene", "Customization"}));
  EXPECT_EQ(modes::PizzaDelivery, "PizzaDelivery");
  EXPECT_EQ(modes::Ramps, "Ramps");
}

}  // namespace
