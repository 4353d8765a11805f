// The self-playing driver at a person's pace in the real play scene, its keys and taps coming
// through the window's own input path (headless), as the command line's --pace human plays.
#include <gtest/gtest.h>

#include "app/Input.h"
#include "app/InputPump.h"
#include "levelplay/AutoplaySession.h"
#include "levelplay/DriveVehicle.h"
#include "levelplay/GameManager.h"
#include "levelplay/PlayGuide.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "platform/store/SaveStore.h"
#include "scenes/GameEngine.h"
#include "scenes/MainScene.h"
#include "state/Keys.h"

namespace {

constexpr int kCheapestCar = 5;

TEST(HumanWalk, FromTheStowingPointToTheSeatItGoesStraightRoundTheCar) {
  // Behind the car, the get-in zone is a few steps round its back corner: about two seconds at a
  // walk, with a reaction and the time to sit down. Keys that pressed nothing for a slow last
  // step, and keys chosen in a view the camera had already swung away from, walked the rider
  // round in circles for up to twice that.
  constexpr double kLongest = 2.8;  // game seconds
  for (auto device : {cc::PlayerHands::Device::Keyboard, cc::PlayerHands::Device::Touch}) {
    SCOPED_TRACE(device == cc::PlayerHands::Device::Keyboard ? "keys" : "touch");
    auto store = cc::SaveStore::openInMemory();
    cc::SaveStore::Scope scope(*store);
    cc::Prefs::setInt(keys::CurrentVehicleIndex, kCheapestCar);
    app::Input input;
    cc::Engine engine;
    engine.addSystem<app::InputPump>(input);
    scenes::addGameSystems(engine);
    engine.scenes().add("MainScene", [](cc::Engine& e) { layoutMainScene(e); });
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

}  // namespace
