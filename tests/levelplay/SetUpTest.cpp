// The level start: which level and vehicle are played, what the task panel and the pedals show,
// the sound, and the ramp course's start.
#include <gtest/gtest.h>

#include <set>

#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "tests/levelplay/PlayFixture.h"

namespace playtest {
namespace {

TEST(SetUp, LevelIndexComesFromTheSavedLevelAndMode) {
  struct Case {
    const char* mode;
    int saved;
    bool testing;
    int index, vehicle;
    const char* label;
  };
  const Case cases[] = {
      // The label names the level as chosen in its mode, not its place in the list of all levels.
      {"PizzaDelivery", 1, false, 0, 5, "1"},
      {"PizzaDelivery", 3, false, 2, 5, "3"},
      {"Ramps", 1, false, 15, 5, "1"},
      // The testing override plays level 2 on vehicle 3; the label keeps the saved level.
      {"PizzaDelivery", 1, true, 2, 3, "1"},
      {"Ramps", 1, true, 2, 3, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " level " + std::to_string(c.saved) + (c.testing ? " testing" : ""));
    PlayScene s;
    s.choose(c.mode, c.saved, 5);
    s.build({{}, {}, {}}, [&](GameManager& g) {
      g.istesting = c.testing;
      g.LevelTestindNo = 2;
      g.PlayerTestingNo = 3;
    });
    s.frames(1);
    EXPECT_EQ(s.gm->Level_Index, c.index);
    EXPECT_EQ(s.gm->Vehicle_index, c.vehicle);
    EXPECT_EQ(s.text(s.gm->levelno), c.label);
    ASSERT_TRUE(s.gm->InsLevel);
    EXPECT_TRUE(s.gm->InsLevel->activeInHierarchy());
    EXPECT_TRUE(s.vehicle()->activeSelf());
  }
}

// A new profile that went straight to a level, never through the garage, has no vehicle choice
// saved: it rides the starting bike it owns, not the first bike of the list, which it does not.
TEST(SetUp, WithNoVehicleChosenYetTheStartingBikeIsRidden) {
  PlayScene s;
  s.choose("PizzaDelivery", 1);
  cc::Prefs::deleteKey(keys::CurrentVehicleIndex);
  s.build();
  s.frames(1);
  EXPECT_EQ(s.gm->Vehicle_index, keys::StarterVehicle);
  EXPECT_TRUE(s.vehicle()->activeSelf());
}

TEST(SetUp, ASavedLevelOutsideTheListPlaysTheModesFirstLevel) {
  struct Case {
    const char* mode;
    int saved;
    int index;
  };
  for (const Case& c : {Case{"PizzaDelivery", 0, 0}, Case{"PizzaDelivery", 40, 0}, Case{"Ramps", 9, 15}}) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.saved));
    PlayScene s;
    s.choose(c.mode, c.saved, 99);
    cc::Log::Capture log;
    s.build();
    s.frames(1);
    EXPECT_EQ(s.gm->Level_Index, c.index);
    EXPECT_EQ(s.gm->Vehicle_index, 0);
    EXPECT_TRUE(s.gm->InsLevel);
  }
}

TEST(SetUp, TheRiderInUseIsTheShownCharacterElseTheSavedOne) {
  struct Case {
    int saved;
    bool shown;
    const char* expected;
  };
  for (const Case& c : {Case{0, true, "Rider"}, Case{1, false, "Second rider"}, Case{7, false, "Rider"}}) {
    SCOPED_TRACE(c.saved);
    PlayScene s;
    s.choose("PizzaDelivery", 1);
    cc::Prefs::setInt(keys::ActivePlayer, c.saved);
    cc::Log::Capture log;
    s.build({{}}, [&](GameManager& g) {
      s.engine.create("Second rider", g.Player.get())->setActive(false);
      if (!c.shown) g.Player->transform().child(0).gameObject().setActive(false);
    });
    s.frames(1);
    ASSERT_TRUE(s.gm->ActivePlayer);
    EXPECT_EQ(s.gm->ActivePlayer->name(), c.expected);
  }
}

TEST(SetUp, VehicleFourKeepsTheBikePedalsAndFiveTakesTheCarPedals) {
  for (int v : {4, 5}) {
    SCOPED_TRACE(v);
    PlayScene s;
    s.choose("PizzaDelivery", 1, v);
    s.build();
    s.frames(1);
    const bool car = v == 5;
    EXPECT_EQ(s.gm->race_fo_car->activeSelf(), car);
    EXPECT_EQ(s.gm->brake_for_car->activeSelf(), car);
    EXPECT_EQ(s.gm->race_for_bike->activeSelf(), !car);
    EXPECT_EQ(s.gm->brake_for_bike->activeSelf(), !car);
  }
}

// The card shows the age the player typed; a new profile's stand-in "6" and what the age field
// lets through but is no age read as not set.
TEST(SetUp, TheTaskPanelsAgeIsTheTypedAgeOrNotSet) {
  const struct {
    const char* stored;
    const char* shown;
  } cases[] = {{"9", "Age: 9"},        {"34", "Age: 34"},       {"007", "Age: 7"},
               {"6", "Age: not set"},  {"", "Age: not set"},    {"0", "Age: not set"},
               {"-4", "Age: not set"}, {"999", "Age: not set"}, {"12a", "Age: not set"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    PlayScene s;
    s.choose("PizzaDelivery", 1);
    cc::Prefs::setString(keys::Age, c.stored);
    s.build();
    s.frames(1);
    EXPECT_EQ(s.text(s.gm->Age), c.shown);
  }
}

TEST(SetUp, TheTaskPanelShowsThePlayerCardAndALineOfTheRightList) {
  for (const char* avatar : {"Avatar2", "nobody"}) {
    SCOPED_TRACE(avatar);
    PlayScene s;
    s.choose("PizzaDelivery", 1);
    cc::Prefs::setString(keys::UserName, "Mia");
    cc::Prefs::setString(keys::UserId, "12345678");
    cc::Prefs::setString(keys::Age, "9");
    cc::Prefs::setString(keys::AvatarId, avatar);
    cc::Wallet::setFunds(currency::coins, 740);
    s.build();
    s.frames(1);
    EXPECT_EQ(s.text(s.gm->ObjectiveHiText), "Hi Mia Today's Tasks are!");
    EXPECT_EQ(s.text(s.gm->Id), "Id: 12345678");
    EXPECT_EQ(s.text(s.gm->Name), "Name: Mia");
    EXPECT_EQ(s.text(s.gm->Age), "Age: 9");
    EXPECT_EQ(s.gm->Dp->sprite, s.gm->D_pees[std::string(avatar) == "Avatar2" ? 1 : 0]);
    EXPECT_EQ(s.text(s.gm->failTotal_Scpre), "740");
    EXPECT_TRUE(s.gm->StartPanel->activeSelf());
    EXPECT_FALSE(s.gm->Message_Panel->activeSelf());
    EXPECT_EQ(s.text(s.gm->Message), "to the shop");
    const auto& lines = s.gm->WithoutServerInstruction;
    EXPECT_NE(std::find(lines.begin(), lines.end(), s.text(s.gm->StartMessage)), lines.end());
  }
}

TEST(SetUp, TheTaskLineIsDrawnFromTheWholeList) {
  std::set<std::string> seen;
  for (int i = 0; i < 40 && seen.size() < 3; ++i) {
    PlayScene s;
    s.choose("PizzaDelivery", 1);
    s.build();
    s.frames(1);
    seen.insert(s.text(s.gm->StartMessage));
  }
  EXPECT_EQ(seen, (std::set<std::string>{"deliver A", "deliver B", "deliver C"}));
}

TEST(SetUp, SoundFollowsTheSwitchWhateverTheMusicLevel) {
  struct Case {
    int volume;
    float music;
    float listener;
  };
  for (const Case& c : {Case{0, 0.8f, 0.0f}, Case{1, 0.8f, 1.0f}, Case{1, 0.25f, 1.0f}}) {
    SCOPED_TRACE(std::to_string(c.volume) + " / " + std::to_string(c.music));
    PlayScene s;
    s.choose("PizzaDelivery", 1);
    cc::Prefs::setInt(keys::volume, c.volume);
    cc::Prefs::setFloat(keys::music, c.music);
    cc::AudioListener::setVolume(0.5f);
    s.build();
    s.frames(1);
    EXPECT_FLOAT_EQ(cc::AudioListener::volume(), c.listener);
    EXPECT_FLOAT_EQ(s.gm->GamplaySource->volume(), c.music);
  }
}

TEST(SetUp, ADeliveryLevelStartsOnFootWithTheClockStopped) {
  for (bool serve : {false, true}) {
    SCOPED_TRACE(serve ? "serving" : "no serving");
    PlayScene s;
    s.choose("PizzaDelivery", 1);
    s.build({{1, serve, 80}});
    s.frames(2);
    EXPECT_FALSE(s.gm->istimeActivate);
    EXPECT_FLOAT_EQ(s.gm->time, 80.0f);
    EXPECT_EQ(GameManagerTestAccess::isserved(*s.gm), !serve);
    EXPECT_EQ(s.gm->Timer_Panel->activeSelf(), !serve);
    EXPECT_EQ(s.riderControl->target.get(), s.gm->Lv_Pizza_point.get());
    EXPECT_EQ(s.gm->ActivePlayer.get(), s.rider);
    // Vehicle and rider on their start poses; the vehicle waits with its zones hidden.
    EXPECT_NEAR(glm::length(s.vehicle()->transform().position() - s.gm->Lv_StartPoint->transform().position()), 0.0f,
                1e-4f);
    EXPECT_NEAR(glm::length(s.gm->Player->transform().position() - glm::vec3(0, 0, 13)), 0.0f, 1e-4f);
    EXPECT_FALSE(s.gm->Vehicle[5].HandleTrigger->activeSelf());
    EXPECT_FALSE(s.gm->Vehicle[5].Pizza_to_vehicle_Point->activeSelf());
    EXPECT_EQ(s.vehicle()->getComponent<cc::VehicleDriver>()->vehicleStatus, cc::VehicleStatus::EmptyOff);
    EXPECT_FALSE(s.parkingFrameImage->transform().parent()->gameObject().activeSelf());
    EXPECT_TRUE(s.gm->Shop_boundaries->activeSelf());
    EXPECT_EQ(s.text(s.gm->totalcustomers), "1");
    EXPECT_EQ(s.text(s.gm->current_custmernumber), "1");
    // Nothing drives the vehicle until the player does.
    EXPECT_EQ(s.gm->ControlUI->forwardInput(), 0.0f);
  }
}

// The clock shows the whole allowance from the start and runs from the count's "Go!" (run from
// the first frame, seconds went before the player could react).
TEST(SetUp, ARampCourseStartsInTheVehicleWithTheClockWaitingForTheCount) {
  PlayScene s;
  s.choose("Ramps", 1, 5);
  s.build();
  s.frames(2);  // the vehicle shown by the start starts itself a frame later
  EXPECT_FALSE(s.gm->environment->activeSelf());
  EXPECT_FALSE(s.gm->trafficSystem->activeSelf());
  EXPECT_FALSE(s.gm->remaingplayers->activeSelf());
  EXPECT_TRUE(s.gm->rampinstructions->activeSelf());
  EXPECT_FALSE(s.gm->istimeActivate);
  EXPECT_EQ(s.gm->time, static_cast<float>(s.gm->Levels[static_cast<std::size_t>(s.gm->Level_Index)].Time));
  EXPECT_TRUE(s.gm->Timer_Panel->activeSelf());
  EXPECT_TRUE(s.gm->vehiclecontrols->activeSelf());
  EXPECT_FALSE(s.gm->playercontrols->activeSelf());
  const cc::Transform& start = s.point(0)->transform();
  EXPECT_NEAR(glm::length(s.vehicle()->transform().position() - start.position()), 0.0f, 1e-3f);
  EXPECT_NEAR(std::abs(glm::dot(s.vehicle()->transform().rotation(), start.rotation())), 1.0f, 1e-5f);
  EXPECT_EQ(s.vehicle()->getComponent<cc::VehicleDriver>()->vehicleStatus, cc::VehicleStatus::Player);
  EXPECT_FALSE(s.checker()->arrow->activeSelf());
  EXPECT_FALSE(s.checker()->tobox->activeSelf());
  auto* cam = s.gm->Maincamera.get();
  EXPECT_TRUE(cam->getComponent<cc::ChaseCamera>()->enabled());
  EXPECT_FALSE(cam->getComponent<cc::OrbitCamera>()->enabled());
  EXPECT_EQ(cam->getComponent<cc::ChaseCamera>()->target.get(), s.vehicle());
}

}  // namespace
}  // namespace playtest
