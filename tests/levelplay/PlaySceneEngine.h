#pragma once
// The real play scene on its own: a fresh in-memory save store and an engine with the game's
// systems and only the "MainScene" layout, so a test links the play scene and nothing else.
// The content and the store come first: the engine's destructor still runs callbacks that use them.
#include <functional>
#include <memory>

#include "levelplay/LevelFile.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/store/SaveStore.h"
#include "scenes/GameEngine.h"
#include "scenes/Layouts.h"
#include "scenes/MainScene.h"
#include "showroom/VehicleFile.h"
#include "tests/support/ShippedContent.h"
#include "wardrobe/WardrobeFile.h"

namespace playtest {

// What the play scene stands on in a test: the shipped content, an ad service and a fresh
// in-memory store. A base of whatever holds the engine, so it outlives the engine.
struct PlayServices {
  testsupport::ShippedFiles<LevelFile, VehicleFile, WardrobeFile, scenes::LayoutFiles> content_;
  cc::AdService ads_;
  cc::AdService::Scope adScope_{ads_};
  std::unique_ptr<cc::SaveStore> store_ = cc::SaveStore::openInMemory();
  cc::SaveStore::Scope scope_{*store_};
};

struct PlaySceneEngine : PlayServices {
  // scenesBefore adds the scenes that come before the play scene in the game's order (its
  // loading screen, which "Restart" goes through).
  explicit PlaySceneEngine(const std::function<void(cc::Engine&)>& scenesBefore = {}) {
    scenes::addGameSystems(engine);
    if (scenesBefore) scenesBefore(engine);
    engine.scenes().add("MainScene", [](cc::Engine& e) { layoutMainScene(e); });
  }

  cc::Engine engine;
};

}  // namespace playtest
