/*
 * Plays the real main menu headlessly, by taps, drags and typed text, and then checks what a
 * player would see and what the game stored. Each test starts with a scene load made by the
 * constructor, runs frames so the menu can settle, and finds objects by their path in the scene.
 * Results are read from the preference store, the wallet, the ad service and the texts and images
 * on screen, so a change has to reach both storage and display. Loading the menu again on the same
 * store stands in for a later launch. Volume and screen size are set through static calls, so
 * tests that change them put them back.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "frontend/MenuArt.h"
#include "frontend/User_details.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Carryover.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Prefs.h"
#include "platform/store/Wallet.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "progress/LevelManger.h"
#include "scenes/GameServices.h"
#include "scenes/Scenes.h"
#include "state/Keys.h"
#include "state/Settings.h"
#include "tests/frontend/Fixture.h"
#include "tests/platform/core/ScenePath.h"
#include "tests/platform/ui/Tap.h"
#include "tests/support/ShippedContent.h"

namespace {

// The real "MainMenu" scene, headless, on a fresh store with the shipped configuration.
class MenuScene : protected testsupport::Holding<scenes::InstalledContent>, public fronttest::FrontendTest {
 protected:
  // Bases are built in the order listed, so the installed content is held before the engine exists
  // and is let go after the engine has gone. The audio system and the scene registrations have to
  // be in place before a scene is asked for by name. No frames are run here; each test decides how
  // long to play first.
  MenuScene() {
    engine->addSystem<cc::AudioSystem>();
    scenes::registerAll(*engine);
    engine->scenes().load(sceneNames::MainMenu);
  }

  // Looks the object up afresh on each call. A path stays usable after a scene load has replaced
  // the objects, where a pointer kept from before the load would not.
  cc::GameObject* named(const std::string& path) { return cc::test::objectAt(*engine, path); }
  // Taps the object as a player would (see tests/platform/ui/Tap.h).
  void tap(const std::string& path) { cc::test::tap(*engine, *events, named(path), path); }
  // Drags a slider's handle to `fraction` of its track, as a finger would.
  void drag(const std::string& path, float fraction) {
    // A failed ASSERT returns from this helper alone, and the test that called it goes on to its
    // next line.
    cc::GameObject* slider = named(path);
    ASSERT_NE(slider, nullptr) << path;
    // Both rectangles are measured against the current screen size, so the drag works in the same
    // pixels as the pointer events at whatever size a test has set.
    const cc::Rect track = slider->getComponent<cc::RectTransform>()->screenRect(cc::Canvas::screenSize());
    const cc::Rect handle =
        named(path + "/Handle")->getComponent<cc::RectTransform>()->screenRect(cc::Canvas::screenSize());
    events->raycast({0.0f, 0.0f});
    // Pressing at the handle's centre makes the drag start on the handle itself, wherever the
    // slider's present value has put it.
    events->pointerDown(handle.center());
    engine->runFrames(1);
    // The target is measured along the track: with a track that starts at x = 400 and is 600 wide,
    // a fraction of 0.25 gives x = 550. The height stays that of the handle, so the movement is
    // purely sideways. A frame runs after each of the three steps, so press, move and release are
    // seen one after another.
    events->pointerMove({track.min.x + fraction * track.width(), handle.center().y});
    engine->runFrames(1);
    events->pointerUp({track.min.x + fraction * track.width(), handle.center().y});
    engine->runFrames(1);
  }
  std::string caption(const std::string& path) { return named(path + "/Text")->getComponent<cc::Text>()->text; }
};

// Four seconds are 240 frames, enough to pass the 3 s after which the banner is expected. Nothing
// is tapped, so whatever is stored here was written by the menu's own start.
TEST_F(MenuScene, AFreshInstallRunsAndWritesItsFirstRunDefaults) {
  play(4.0f);
  EXPECT_FLOAT_EQ(cc::Prefs::getFloat(keys::music), 1.0f);
  EXPECT_EQ(cc::Prefs::getInt(keys::volume), 1);
  const std::string id = cc::Prefs::getString(keys::UserId);
  // regex_match has to cover the whole string, so the id is exactly eight digits. A leading zero
  // is allowed, which is why the id is handled as text and not as a number.
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9]{8}"))) << id;
  EXPECT_EQ(cc::Prefs::getString(keys::UserName), "User" + id);
  EXPECT_EQ(cc::Prefs::getString(keys::Age), "6");
  EXPECT_FALSE(cc::Prefs::getString(keys::AvatarId).empty());
  EXPECT_EQ(cc::Prefs::getInt(keys::TotalFiles), 2);
  // The slot numbers matter as well as the names: slot 0 holds the simple progress file and slot 1
  // the parking one.
  EXPECT_EQ(cc::Prefs::getString(keys::FileName(0)), progressFiles::simple);
  EXPECT_EQ(cc::Prefs::getString(keys::FileName(1)), progressFiles::parking);
  EXPECT_GT(cc::Prefs::getInt(keys::TotalLevels(progressFiles::simple)), 0);

  EXPECT_TRUE(named("PrivacyCanvas/PrivacyPolicy")->activeSelf());
  EXPECT_TRUE(named("MenuCanvas/Tutorial")->activeSelf());
  EXPECT_TRUE(named("MenuCanvas/MenuPanel")->activeSelf());
  EXPECT_TRUE(ads.isInitialized());
  EXPECT_TRUE(ads.banner().shown) << "the banners are up after 3 s";
  EXPECT_EQ(app.sleepTimeout(), cc::SleepTimeout::NeverSleep);
  EXPECT_EQ(named("MenuCanvas/Header/Name")->getComponent<cc::Text>()->text, "User" + id);
}

// Walks one new player from the first screen to level select. The order of taps follows what lies
// on top: the policy and the tutorial are both open on a fresh install and have to be closed
// before the menu's buttons are used.
TEST_F(MenuScene, APlayerAgreesClaimsAPrizeAndReachesLevelSelect) {
  play(0.5f);
  tap("PrivacyCanvas/PrivacyPolicy/Box/Agree");
  EXPECT_EQ(cc::Prefs::getInt(keys::Policy), keys::PolicyAgreed);
  EXPECT_FALSE(named("PrivacyCanvas/PrivacyPolicy")->activeSelf());
  tap("MenuCanvas/Tutorial/Box/Go");
  EXPECT_EQ(cc::Prefs::getInt(keys::FirsttimeMenu), 1);

  // The balance is read before the claim, so the check is on the 500 added and does not depend on
  // what a fresh wallet holds.
  const int coins = cc::Wallet::getFunds(currency::coins);
  tap("MenuCanvas/MenuPanel/DailyPrize");
  tap("MenuCanvas/CalendarPanel/Box/Claim");
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), coins + 500);
  // The character number leads the key, so the three rounds look for "0Glasses 5", "1Glasses 5"
  // and "2Glasses 5".
  for (int character = 0; character < 3; ++character)  // every character of the shipped wardrobe
    EXPECT_EQ(cc::Prefs::getInt(keys::itemOwned(character, keys::itemName("Glasses", 5))), 1) << character;
  EXPECT_EQ(named("MenuCanvas/CalendarPanel/PrizePanel/Box/Message")->getComponent<cc::Text>()->text,
            "You got 500 Coins & Glasses!");
  // The prize panel is a child of the calendar panel, so it is closed first and the calendar after
  // it.
  tap("MenuCanvas/CalendarPanel/PrizePanel/Box/OK");
  tap("MenuCanvas/CalendarPanel/Box/Close");

  tap("MenuCanvas/MenuPanel/FreeCash");
  // The rewarded ad takes the full screen until its Close is tapped; the menu can be used again
  // once the ad service reports None.
  EXPECT_EQ(ads.fullScreen(), cc::AdService::FullScreen::RewardedVideo);
  tap("HouseAds/Rewarded/Close");
  EXPECT_EQ(ads.fullScreen(), cc::AdService::FullScreen::None);

  tap("MenuCanvas/MenuPanel/Play");
  EXPECT_TRUE(named("MenuCanvas/ShopPanel")->activeSelf());
  // The garage: its first-visit tutorial, then the starter vehicle is chosen for the ride.
  tap("MenuCanvas/ShopPanel/Showroom/Tutorial/Box/GotIt");
  // The garage opens on the starter, the vehicle ridden.
  tap("MenuCanvas/ShopPanel/Showroom/InappPanel/InnerInap/Select");
  tap("MenuCanvas/ShopPanel/ModePanel/Ramps");
  EXPECT_EQ(cc::Prefs::getString(keys::Modeselection), modes::Ramps);
  // 1.1 s is 66 frames, which leaves time for the scene change after the mode has been chosen. The
  // stored mode is checked before this, so it must be written by the tap itself.
  play(1.1f);
  EXPECT_EQ(engine->scenes().activeName(), sceneNames::LevelSelection);
  EXPECT_FALSE(ads.banner().shown) << "the menu's banner went with the menu";
}

// The agreement and the first-visit flag are stored first and the menu is then loaded again, so it
// opens without the two panels that would otherwise cover the profile button.
TEST_F(MenuScene, ProfileEditsAreStoredAndShownEverywhere) {
  cc::Prefs::setInt(keys::Policy, keys::PolicyAgreed);
  cc::Prefs::setInt(keys::FirsttimeMenu, 1);
  engine->scenes().load(sceneNames::MainMenu);
  play(0.2f);
  tap("MenuCanvas/Header/ProfileButton");
  EXPECT_TRUE(named("MenuCanvas/ProfilePanel")->activeSelf());
  EXPECT_TRUE(named("MenuCanvas/ProfilePanel/ProfileTutorial")->activeSelf());
  EXPECT_EQ(cc::Prefs::getInt(keys::FirsttimeUser), 1);
  tap("MenuCanvas/ProfilePanel/ProfileTutorial/Box/OK");

  tap("MenuCanvas/ProfilePanel/Box/Editor/NameInput");
  // One Backspace is sent for each stored character: "User" and eight digits make 12. The length
  // is read again in every round, so the count comes out right only while typing leaves the stored
  // name alone; the new name is looked for after Enter.
  for (std::size_t i = 0; i < cc::Prefs::getString(keys::UserName).size(); ++i) events->keyDown(cc::UiKey::Backspace);
  events->textInput("Rita");
  events->keyDown(cc::UiKey::Enter);
  engine->runFrames(1);
  EXPECT_EQ(cc::Prefs::getString(keys::UserName), "Rita");
  EXPECT_EQ(named("MenuCanvas/ProfilePanel/Box/License/Name")->getComponent<cc::Text>()->text, "Rita");

  tap("MenuCanvas/ProfilePanel/Box/Editor/AvatarButton2");
  EXPECT_EQ(cc::Prefs::getString(keys::AvatarId), "Avatar Olive");
  EXPECT_TRUE(named("MenuCanvas/ProfilePanel/Box/Editor/AvatarButton2/Mark")->activeSelf());

  // A later launch keeps it all.
  const std::string id = cc::Prefs::getString(keys::UserId);
  // Only the scene is rebuilt here; the store is the same one. What the header shows afterwards
  // must therefore have been read back from the store.
  engine->scenes().load(sceneNames::MainMenu);
  play(0.2f);
  EXPECT_EQ(cc::Prefs::getString(keys::UserId), id);
  EXPECT_EQ(named("MenuCanvas/Header/Name")->getComponent<cc::Text>()->text, "Rita");
  EXPECT_EQ(named("MenuCanvas/Header/ProfileButton")->getComponent<cc::Image>()->sprite->name(), "Avatar Olive");
  EXPECT_FALSE(named("PrivacyCanvas/PrivacyPolicy")->activeSelf());
}

TEST_F(MenuScene, TheRiddenVehicleSurvivesMenuLoadsWhileItIsOwned) {
  cc::Prefs::setInt(keys::Policy, keys::PolicyAgreed);
  cc::Prefs::setInt(keys::FirsttimeMenu, 1);
  engine->scenes().load(sceneNames::MainMenu);
  play(0.2f);
  tap("MenuCanvas/MenuPanel/Play");
  // Asks whether the title is really visible, parents included, and not just whether its own flag
  // is set.
  EXPECT_FALSE(named("MenuCanvas/ShopPanel/Title")->activeInHierarchy()) << "no menu title over the stage";
  tap("MenuCanvas/ShopPanel/Showroom/Tutorial/Box/GotIt");
  // The Scooter (vehicle 0) bought and chosen, then back to the menu through another screen.
  cc::Wallet::setFunds(currency::coins, 5000);
  // Three frames. The purchase needs a balance that covers the price, and the wallet was changed
  // from outside the garage's own buttons.
  play(0.05f);  // the garage shows the new balance
  tap("MenuCanvas/ShopPanel/Showroom/InappPanel/InnerInap/Thumbnails/Viewport/Content/Thumbnail 0");
  tap("MenuCanvas/ShopPanel/Showroom/InappPanel/InnerInap/Buy");
  tap("MenuCanvas/ShopPanel/Showroom/ConfirmPanel/Box/Later");
  tap("MenuCanvas/ShopPanel/Showroom/InappPanel/InnerInap/Select");
  EXPECT_EQ(cc::Prefs::getInt(keys::CurrentVehicleIndex), 0);
  // Going through another scene makes the following menu load a real rebuild, in which a start-up
  // default could overwrite the choice.
  engine->scenes().load(sceneNames::Customization);
  play(0.2f);
  engine->scenes().load(sceneNames::MainMenu);
  play(0.2f);
  EXPECT_EQ(cc::Prefs::getInt(keys::CurrentVehicleIndex), 0) << "the menu load keeps the owned choice";
}

// The textures the scene's renderers draw with, and its meshes.
std::set<const cc::Texture*> texturesDrawn(cc::Engine& e) {
  // Plain pointers are collected, so textures are compared by identity and an equal picture
  // painted anew counts as a different one. The set owns nothing and keeps no texture alive. Empty
  // material slots and materials without a texture are passed over, and a texture shared by
  // several renderers appears once.
  std::set<const cc::Texture*> out;
  for (cc::MeshRenderer* r : e.findObjectsOfType<cc::MeshRenderer>(true))
    for (const auto& m : r->sharedMaterials())
      if (m && m->mainTexture()) out.insert(m->mainTexture().get());
  return out;
}

// The shop opens on what the menu made for it: the outfit pictures and stage shapes it would
// otherwise make in the frame it opens, and which the window has uploaded meanwhile. They come
// back to the menu with the player, and level select, on the way into play, lets them go.
TEST_F(MenuScene, TheShopOpensOnWhatTheMenuMadeAndPlayHoldsNoneOfIt) {
  auto* carry = engine->addSystem<cc::Carryover>();
  cc::Prefs::setInt(keys::Policy, keys::PolicyAgreed);
  cc::Prefs::setInt(keys::FirsttimeMenu, 1);
  play(0.2f);
  // Two kinds of record are taken while the menu still holds its assets. The plain pointers answer
  // whether the shop draws the very same objects; the weak pointers tell later whether the
  // textures have been freed. A shared pointer here would itself keep them alive and make the last
  // check fail.
  std::set<const cc::Texture*> kept;
  std::set<const cc::Mesh*> keptMeshes;
  std::vector<std::weak_ptr<cc::Texture>> held;
  for (const cc::Carryover::Assets* a : carry->assets()) {
    for (const auto& t : a->textures) {
      kept.insert(t.get());
      held.push_back(t);
    }
    for (const auto& m : a->meshes) keptMeshes.insert(m.get());
  }
  // With nothing kept, the loop over `held` at the end would pass without checking anything.
  ASSERT_FALSE(kept.empty()) << "the menu keeps nothing for the shop";

  tap("MenuCanvas/MenuPanel/Customization");
  play(0.1f);
  ASSERT_EQ(engine->scenes().activeName(), sceneNames::Customization);
  // Every rider's cloth and colour, and the stage's floor, is what the menu made.
  int fromMenu = 0;
  for (const cc::Texture* t : texturesDrawn(*engine)) {
    // Outfit textures are told apart by parts of their names, so renaming them where they are made
    // has to be matched here. Other textures may be made by the shop itself and are skipped.
    const bool outfit = t->name().find(" torso") != std::string::npos ||
                        t->name().find(" colour ") != std::string::npos;
    if (!outfit) continue;
    EXPECT_TRUE(kept.count(t)) << t->name() << " was painted again";
    fromMenu += static_cast<int>(kept.count(t));
  }
  // count() on a set gives 0 or 1, so this is the number of outfit textures taken over from the
  // menu. It must be above zero, or the loop could have passed by meeting no outfit at all.
  EXPECT_GT(fromMenu, 0);
  auto* floor = named("Stage/Floor");
  ASSERT_NE(floor, nullptr);
  EXPECT_TRUE(keptMeshes.count(floor->getComponent<cc::MeshRenderer>()->mesh.get()));

  tap("ShopCanvas/Character_Panel/Home");
  play(0.1f);
  ASSERT_EQ(engine->scenes().activeName(), sceneNames::MainMenu);
  // One kept texture among those drawn is enough here, since the menu also draws textures that
  // were never handed to the shop.
  const std::set<const cc::Texture*> corner = texturesDrawn(*engine);
  EXPECT_TRUE(std::any_of(corner.begin(), corner.end(), [&](const cc::Texture* t) { return kept.count(t) != 0; }))
      << "the rider corner painted its outfits again";

  engine->scenes().load(sceneNames::LevelSelection);
  play(0.1f);
  // An empty list shows that the carryover let go; the expired weak pointers show that nobody
  // else, such as a material, still owns a texture. From here on the plain pointers in `kept` may
  // dangle and must not be followed.
  EXPECT_TRUE(carry->assets().empty());
  for (const auto& t : held) EXPECT_TRUE(t.expired()) << "a picture made for the shop outlives the menu";
}

TEST_F(MenuScene, TheProfileIdIsMadeOnceAndKeptBeforeTheProfileIsOpened) {
  play(0.2f);
  const std::string id = cc::Prefs::getString(keys::UserId);
  ASSERT_FALSE(id.empty());
  for (int launch = 0; launch < 3; ++launch) {
    engine->scenes().load(sceneNames::MainMenu);
    play(0.2f);
    EXPECT_EQ(cc::Prefs::getString(keys::UserId), id) << "launch " << launch;
    EXPECT_EQ(cc::Prefs::getString(keys::UserName), "User" + id);
    EXPECT_EQ(named("MenuCanvas/Header/Name")->getComponent<cc::Text>()->text, "User" + id);
  }
  // Opening the profile sets this flag to 1, so 0 shows that the id and name came from the menu's
  // start and not from the panel.
  EXPECT_EQ(cc::Prefs::getInt(keys::FirsttimeUser), 0) << "the profile was never opened";
}

TEST_F(MenuScene, TheHeaderBalancesFollowTheWallet) {
  play(0.5f);
  tap("PrivacyCanvas/PrivacyPolicy/Box/Agree");
  tap("MenuCanvas/Tutorial/Box/Go");
  // The wallet is read when this is called, not when it is defined, so the same check serves after
  // each change of balance.
  const auto headerShowsWallet = [&] {
    EXPECT_EQ(named("MenuCanvas/Header/Coins")->getComponent<cc::Text>()->text,
              std::to_string(cc::Wallet::getFunds(currency::coins)));
    EXPECT_EQ(named("MenuCanvas/Header/Cash")->getComponent<cc::Text>()->text,
              std::to_string(cc::Wallet::getFunds(currency::cash)));
  };
  const int coins = cc::Wallet::getFunds(currency::coins);
  tap("MenuCanvas/MenuPanel/DailyPrize");
  tap("MenuCanvas/CalendarPanel/Box/Claim");
  tap("MenuCanvas/CalendarPanel/PrizePanel/Box/OK");
  tap("MenuCanvas/CalendarPanel/Box/Close");
  headerShowsWallet();
  tap("MenuCanvas/MenuPanel/FreeCoins");
  tap("HouseAds/Rewarded/Close");
  tap("MenuCanvas/MenuPanel/FreeCash");
  tap("HouseAds/Rewarded/Close");
  // 500 of these are the first day's prize; the other 1000 come from the rewards watched after it.
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), coins + 1500);
  headerShowsWallet();
}

TEST_F(MenuScene, TheHeaderAndBadgeShowTheHighestUnlockedLevelOfEachMode) {
  play(0.2f);
  // The mode's name is part of the object's name: "Delivery" reads
  // "MenuCanvas/Header/DeliveryProgress".
  const auto progress = [&](const char* mode) {
    return named(std::string("MenuCanvas/Header/") + mode + "Progress")->getComponent<cc::Text>()->text;
  };
  const auto badge = [&] {
    return named("MenuCanvas/ProfilePanel/Box/License/Rank")->getComponent<cc::Image>()->sprite;
  };
  EXPECT_EQ(progress("Delivery"), "1/15");
  EXPECT_EQ(badge(), frontend::rankBadges()[0]);

  // Four delivery levels won through the level-select screen, as the play screen reports them.
  cc::Prefs::setString(keys::Modeselection, modes::PizzaDelivery);
  // Each round names the level being won, opens level select and reports the win to it. Six frames
  // run before the report, so the new scene's manager is in place, and six after it.
  for (int level = 1; level <= 4; ++level) {
    cc::Prefs::setInt(keys::Complete, level);
    engine->scenes().load(sceneNames::LevelSelection);
    play(0.1f);
    ASSERT_TRUE(LevelManger::ins);
    LevelManger::ins->LevelCompleted(3);
    play(0.1f);
  }
  // After four wins the stored number is 4, while the header shows the level now open, the fifth.
  EXPECT_EQ(cc::Prefs::getInt(keys::Current(progressFiles::simple)), 4);
  engine->scenes().load(sceneNames::MainMenu);
  play(0.2f);
  EXPECT_EQ(progress("Delivery"), "5/15");
  EXPECT_EQ(progress("Ramps"), "1/5");
  EXPECT_EQ(badge(), frontend::rankBadges()[1]) << "5 + 1 levels reached";
}

// The settings panel's controls store what they show, and a new visit shows what is stored.
TEST_F(MenuScene, SettingsChangedOnThePanelAreStoredAndShownOnTheNextVisit) {
  play(0.5f);
  tap("PrivacyCanvas/PrivacyPolicy/Box/Agree");
  tap("MenuCanvas/Tutorial/Box/Go");
  tap("MenuCanvas/MenuPanel/Settings");
  constexpr const char* box = "MenuCanvas/SettingPanel/Box/";
  const auto at = [&](const char* name) { return std::string(box) + name; };
  EXPECT_EQ(caption(at("LeftHanded")), "Left-handed: Off");
  EXPECT_EQ(caption(at("Quality")), "3D quality: Auto");
  EXPECT_EQ(caption(at("MoreTime")), "More time: Off");
  EXPECT_FLOAT_EQ(named(at("SteeringSlider"))->getComponent<cc::Slider>()->value(), 1.0f) << "a fresh install";

  tap(at("LeftHanded"));
  // The quality steps on with each tap: two taps lead from Auto to High, and the third, made on
  // the next visit, returns to Auto.
  tap(at("Quality"));
  tap(at("Quality"));
  tap(at("MoreTime"));
  // drag() takes a fraction of the track, not a slider value: 1.0 takes the steering to its
  // maximum and 0.0 the camera to its minimum. Those two ends are compared exactly, while the
  // quarter position is allowed 0.02 either way.
  drag(at("EffectsSlider"), 0.25f);
  drag(at("SteeringSlider"), 1.0f);
  drag(at("CameraSlider"), 0.0f);

  EXPECT_TRUE(settings::leftHanded());
  EXPECT_EQ(settings::quality(), settings::Quality::High);
  EXPECT_TRUE(settings::moreTime());
  EXPECT_NEAR(settings::effectsVolume(), 0.25f, 0.02f);
  EXPECT_NEAR(cc::AudioListener::effectsVolume(), 0.25f, 0.02f) << "heard at once";
  EXPECT_FLOAT_EQ(settings::steering(), settings::kSteeringMax);
  EXPECT_FLOAT_EQ(settings::cameraDistance(), settings::kCameraMin);
  EXPECT_EQ(caption(at("LeftHanded")), "Left-handed: On");
  EXPECT_EQ(caption(at("Quality")), "3D quality: High");
  EXPECT_EQ(caption(at("MoreTime")), "More time: On");
  EXPECT_FLOAT_EQ(cc::Prefs::getFloat(keys::music), 1.0f) << "the music is the music slider's alone";

  // Moves the live volume away from the stored 0.25, so that finding 0.25 after the load proves
  // the menu applied the setting.
  cc::AudioListener::setEffectsVolume(1.0f);
  engine->scenes().load(sceneNames::MainMenu);
  play(0.2f);
  EXPECT_NEAR(cc::AudioListener::effectsVolume(), 0.25f, 0.02f) << "applied when the menu opens";
  tap("MenuCanvas/MenuPanel/Settings");
  EXPECT_NEAR(named(at("EffectsSlider"))->getComponent<cc::Slider>()->value(), 0.25f, 0.02f);
  EXPECT_FLOAT_EQ(named(at("CameraSlider"))->getComponent<cc::Slider>()->value(), settings::kCameraMin);
  EXPECT_EQ(caption(at("Quality")), "3D quality: High");
  tap(at("Quality"));
  EXPECT_EQ(settings::quality(), settings::Quality::Auto) << "the quality steps round";
  // The fixture resets the listener's main volume but not its effects volume, so this test puts it
  // back for those that follow.
  cc::AudioListener::setEffectsVolume(1.0f);
}

// The house rectangle that keeps the settings company stands beside them, never over a control
// or a caption.
TEST_F(MenuScene, TheSettingsAdLeavesEveryControlAndCaptionInSight) {
  play(0.5f);
  tap("PrivacyCanvas/PrivacyPolicy/Box/Agree");
  tap("MenuCanvas/Tutorial/Box/Go");
  // Both sizes are 16:9, so the shape stays the same and only the scale changes. The size is set
  // before the panel opens, and the panel is closed at the end of each round so that the next one
  // opens it anew.
  for (const glm::vec2 size : {glm::vec2(1280, 720), glm::vec2(1920, 1080)}) {
    SCOPED_TRACE(size.x);
    cc::Canvas::setScreenSize(size);
    tap("MenuCanvas/MenuPanel/Settings");
    play(0.2f);
    cc::GameObject* ad = named("HouseAds/MRec");
    ASSERT_NE(ad, nullptr);
    ASSERT_TRUE(ad->activeInHierarchy());
    const cc::Rect adRect = ad->getComponent<cc::RectTransform>()->screenRect(size);
    cc::Transform& box = named("MenuCanvas/SettingPanel/Box")->transform();
    for (cc::Transform* part : box.children()) {
      // The element named SettingsAd and any hidden part are left out; every other direct child of
      // the box must have no area in common with the ad.
      if (part->gameObject().name() == "SettingsAd" || !part->gameObject().activeInHierarchy()) continue;
      const cc::Rect r = part->gameObject().getComponent<cc::RectTransform>()->screenRect(size);
      EXPECT_TRUE(r.intersect(adRect).empty()) << part->gameObject().name();
    }
    tap("MenuCanvas/SettingPanel/Box/Close");
  }
  // The screen size is set for the whole canvas class, so it is put back for the tests that come
  // after.
  cc::Canvas::setScreenSize({1920, 1080});
}

}  // namespace
