#include "scenes/Scenes.h"

#include "scenes/Customization.h"
#include "scenes/LevelSelection.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MainScene.h"
#include "scenes/Splash.h"
#include "state/Keys.h"

namespace scenes {

void registerAll(cc::Engine& engine) {
  auto& s = engine.scenes();
  // The layouts grow as each screen lands; an empty layout is a valid, empty scene.
  s.add("Splash", layoutSplash, 0);
  s.add(std::string(sceneNames::MainMenu), layoutMainMenu, 1);
  s.add(std::string(sceneNames::LevelSelection), layoutLevelSelection, 2);
  s.add(std::string(sceneNames::Loading), layoutLoading, 3);
  s.add(std::string(sceneNames::MainScene), layoutMainScene, 4);
  s.add(std::string(sceneNames::Customization), layoutCustomization, 5);
}

}  // namespace scenes
