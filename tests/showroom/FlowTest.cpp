// From the showroom to the play scene: the vehicle chosen is the one the next level starts on.
#include "levelplay/GameManager.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/MainScene.h"
#include "tests/showroom/Fixture.h"

namespace showroomtest {
namespace {

// Both scenes run in one engine, so what the showroom leaves behind is what the play scene starts
// from; the test never hands the index across itself.
TEST_F(ShowroomTest, TheNextLevelStartsOnTheChosenVehicle) {
  engine->addSystem<cc::PhysicsWorld>();
  engine->addSystem<cc::AnimationSystem>();
  engine->addSystem<cc::AudioSystem>();
  engine->scenes().add(std::string(sceneNames::MainScene), [](cc::Engine& e) { layoutMainScene(e); });
  // Written before open(), so the showroom already finds vehicle 2 bought when its thumbnail is
  // tapped.
  cc::Prefs::setInt(keys::CarPurchase(2), 1);
  open();
  tap(inner("Thumbnails/Viewport/Content/Thumbnail 2"));
  tap(inner("Select"));

  // Mode and level are set by hand because the test goes straight from the showroom to the play
  // scene.
  cc::Prefs::setString(keys::Modeselection, modes::PizzaDelivery);
  cc::Prefs::setInt(keys::CurrentLevel, 1);
  engine->scenes().load(sceneNames::MainScene);
  engine->runFrames(3);
  GameManager* gm = GameManager::Ins.get();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->Vehicle_index, 2);
  // Index 2 is read below, so at least three entries are needed.
  ASSERT_GT(gm->Vehicle.size(), 2u);
  EXPECT_TRUE(gm->Vehicle[2].Vehicle->activeSelf());
  EXPECT_FALSE(gm->Vehicle[1].Vehicle->activeSelf());
}

}  // namespace
}  // namespace showroomtest
