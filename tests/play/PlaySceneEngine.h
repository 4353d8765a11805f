#pragma once
// The real play scene on its own: a fresh in-memory save store and an engine with the game's
// systems and only the "MainScene" layout, so a test links the play scene and nothing else.
// The store comes first: the engine's destructor still runs callbacks that save.
#include <memory>

#include "platform/core/Engine.h"
#include "platform/store/SaveStore.h"
#include "scenes/GameEngine.h"
#include "scenes/MainScene.h"

namespace playtest {

struct PlaySceneEngine {
  PlaySceneEngine() {
    scenes::addGameSystems(engine);
    engine.scenes().add("MainScene", [](cc::Engine& e) { layoutMainScene(e); });
  }

  std::unique_ptr<cc::SaveStore> store_ = cc::SaveStore::openInMemory();
  cc::SaveStore::Scope scope_{*store_};
  cc::Engine engine;
};

}  // namespace playtest
