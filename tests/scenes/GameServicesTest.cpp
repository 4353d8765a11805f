// The one set-up a whole game runs on: what it installs from the shipped content, what a bad
// content file does to it, and that the data folder stays locked until the saves are closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdService.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/store/SaveStore.h"
#include "platform/store/Wallet.h"
#include "scenes/GameServices.h"
#include "state/Keys.h"
#include "tests/store/ScratchDir.h"

namespace {

const std::filesystem::path kContent = std::filesystem::path(CC_SOURCE_DIR) / "data";

cc::AppOptions optionsIn(const scenes::GameServices& game, const std::filesystem::path& dataDir) {
  cc::AppOptions o = game.appOptions();
  o.dataDir = dataDir;
  o.headless = true;
  return o;
}

TEST(GameServices, InstallsEveryServiceForItsLifeAndAnEngineWithEveryScene) {
  ScratchDir data;
  {
    scenes::GameServices game(kContent);
    EXPECT_NE(cc::AdService::installed(), nullptr);
    cc::Application& app = game.openApplication(optionsIn(game, data.path()));
    EXPECT_EQ(cc::Application::installed(), &app);
    EXPECT_EQ(app.identifier(), game.config().applicationIdentifier());
    cc::SaveStore& store = game.openStore();
    EXPECT_EQ(cc::SaveStore::installed(), &store);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.sqlite"));
    // A fresh folder starts with the configuration's balances.
    for (const auto& [name, amount] : game.config().startingBalances())
      EXPECT_EQ(cc::Wallet::getFunds(name), amount) << name;

    const std::unique_ptr<cc::Engine> engine = scenes::makeGameEngine();
    for (std::string_view scene : {"Splash", "MainMenu", "LevelSelection", "Loading", "MainScene", "Customization"})
      EXPECT_TRUE(engine->scenes().has(scene)) << scene;
  }
  // Nothing hands out a service that is gone.
  EXPECT_EQ(cc::AdService::installed(), nullptr);
  EXPECT_EQ(cc::Application::installed(), nullptr);
  EXPECT_EQ(cc::SaveStore::installed(), nullptr);
}

TEST(GameServices, ADamagedContentFileStopsTheSetUpNamingTheFile) {
  ScratchDir content;
  std::filesystem::copy(kContent, content.path(), std::filesystem::copy_options::recursive);
  std::ofstream(content / "levels.json") << "{\"deliveryLevels\": [";
  try {
    scenes::GameServices game(content.path());
    FAIL() << "a damaged levels.json was accepted";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("levels.json"), std::string::npos) << e.what();
  }
  EXPECT_EQ(cc::AdService::installed(), nullptr);
  scenes::installContent(kContent);  // the shipped files again, for the tests after this one
}

TEST(GameServices, HoldsTheDataFolderUntilItsSavesAreClosed) {
  ScratchDir data;
  std::optional<scenes::GameServices> first(std::in_place, kContent);
  first->openApplication(optionsIn(*first, data.path()));
  ASSERT_TRUE(first->lockDataFolder().lock.has_value());
  first->openStore();
  {
    scenes::GameServices second(kContent);
    second.openApplication(optionsIn(second, data.path()));
    EXPECT_TRUE(second.lockDataFolder().heldElsewhere);
  }
  first.reset();
  scenes::GameServices again(kContent);
  again.openApplication(optionsIn(again, data.path()));
  EXPECT_TRUE(again.lockDataFolder().lock.has_value());
}

}  // namespace
