#pragma once
// What a running game stands on, set up in one order for the executable, the benchmarks and
// the tests that play the whole game: the content files, the ad service, the application, the
// save store, and an engine with the game's systems and every scene.
//
//   scenes::GameServices game(contentDir);        // content installed (InstalledContent), ad service installed
//   cc::AppOptions options = game.appOptions();   // the caller adds its data folder, headless...
//   game.openApplication(options);
//   game.lockDataFolder();                        // the executable's: one game per data folder
//   game.openStore();
//   auto engine = scenes::makeGameEngine();
//
// Each service stays installed while the GameServices lives, and they close in the reverse of
// their opening (the store before the folder lock is let go); an engine made afterwards, and so
// destroyed before it, may use them up to its last callback.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "frontend/Prizes.h"
#include "frontend/StoreLinks.h"
#include "levelplay/LevelFile.h"
#include "platform/ads/AdService.h"
#include "platform/app/Application.h"
#include "platform/app/Config.h"
#include "platform/app/FolderLock.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/store/SaveStore.h"
#include "progress/LevelSelectData.h"
#include "scenes/Layouts.h"
#include "showroom/VehicleFile.h"
#include "wardrobe/WardrobeFile.h"

namespace scenes {

// Every content file of a folder (configuration, level select, levels, wardrobe, vehicles, store
// links, daily prizes, the screens' layouts), read and installed for the game while this lives; the files
// installed before come back when it goes. Throws the file's own error, naming the file and
// the member, on the first file that cannot be used.
class InstalledContent {
 public:
  explicit InstalledContent(const std::filesystem::path& contentDir);
  const cc::Config& config() const { return config_; }

 private:
  cc::Config config_;
  LevelSelectData::Owner levelSelect_;
  LevelFile::Owner levels_;
  WardrobeFile::Owner wardrobe_;
  VehicleFile::Owner vehicles_;
  LayoutFiles::Owner layouts_;
  frontend::StoreLinks::Owner storeLinks_;
  frontend::PrizeFile::Owner prizes_;
};

class GameServices {
 public:
  // Installs the content of contentDir and an ad service set up by its configuration.
  explicit GameServices(const std::filesystem::path& contentDir);
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  const std::filesystem::path& contentDir() const { return contentDir_; }
  const cc::Config& config() const { return content_.config(); }

  // The application options the content decides (the identifier); the caller adds the rest.
  cc::AppOptions appOptions() const;
  // Opens the application (finding and creating its data folder) and installs it; throws AppError.
  cc::Application& openApplication(const cc::AppOptions& options);
  // Takes the lock on the application's data folder without waiting and holds it until the
  // store is closed; what came of it says whether another game holds it. Needs openApplication.
  const cc::FolderLock::Taken& lockDataFolder();
  // Opens the save store in the application's data folder with the configuration's starting
  // balances and installs it. Needs openApplication first.
  cc::SaveStore& openStore();
  // Both, in dataDir: a run on a scratch data folder (a benchmark, a test) that takes no lock.
  void openIn(const std::filesystem::path& dataDir, bool headless = true);

 private:
  std::filesystem::path contentDir_;
  InstalledContent content_;
  std::string configFile_;
  cc::AdService ads_;
  cc::AdService::Scope adScope_;
  std::unique_ptr<cc::Application> application_;
  std::unique_ptr<cc::Application::Scope> appScope_;
  cc::FolderLock::Taken folderLock_;
  std::unique_ptr<cc::SaveStore> store_;
  std::unique_ptr<cc::SaveStore::Scope> storeScope_;
};

// An engine as the game runs it: `first` adds the systems that must see each frame before the
// game's own (the executable's input pump, so the UI sees a posted press in the same frame),
// then physics, UI events, animation and audio (on `sound`, silent when null), then every
// scene by name. A drawing system is added by the caller afterwards.
std::unique_ptr<cc::Engine> makeGameEngine(std::unique_ptr<cc::AudioBackend> sound = nullptr,
                                           const std::function<void(cc::Engine&)>& first = {});

}  // namespace scenes
