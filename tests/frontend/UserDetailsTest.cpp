/*
 * Checks the player's profile: the id, name, age, avatar, rank badge and level progress that
 * User_details shows, stores and reads back. Preferences are set first, then start() loads the
 * menu scene, where build() makes a new component and wires it to new widgets; shownIds(),
 * shownNames() and shownAvatars() each gather one value from the three places that display it, so
 * a place that falls out of step is caught. Since preferences outlast a load, calling start()
 * again acts as the next start of the game. Mode buttons finish by loading an empty level
 * selection scene.
 */
#include <algorithm>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "frontend/User_details.h"
#include "platform/core/Random.h"
#include "platform/store/Prefs.h"
#include "platform/store/Wallet.h"
#include "platform/ui/UiFactory.h"
#include "state/Keys.h"
#include "tests/frontend/Fixture.h"

namespace {

using cc::ui::Place;

std::shared_ptr<cc::Sprite> picture(const std::string& name) {
  return cc::Sprite::create(name, cc::Texture::create(name, 4, 4));
}

// The profile with two modes ("a" of 10 levels, "b" of 20), three avatars and three badges;
// the badge starts as the scene's own picture so "no change" can be seen.
class Profile : public fronttest::FrontendTest {
 protected:
  Profile() {
    engine->scenes().add(std::string(sceneNames::MainMenu), [this](cc::Engine& e) { build(e); });
    engine->scenes().add(std::string(sceneNames::LevelSelection), [](cc::Engine&) {});
  }

  // Runs at each load, so widgets always begin in the state given here: marks and tutorial hidden,
  // badge set to the scene's picture. Nothing a test did to an earlier scene's widgets carries
  // over.
  void build(cc::Engine& e) {
    cc::GameObject* canvas = cc::ui::canvas(e, "Canvas");
    p = canvas->addComponent<User_details>();
    p->links = fronttest::testLinks();
    p->Mode_total_levels = levels;
    p->Mode_File_names = files;
    auto label = [&](const char* name) { return cc::ui::text(e, name, canvas, Place::fill(), ""); };
    auto input = [&](const char* name) { return cc::ui::inputField(e, name, canvas, Place::fill()); };
    auto image = [&](const char* name) { return cc::ui::image(e, name, canvas, Place::fill()); };
    // The widgets follow the number of file names, not of level counts, so the test with unequal
    // lists gets two sets of widgets.
    for (std::size_t i = 0; i < files.size(); ++i) {
      p->Current.emplace_back(label("Current"));
      p->Profile_Toatl_Levels.emplace_back(label("Total"));
      p->Level_Slider_Values.emplace_back(cc::ui::slider(e, "Bar", canvas, Place::fill()));
    }
    for (const char* name : {"Fox", "Owl", "Cat"}) {
      p->Avatars.push_back(picture(name));
      cc::Image* button = image("Avatar");
      // The avatar buttons share one listener that receives no index, so the call alone does not
      // say which avatar was pressed.
      button->gameObject().addComponent<cc::Button>()->onClick.addPersistentListener(p.get(), "Avatar_Changer");
      // Must stay the first child of its button, because marks() looks it up by position.
      cc::ui::image(e, "Mark", &button->gameObject(), Place::fill())->gameObject().setActive(false);
      p->Avatar_Buttons.emplace_back(button);
    }
    // The order matters: the rank picks a picture by its place in the list, from the lowest to the
    // highest.
    for (const char* name : {"Bronze", "Silver", "Gold"}) p->Rank_License.push_back(picture(name));
    p->Licsense_Image = image("Badge");
    p->Licsense_Image->sprite = sceneBadge;
    p->Coins = label("Coins");
    p->Cash = label("Cash");
    p->Main_id = label("MainId");
    p->Profile_Id = input("ProfileId");
    p->License_Id = label("LicenseId");
    p->Main_Name = label("MainName");
    p->Profile_Name = input("ProfileName");
    p->License_Name = label("LicenseName");
    p->Profile_Age = input("ProfileAge");
    p->License_Age = label("LicenseAge");
    p->Main_Avatar = image("MainAvatar");
    p->Profile_Avatar = image("ProfileAvatar");
    p->License_Avatar = image("LicenseAvatar");
    p->Tutorial = cc::ui::element(e, "Tutorial", canvas, Place::fill());
    p->Tutorial->setActive(false);
  }

  void start() {
    engine->scenes().load(sceneNames::MainMenu);
    engine->runFrames(1);
  }

  std::vector<std::string> shownIds() const { return {p->Main_id->text, p->Profile_Id->text(), p->License_Id->text}; }
  std::vector<std::string> shownNames() const {
    return {p->Main_Name->text, p->Profile_Name->text(), p->License_Name->text};
  }
  std::vector<std::string> shownAvatars() const {
    return {p->Main_Avatar->sprite->name(), p->Profile_Avatar->sprite->name(), p->License_Avatar->sprite->name()};
  }
  // One entry per avatar in button order; true where the selection mark is visible.
  std::vector<bool> marks() const {
    std::vector<bool> out;
    for (const auto& b : p->Avatar_Buttons) out.push_back(b->transform().child(0).gameObject().activeSelf());
    return out;
  }

  // Copied into the component by build(), so a test that changes these lists sees the effect only
  // after another start().
  std::vector<int> levels{10, 20};
  std::vector<std::string> files{"a", "b"};
  std::shared_ptr<cc::Sprite> sceneBadge = picture("SceneBadge");
  cc::Ref<User_details> p;
};

// Three seeds give three draws to check against the same limits. The id also becomes part of the
// default name, so the stored name, the shown name and the id must all agree.
TEST_F(Profile, FreshInstallDrawsAnIdAndStoresTheDefaults) {
  cc::Wallet::setFunds(currency::coins, 500);
  cc::Wallet::setFunds(currency::cash, 5);
  const std::regex eightDigits("[0-9]{8}");
  for (std::uint64_t seed : {1u, 2u, 77u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The coins still read 500 in each pass, so wiping the preferences does not touch the wallet.
    cc::Prefs::deleteAll();  // a fresh install each time
    // Has to come before start(), which is when the id is drawn.
    cc::Random::seed(seed);
    start();
    const std::string id = p->playerId();
    ASSERT_TRUE(std::regex_match(id, eightDigits)) << id;
    // Within these limits an id has eight digits and never starts with a zero.
    EXPECT_GE(std::stoi(id), 11111111);
    EXPECT_LE(std::stoi(id), 99999998);
    EXPECT_EQ(shownIds(), std::vector<std::string>(3, id));
    EXPECT_EQ(shownNames(), std::vector<std::string>(3, "User" + id));
    EXPECT_EQ(p->Profile_Age->text(), "6");
    EXPECT_EQ(p->License_Age->text, "6");
    EXPECT_EQ(shownAvatars(), std::vector<std::string>(3, "Fox"));
    EXPECT_EQ(marks(), std::vector<bool>(3, false)) << "a new profile moves no selection mark";
    // The stored level counts from 0 and is shown from 1, so a missing key gives "1/10".
    EXPECT_EQ(p->Current[0]->text, "1/10");
    EXPECT_EQ(p->Profile_Toatl_Levels[1]->text, "1/20");
    EXPECT_FLOAT_EQ(p->Level_Slider_Values[1]->maxValue(), 20.0f);
    EXPECT_FLOAT_EQ(p->Level_Slider_Values[1]->value(), 1.0f);
    EXPECT_EQ(p->Coins->text, "500");
    EXPECT_EQ(p->Cash->text, "5");

    EXPECT_EQ(cc::Prefs::getString(keys::UserId), id);
    EXPECT_EQ(cc::Prefs::getString(keys::UserName), "User" + id);
    EXPECT_EQ(cc::Prefs::getString(keys::Age), "6");
    EXPECT_EQ(cc::Prefs::getString(keys::AvatarId), "Fox");
    // Only showing the tutorial through Tutori() writes this key; storing the defaults must not.
    EXPECT_FALSE(cc::Prefs::hasKey(keys::FirsttimeUser));
  }
}

// The starts in the first loop happen while FirsttimeUser is still missing, so that key alone must
// not make a start count as a fresh install, or the player would get a new id each time.
TEST_F(Profile, TheIdIsDrawnAtTheFirstStartAndKeptWhetherOrNotTheTutorialWasShown) {
  start();
  const std::string kept = p->playerId();
  EXPECT_EQ(cc::Prefs::getString(keys::UserName), "User" + kept);
  for (int i = 0; i < 3; ++i) {
    start();
    EXPECT_EQ(p->playerId(), kept) << "start " << i;
    EXPECT_EQ(cc::Prefs::getString(keys::UserId), kept);
    p->Name_updater("Rita");  // a name typed before the tutorial stays too
  }
  EXPECT_EQ(shownNames(), std::vector<std::string>(3, "Rita"));
  p->Tutori();
  EXPECT_TRUE(p->Tutorial->activeSelf());
  EXPECT_EQ(cc::Prefs::getInt(keys::FirsttimeUser), 1);
  for (int i = 0; i < 2; ++i) {
    start();
    EXPECT_EQ(p->playerId(), kept);
    EXPECT_EQ(shownNames(), std::vector<std::string>(3, "Rita"));
  }
  // The new scene hides the tutorial again, and the stored key keeps Tutori() from showing it a
  // second time.
  p->Tutori();  // once only
  EXPECT_FALSE(p->Tutorial->activeSelf());
}

// The sum takes each mode's level as shown, counted from 1. Up to 4 gives Bronze, 5 to 14 Silver
// and 15 to 19 Gold; from 20 on the badge is left alone, which is why the scene's own picture is
// seen. The cases sit on both sides of each limit.
TEST_F(Profile, RankBadgeFollowsTheSumOfTheModesLevels) {
  struct Case {
    int sum;  // of (current level + 1) over both modes
    const char* badge;
  };
  const Case cases[] = {{2, "Bronze"}, {4, "Bronze"}, {5, "Silver"},      {14, "Silver"},
                        {15, "Gold"},  {19, "Gold"},  {20, "SceneBadge"}, {31, "SceneBadge"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("sum " + std::to_string(c.sum));
    if (c.sum == 2) {
      cc::Prefs::deleteKey(keys::Current("a"));  // missing keys read 0
      cc::Prefs::deleteKey(keys::Current("b"));
    } else {
      // Mode b is stored as 1 and counts as 2, so mode a has to count as sum - 2 and is stored as
      // sum - 3. For 15 that is 12: (12 + 1) + (1 + 1) = 15.
      cc::Prefs::setInt(keys::Current("a"), c.sum - 3);
      cc::Prefs::setInt(keys::Current("b"), 1);
    }
    // The rebuilt scene resets the badge, so the Gold of an earlier case cannot pass for the
    // result of this one.
    start();
    EXPECT_EQ(p->Licsense_Image->sprite->name(), c.badge);
  }
}

TEST_F(Profile, ReturningPlayerSeesWhatIsStored) {
  cc::Prefs::setInt(keys::FirsttimeUser, 1);
  cc::Prefs::setString(keys::UserId, "12345678");
  cc::Prefs::setString(keys::UserName, "Rita");
  cc::Prefs::setString(keys::Age, "");
  cc::Prefs::setString(keys::AvatarId, "Cat");
  // Level 2 counted from 0, hence the "3/10" and the slider value 3 below.
  cc::Prefs::setInt(keys::Current("a"), 2);
  start();
  EXPECT_EQ(shownIds(), std::vector<std::string>(3, "12345678"));
  EXPECT_EQ(shownNames(), std::vector<std::string>(3, "Rita"));
  EXPECT_EQ(p->License_Age->text, "");
  EXPECT_EQ(shownAvatars(), std::vector<std::string>(3, "Cat"));
  EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(p->Current[0]->text, "3/10");
  EXPECT_EQ(p->Profile_Toatl_Levels[0]->text, "3/10");
  EXPECT_FLOAT_EQ(p->Level_Slider_Values[0]->maxValue(), 10.0f);
  EXPECT_FLOAT_EQ(p->Level_Slider_Values[0]->value(), 3.0f);
  EXPECT_EQ(p->Current[1]->text, "1/20") << "a mode without progress shows level 1";
  EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "running"), 2);
  EXPECT_EQ(cc::Prefs::getString(keys::UserId), "12345678");

  // An unknown name falls back to the first avatar, and here the mark moves to it, unlike on a
  // fresh install, where no mark is shown.
  cc::Prefs::setString(keys::AvatarId, "Dragon");  // names no picture
  start();
  EXPECT_EQ(shownAvatars(), std::vector<std::string>(3, "Fox"));
  EXPECT_EQ(marks(), (std::vector<bool>{true, false, false}));
}

// A press must do four things together: select the button, move the one mark, change the three
// pictures and store the picture's name. The name is stored, not the position, so reordering the
// avatars keeps a player's choice.
TEST_F(Profile, PressingAnAvatarMovesTheMarkAndStoresItsName) {
  cc::Prefs::setInt(keys::FirsttimeUser, 1);
  start();
  cc::Button* third = p->Avatar_Buttons[2]->gameObject().getComponent<cc::Button>();
  ASSERT_TRUE(third->press());
  EXPECT_EQ(events->currentSelectedGameObject(), &third->gameObject());
  EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(shownAvatars(), std::vector<std::string>(3, "Cat"));
  EXPECT_EQ(cc::Prefs::getString(keys::AvatarId), "Cat");

  // The second press shows that the old mark is cleared as the new one is set.
  p->Avatar_Buttons[1]->gameObject().getComponent<cc::Button>()->press();
  EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(cc::Prefs::getString(keys::AvatarId), "Owl");
}

// The choice is stored before the wait, so it is already in place when the next scene loads. The
// steps stop at 0.95 and 1.05 seconds, just before and just after the change.
TEST_F(Profile, AModeButtonStoresAtOnceAndOpensLevelSelectOneSecondLater) {
  start();
  p->Mode_button("Ramps");
  EXPECT_EQ(cc::Prefs::getString(keys::Modeselection), "Ramps");
  play(0.95f);
  EXPECT_EQ(engine->scenes().activeName(), sceneNames::MainMenu);
  play(0.1f);
  EXPECT_EQ(engine->scenes().activeName(), sceneNames::LevelSelection);
}

// The first press opens the scene at 1.0 second, before the second one's wait would end at 1.5. By
// then the second press has already replaced the stored mode, so the scene opens with
// "PizzaDelivery".
TEST_F(Profile, TheLastOfTwoQuickModePressesWins) {
  start();
  p->Mode_button("Ramps");
  play(0.5f);
  p->Mode_button("PizzaDelivery");
  play(0.6f);
  EXPECT_EQ(engine->scenes().activeName(), sceneNames::LevelSelection);
  EXPECT_EQ(cc::Prefs::getString(keys::Modeselection), "PizzaDelivery");
  play(1.0f);  // the second routine went with the menu scene
  EXPECT_EQ(engine->scenes().activeName(), sceneNames::LevelSelection);

  cc::Prefs::setString(keys::Modeselection, "Ramps");
  start();
  // Opens level selection after the same delay but stores nothing, so the mode written above must
  // still be there.
  p->SelectecMode();
  play(1.05f);
  EXPECT_EQ(engine->scenes().activeName(), sceneNames::LevelSelection);
  EXPECT_EQ(cc::Prefs::getString(keys::Modeselection), "Ramps");
}

// The preferences carry the mode list to other scenes: a file name per index, a level count per
// file name and the number of files. Writing them at each start lets a changed list replace the
// old one.
TEST_F(Profile, ModesAndLevelCountsAreWrittenOnEveryStart) {
  start();
  EXPECT_EQ(cc::Prefs::getString(keys::FileName(0)), "a");
  EXPECT_EQ(cc::Prefs::getString(keys::FileName(1)), "b");
  EXPECT_EQ(cc::Prefs::getInt(keys::TotalLevels("a")), 10);
  EXPECT_EQ(cc::Prefs::getInt(keys::TotalLevels("b")), 20);
  EXPECT_EQ(cc::Prefs::getInt(keys::TotalFiles), 2);

  levels = {15};
  files = {"simple"};
  // TotalFiles drops from 2 to 1, which marks how many of the indexed names belong to the current
  // list.
  start();
  EXPECT_EQ(cc::Prefs::getString(keys::FileName(0)), "simple");
  EXPECT_EQ(cc::Prefs::getInt(keys::TotalLevels("simple")), 15);
  EXPECT_EQ(cc::Prefs::getInt(keys::TotalFiles), 1);
}

// With three counts and two names, only the complete pairs are stored; the extra count is left out
// and the mismatch is logged.
TEST_F(Profile, MismatchedModeListsAreLoggedNotTrustedBlindly) {
  levels = {10, 20, 30};
  start();
  EXPECT_FALSE(cc::Prefs::hasKey(keys::FileName(2)));
  EXPECT_EQ(cc::Prefs::getInt(keys::TotalFiles), 2);
  EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const std::string& l) {
    return l.find("3 level counts but 2 file names") != std::string::npos;
  }));
}

// The age is kept as text and not checked to be a number, so "Zoë 2" is accepted for it as it is
// for the name.
TEST_F(Profile, NameAndAgeAreStoredAsTyped) {
  start();
  for (const char* typed : {"Zoë 2", ""}) {
    p->Name_updater(typed);
    p->Age_updater(typed);
    EXPECT_EQ(cc::Prefs::getString(keys::UserName), typed);
    EXPECT_EQ(cc::Prefs::getString(keys::Age), typed);
    EXPECT_EQ(shownNames(), std::vector<std::string>(3, typed));
    EXPECT_EQ(p->License_Age->text, typed);
  }
  // The editor wired as a scene would: the end of an edit stores the name.
  p->Profile_Name->onEndEdit.addPersistentListener(p.get(), "Name_updater");
  // Goes through the field as a player would; submit() ends the edit, which is what fires
  // onEndEdit and hands the text to Name_updater.
  p->Profile_Name->activate();
  p->Profile_Name->insertText("Max");
  p->Profile_Name->submit();
  EXPECT_EQ(cc::Prefs::getString(keys::UserName), "Max");
  EXPECT_EQ(p->License_Name->text, "Max");
}

// Both methods must lead to the sibling's page, with an id ending in "sibling", and not to the
// game's own page that the menu's "Rate" opens.
TEST_F(Profile, CrossPromotionOpensTheSiblingGamesPage) {
  start();
  p->promo();
  EXPECT_EQ(app.lastOpenedURL(), "https://store.test/apps/details?id=com.crustcourier.sibling");
  p->CrossPromo();
  EXPECT_EQ(app.lastOpenedURL(), "https://store.test/apps/details?id=com.crustcourier.sibling");
}

}  // namespace
