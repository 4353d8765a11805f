/*
 * Builds the stack a running game stands on, each layer from the one before: content first, then
 * the ad service from its configuration, then the application, the folder lock and the store. The
 * constructors do the first two; the open calls do the rest and must follow that order, since lock
 * and store both need the application's data path. makeGameEngine stands apart and hands ownership
 * of the engine to its caller.
 */
#include "scenes/GameServices.h"

#include <stdexcept>

#include "platform/ads/AdSettings.h"
#include "scenes/GameEngine.h"
#include "scenes/Scenes.h"

namespace scenes {

// config_ is loaded first because the store links are read from its JSON; a throw from a later
// load undoes the members already built.
InstalledContent::InstalledContent(const std::filesystem::path& contentDir)
    : config_(cc::Config::load(contentDir)),
      levelSelect_(LevelSelectData::load(contentDir)),
      levels_(LevelFile::load(contentDir)),
      wardrobe_(WardrobeFile::load(contentDir)),
      vehicles_(VehicleFile::load(contentDir)),
      layouts_(LayoutFiles::load(contentDir)),
      storeLinks_(frontend::StoreLinks::fromConfig(config_.json(), (contentDir / cc::Config::kFileName).string())),
      prizes_(frontend::PrizeFile::load(contentDir)) {}

// Members initialise in declaration order, so content_ is ready when ads_ asks config() for its
// JSON.
GameServices::GameServices(const std::filesystem::path& contentDir)
    : contentDir_(contentDir),
      content_(contentDir),
      configFile_((contentDir / cc::Config::kFileName).string()),
      ads_(cc::AdSettings::fromConfig(config().json(), configFile_)),
      adScope_(ads_) {}

cc::AppOptions GameServices::appOptions() const {
  cc::AppOptions options;
  options.applicationIdentifier = config().applicationIdentifier();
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
  // The lock's outcome is read at this point, so lockDataFolder has to run earlier to count.
  store_ = cc::SaveStore::open(
      application_->persistentDataPath(),
      cc::StoreOptions{.startingBalances = config().startingBalances(), .folderLocked = folderLock_.lock.has_value()});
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
  // An empty function is skipped, as calling one would throw std::bad_function_call.
  if (first) first(*engine);
  addGameSystems(*engine, std::move(sound));
  registerAll(*engine);
  return engine;
}

}  // namespace scenes
