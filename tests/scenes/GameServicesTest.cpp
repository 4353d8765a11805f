// The one set-up a whole game runs on: what it installs from the shipped content, what a bad
// content file does to it, and that the data folder stays locked until the saves are closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ads/AdService.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/store/SaveStore.h"
#include "platform/store/Wallet.h"
#include "scenes/GameServices.h"
#include "state/Keys.h"
#include "tests/platform/store/ScratchDir.h"

namespace {

// The real shipped content, which tests must not alter; those that damage a file work on a copy.
const std::filesystem::path kContent = std::filesystem::path(CC_SOURCE_DIR) / "data";

// Keeps the options that come from the content, such as the identifier compared below, and changes
// just the folder and the headless flag so that no real saves are touched.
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

    // Declared after game, so the engine is destroyed while the services are still installed.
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
  // The rest of the copy stays intact, so levels.json is the one possible cause of the refusal.
  std::filesystem::copy(kContent, content.path(), std::filesystem::copy_options::recursive);
  // Opening the stream empties the old file, and the temporary closes at the end of the statement,
  // so the broken text is on disk before the set-up reads it.
  std::ofstream(content / "levels.json") << "{\"deliveryLevels\": [";
  try {
    scenes::GameServices game(content.path());
    FAIL() << "a damaged levels.json was accepted";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("levels.json"), std::string::npos) << e.what();
  }
  // The constructor threw, so the destructor of game never runs; what had been installed by then
  // must have been taken back by the parts already built.
  EXPECT_EQ(cc::AdService::installed(), nullptr);
  EXPECT_EQ(LevelFile::installed(), nullptr) << "nothing of the refused folder stays installed";
}

// Every shipped file with its first member made hostile, or the whole file grown: the set-up
// refuses it with the file and the member named, before building it and without quoting it.
TEST(GameServices, AHostileContentFileIsRefusedByNameBeforeItIsBuilt) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  std::string manyValues = "[0";
  for (int i = 0; i < 200000; ++i) manyValues += ",0";
  manyValues += "]";
  const struct {
    const char* what;
    std::string value;  // put in the first member; empty: the file padded to 2 MB instead
  } attacks[] = {{"nested 100,000 deep", deep},
                 {"200,000 entries", manyValues},
                 {"a text of 100 KB", "\"" + std::string(100000, 'x') + "\""},
                 {"grown to 2 MB", ""}};
  for (const auto& entry : std::filesystem::directory_iterator(kContent)) {
    const std::string file = entry.path().filename().string();
    std::ifstream in(entry.path());
    const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::json doc = nlohmann::json::parse(shipped);
    ASSERT_TRUE(doc.is_object() && !doc.empty()) << file;
    // nlohmann::json keeps its keys sorted, so this is the alphabetically first member, not
    // necessarily the first in the file.
    const std::string first = doc.begin().key();
    for (const auto& a : attacks) {
      SCOPED_TRACE(file + ", " + a.what);
      ScratchDir content;
      std::filesystem::copy(kContent, content.path(), std::filesystem::copy_options::recursive);
      // Trailing spaces leave the JSON valid, so the 2,097,152 extra bytes are the only thing left
      // to object to.
      std::string text = shipped + std::string(2u << 20, ' ');
      if (!a.value.empty()) {
        // A short marker goes through dump, and its 11 characters, quotes included, are then
        // swapped for the raw text. That way the huge or deeply nested value is never parsed or
        // built by the test itself.
        doc[first] = "@hostile@";
        text = doc.dump();
        text.replace(text.find("\"@hostile@\""), 11, a.value);
      }
      std::ofstream(content / file, std::ios::trunc) << text;
      try {
        scenes::InstalledContent installed(content.path());
        ADD_FAILURE() << "accepted";
      } catch (const std::exception& e) {
        const std::string message = e.what();
        // A hostile value must be reported as the file name, a colon and the member, as in
        // "levels.json: " followed by the key; an oversized file has "is " in place of the key.
        const std::string named = file + ": " + (a.value.empty() ? "is " : first);
        EXPECT_NE(message.find(named), std::string::npos) << message.substr(0, 300);
        // The hostile values run to 100,000 characters and more, so a message that quoted one
        // would break this limit.
        EXPECT_LT(message.size(), 600u);
      }
      doc = nlohmann::json::parse(shipped);
    }
  }
}

TEST(GameServices, HoldsTheDataFolderUntilItsSavesAreClosed) {
  ScratchDir data;
  // An optional lets the first set-up be destroyed in the middle of the test.
  std::optional<scenes::GameServices> first(std::in_place, kContent);
  first->openApplication(optionsIn(*first, data.path()));
  // The returned result is dropped at once, yet the folder still counts as held below, so the lock
  // lasts as long as first does and not just as long as the result.
  ASSERT_TRUE(first->lockDataFolder().lock.has_value());
  first->openStore();
  {
    scenes::GameServices second(kContent);
    second.openApplication(optionsIn(second, data.path()));
    EXPECT_TRUE(second.lockDataFolder().heldElsewhere);
  }
  // Ends the first set-up together with its open store; only then can another one get the lock.
  first.reset();
  scenes::GameServices again(kContent);
  again.openApplication(optionsIn(again, data.path()));
  EXPECT_TRUE(again.lockDataFolder().lock.has_value());
}

}  // namespace
