#include "scenes/Scenes.h"

#include "state/Keys.h"

namespace scenes {

void registerAll(cc::Engine& engine) {
  auto& s = engine.scenes();
  // The layouts grow as each screen lands; an empty layout is a valid, empty scene.
  s.add("Splash", [](cc::Engine&) {}, 0);
  s.add(std::string(sceneNames::MainMenu), [](cc::Engine&) {}, 1);
  s.add(std::string(sceneNames::LevelSelection), [](cc::Engine&) {}, 2);
  s.add(std::string(sceneNames::Loading), [](cc::Engine&) {}, 3);
  s.add(std::string(sceneNames::MainScene), [](cc::Engine&) {}, 4);
  s.add(std::string(sceneNames::Customization), [](cc::Engine&) {}, 5);
}

}  // namespace scenes
