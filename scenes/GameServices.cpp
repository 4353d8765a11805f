#include "scenes/GameServices.h"

#include <stdexcept>

#include "frontend/StoreLinks.h"
#include "levelplay/LevelFile.h"
#include "platform/ads/AdSettings.h"
#include "progress/LevelSelectData.h"
#include "scenes/GameEngine.h"
#include "scenes/Layouts.h"
#include "scenes/Scenes.h"
#include "showroom/VehicleFile.h"
#include "wardrobe/WardrobeFile.h"

namespace scenes {

cc::Config installContent(const std::filesystem::path& contentDir) {
  cc::Config config = cc::Config::load(contentDir);
  LevelSelectData::install(LevelSelectData::load(contentDir));
  LevelFile::install(LevelFile::load(contentDir));
  WardrobeFile::install(WardrobeFile::load(contentDir));
  VehicleFile::install(VehicleFile::load(contentDir));
  installLayouts(contentDir);
  const std::string configFile = (contentDir / cc::Config::kFileName).string();
  frontend::StoreLinks::install(frontend::StoreLinks::fromConfig(config.json(), configFile));
  return config;
}

GameServices::GameServices(const std::filesystem::path& contentDir)
    : contentDir_(contentDir),
      config_(installContent(contentDir)),
      configFile_((contentDir / cc::Config::kFileName).string()),
      ads_(cc::AdSettings::fromConfig(config_.json(), configFile_)),
      adScope_(ads_) {}

cc::AppOptions GameServices::appOptions() const {
  cc::AppOptions options;
  options.applicationIdentifier = config_.applicationIdentifier();
  return options;
}

cc::Application& GameServices::openApplication(const cc::AppOptions& options) {
  application_ = std::make_unique<cc::Application>(options);
  appScope_ = std::make_unique<cc::Application::Scope>(*application_);
  return *application_;
}

const cc::FolderLock::Taken& GameServices::lockDataFolder() {
  if (!application_) throw std::logic_error("GameServices::lockDataFolder: open the application first");
  folderLock_ = cc::FolderLock::take(application_->persistentDataPath());
  return folderLock_;
}

cc::SaveStore& GameServices::openStore() {
  if (!application_) throw std::logic_error("GameServices::openStore: open the application first");
  store_ = cc::SaveStore::open(
      application_->persistentDataPath(),
      cc::StoreOptions{.startingBalances = config_.startingBalances(), .folderLocked = folderLock_.lock.has_value()});
  storeScope_ = std::make_unique<cc::SaveStore::Scope>(*store_);
  return *store_;
}

void GameServices::openIn(const std::filesystem::path& dataDir, bool headless) {
  cc::AppOptions options = appOptions();
  options.dataDir = dataDir;
  options.headless = headless;
  openApplication(options);
  openStore();
}

std::unique_ptr<cc::Engine> makeGameEngine(std::unique_ptr<cc::AudioBackend> sound,
                                           const std::function<void(cc::Engine&)>& first) {
  auto engine = std::make_unique<cc::Engine>();
  if (first) first(*engine);
  addGameSystems(*engine, std::move(sound));
  registerAll(*engine);
  return engine;
}

}  // namespace scenes
