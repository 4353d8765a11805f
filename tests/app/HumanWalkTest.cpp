// The self-playing driver at a person's pace in the real play scene, its keys and taps coming
// through the window's own input path (headless), as the command line's --pace human plays.
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/Input.h"
#include "app/InputPump.h"
#include "levelplay/AutoplaySession.h"
#include "levelplay/DriveVehicle.h"
#include "levelplay/GameManager.h"
#include "levelplay/LevelFile.h"
#include "levelplay/PlayGuide.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameEngine.h"
#include "scenes/Layouts.h"
#include "scenes/MainScene.h"
#include "showroom/VehicleFile.h"
#include "state/Keys.h"
#include "tests/levelplay/PlaySceneEngine.h"
#include "tests/platform/core/ScenePath.h"
#include "tests/support/ShippedContent.h"
#include "wardrobe/WardrobeFile.h"

namespace {

constexpr int kCheapestCar = 5;

// The play scene as a window drives it: the input pump in front of the game's systems.
struct WindowedPlay : playtest::PlayServices {
  WindowedPlay() {
    engine.addSystem<app::InputPump>(input);
    scenes::addGameSystems(engine);
    engine.scenes().add("MainScene", [](cc::Engine& e) { layoutMainScene(e); });
  }

  app::Input input;
  cc::Engine engine;
};

TEST(HumanWalk, FromTheStowingPointToTheSeatItGoesStraightRoundTheCar) {
  // Behind the car, the get-in zone is a few steps round its back corner: about two seconds at a
  // walk, with a reaction and the time to sit down. Keys that pressed nothing for a slow last
  // step, and keys chosen in a view the camera had already swung away from, walked the rider
  // round in circles for up to twice that.
  constexpr double kLongest = 2.8;  // game seconds
  for (auto device : {cc::PlayerHands::Device::Keyboard, cc::PlayerHands::Device::Touch}) {
    SCOPED_TRACE(device == cc::PlayerHands::Device::Keyboard ? "keys" : "touch");
    WindowedPlay play;
    cc::Engine& engine = play.engine;
    cc::Prefs::setInt(keys::CurrentVehicleIndex, kCheapestCar);
    AutoplayOptions options{"PizzaDelivery", 1};
    options.pace = SelfPlay::Pace::Human;
    options.device = device;
    AutoplaySession session(engine, options);
    session.begin();
    double stowed = -1, seated = -1;
    for (int frame = 0; frame < 60 * 90 && seated < 0; ++frame) {
      engine.frame(1.0f / 60);
      if (!session.afterFrame()) break;
      if (!GameManager::Ins) continue;
      const PlayStep step = PlayGuide::stepOf(*GameManager::Ins, DriveVehicle::Ins.get());
      if (stowed < 0 && step == PlayStep::ToGetIn) stowed = cc::Time::time();
      if (stowed >= 0 && step == PlayStep::Drive) seated = cc::Time::time();
    }
    ASSERT_GE(stowed, 0) << "the pizza was never stowed: " << session.report().toJson();
    ASSERT_GE(seated, 0) << "never seated";
    EXPECT_LT(seated - stowed, kLongest) << "stowed at " << stowed << " s, seated at " << seated << " s";
  }
}

// A finger on the on-screen stick, as the window hands it over: SDL's finger events, their
// points fractions of the window. Whichever character the player chose, it is the one that walks.
TEST(TouchStickWalk, AFingerPushingTheStickUpWalksTheChosenRider) {
  constexpr float kWidth = 854, kHeight = 480;  // a phone held sideways, in points
  for (int chosen : {0, 1}) {
    SCOPED_TRACE("character " + std::to_string(chosen));
    WindowedPlay play;
    cc::Engine& engine = play.engine;
    app::Input& input = play.input;
    cc::Prefs::setString(keys::Modeselection, "PizzaDelivery");
    cc::Prefs::setInt(keys::CurrentLevel, 1);
    cc::Prefs::setInt(keys::IsCharacterPurchased(chosen), 1);
    cc::Prefs::setInt(keys::ActivePlayer, chosen);
    cc::Canvas::setScreenSize({kWidth, kHeight});
    engine.scenes().load("MainScene");
    engine.runFrames(3, 1.0f / 60);
    auto finger = [&](Uint32 type, glm::vec2 at, SDL_FingerID id) {
      SDL_Event e{};
      e.type = type;
      e.tfinger.fingerId = id;
      e.tfinger.x = at.x / kWidth;
      e.tfinger.y = at.y / kHeight;
      input.handle(e, kWidth, kHeight);
    };
    auto centreOf = [&](const char* path) {
      cc::GameObject* o = cc::test::objectAt(engine, path);
      EXPECT_TRUE(o && o->activeInHierarchy()) << path;
      return o ? o->getComponent<cc::RectTransform>()->screenRect().center() : glm::vec2(-1);
    };
    const glm::vec2 start = centreOf("Panels Canvas/StartPanel/Start");
    finger(SDL_FINGERDOWN, start, 3);
    finger(SDL_FINGERUP, start, 3);
    engine.runFrames(1, 1.0f / 60);
    ASSERT_TRUE(GameManager::Ins && GameManager::Ins->ActivePlayer);
    const cc::GameObject& rider = *GameManager::Ins->ActivePlayer;
    ASSERT_EQ(rider.name(), cc::test::objectAt(engine, "Player")->transform().child(chosen).gameObject().name());
    const glm::vec3 from = rider.transform().position();
    const glm::vec2 stick = centreOf("Controls_Canvas/playercontrols/Walk stick");
    finger(SDL_FINGERDOWN, stick, 4);
    for (int k = 1; k <= 5; ++k) finger(SDL_FINGERMOTION, stick - glm::vec2(0, 8.0f * k), 4);
    engine.runFrames(90, 1.0f / 60);
    EXPECT_GT(glm::distance(rider.transform().position(), from), 1.0f) << "the rider stood still";
    finger(SDL_FINGERUP, stick, 4);
  }
}

}  // namespace
