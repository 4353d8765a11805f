#pragma once
// A small play scene for the level-play tests (one per case; several may not live at once): a hub with its screen elements, a shop counter,
// a serving set, six vehicles (0 to 4 bikes, 5 a car) that the test moves by hand, one rider,
// and levels whose delivery points carry a parking zone, a customer and a hand-over walker.
// Level 15 is a ramp course with a start pose, a checkpoint, a respawn zone, water and a goal.
//
// Bodies are kinematic: a test places the vehicle or the rider where it wants them and the
// physics step reports the zones they overlap, as it would for a driven vehicle.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/UiFactory.h"

#include "levelplay/Bodies.h"
#include "levelplay/CollisionChecker.h"
#include "levelplay/DataOfLevel.h"
#include "levelplay/DriveVehicle.h"
#include "levelplay/GameManager.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/drive/Cameras.h"
#include "platform/drive/DrivingControls.h"
#include "platform/drive/SeatRigs.h"
#include "platform/drive/VehicleDriver.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/store/Prefs.h"
#include "platform/store/SaveStore.h"
#include "platform/store/Wallet.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"
#include "tests/platform/core/RunUntil.h"
#include "world/IkControll.h"
#include "world/boymovement.h"
#include "world/idlescript.h"

// Reaches the hub's private errand flags.
class GameManagerTestAccess {
 public:
  static bool isserved(const GameManager& g) { return g.isserved; }
  static bool starthappiness(const GameManager& g) { return g.starthappiness; }
  static const std::string& clockMinutes(const GameManager& g) { return g.minutes; }
};

namespace playtest {

struct LevelSpec {
  int customers = 1;
  bool serve = false;
  int time = 100;
};

// Where the fixture's things stand: each delivery point is 30 m further along +X.
inline glm::vec3 deliveryPosition(int i) { return {30.0f + 30.0f * static_cast<float>(i), 0.0f, 0.0f}; }
inline const glm::vec3 kCounter{0.0f, 1.0f, 20.0f};
inline const glm::vec3 kRampStart{500.0f, 4.0f, 0.0f};

class PlayScene {
 public:
  PlayScene();

  // The saved choices the level-select screen would have stored.
  void choose(const std::string& mode, int level, int vehicle = 5);

  // Builds the scene; `tune` may change the hub's scene settings before its callbacks run.
  void build(std::vector<LevelSpec> levels = {LevelSpec{}}, const std::function<void(GameManager&)>& tune = {});

  void frames(int n) { engine.runFrames(n, dt); }
  void seconds(float s) { frames(static_cast<int>(s / dt + 0.5f)); }
  // Frames until done() holds, at most maxFrames; false (with what in the message) if it never does.
  [[nodiscard]] ::testing::AssertionResult runUntil(const std::function<bool()>& done, int maxFrames,
                                                    std::string_view what) {
    return cc::test::runUntil(
        done, maxFrames, [this] { frames(1); }, what);
  }

  cc::GameObject* vehicle() const { return gm->Vehicle[static_cast<std::size_t>(gm->Vehicle_index)].Vehicle.get(); }
  CollisionChecker* checker() const { return vehicle()->getComponent<CollisionChecker>(); }
  DataOfLevel* level() const { return gm->InsLevel->getComponent<DataOfLevel>(); }
  cc::GameObject* point(int i) const { return level()->deliveryPoint[static_cast<std::size_t>(i)].get(); }
  cc::GameObject* walker(int i) const { return level()->customer(i)->walker.get(); }
  std::string text(const cc::Ref<cc::Text>& t) const { return t ? t->text : std::string("<none>"); }

  void placeRider(const glm::vec3& at) { rider->transform().setPosition(at); }
  void placeVehicle(const glm::vec3& at) { vehicle()->transform().setPosition(at); }

  // Puts the rider in a zone for a few physics steps, then back out of everything.
  void visit(const cc::Ref<cc::GameObject>& zone);

  float dt = 1.0f / 60.0f;
  // Declared before the engine: the engine's destructor still runs callbacks that use them.
  std::unique_ptr<cc::SaveStore> store_;
  cc::SaveStore::Scope scope_;
  cc::Engine engine;
  GameManager* gm = nullptr;
  cc::GameObject* rider = nullptr;
  DriveVehicle* riderControl = nullptr;
  cc::GameObject* servingSet = nullptr;
  ServingSet serving;  // its parts
  cc::Image* parkingFrameImage = nullptr;

 private:
  cc::Text* textOn(const std::string& name, cc::GameObject* parent = nullptr);
  cc::GameObject* obj(const std::string& name, cc::GameObject* parent = nullptr, const glm::vec3& at = glm::vec3(0.0f));
  cc::GameObject* zone(const std::string& name, const std::string& tag, cc::GameObject* parent, const glm::vec3& at,
                       const glm::vec3& size = glm::vec3(2.0f));
  void buildScreen();
  void buildShop();
  void buildVehicle(int index);
  void buildRider();
  Level_Info buildLevel(const LevelSpec& wanted, int index);
  Level_Info buildRamp();
};

}  // namespace playtest
