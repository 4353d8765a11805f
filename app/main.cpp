// crust-courier: the executable. Parses the command line, opens the saved state, registers the
// scenes and runs the frame loop (headless here; the window comes with the renderer).
#include <chrono>
#include <iostream>

#include "app/Options.h"
#include "platform/app/Application.h"
#include "platform/app/Config.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/SaveStore.h"
#include "scenes/Scenes.h"

namespace {

int run(const app::Options& o) {
  const auto contentDir = cc::Config::findContentDir(
      o.contentDir ? std::optional<std::filesystem::path>(*o.contentDir) : std::nullopt,
      std::filesystem::path(CC_DEFAULT_CONTENT_DIR));
  const cc::Config config = cc::Config::load(contentDir);

  cc::AppOptions appOptions;
  if (o.dataDir) appOptions.dataDir = *o.dataDir;
  appOptions.applicationIdentifier = config.applicationIdentifier();
  appOptions.headless = o.headless;
  cc::Application application(appOptions);
  cc::Application::Scope appScope(application);
  cc::Log::setFile(application.persistentDataPath() / "log.txt");

  auto store = cc::SaveStore::open(application.persistentDataPath(),
                                   cc::StoreOptions{.startingBalances = config.startingBalances()});
  cc::SaveStore::Scope storeScope(*store);

  cc::Random::seed(o.seed ? *o.seed
                          : static_cast<unsigned long long>(
                                std::chrono::steady_clock::now().time_since_epoch().count()));

  for (auto [used, flag] : {std::pair{o.autoplay, "--autoplay"}, std::pair{o.screenshot.has_value(), "--screenshot"},
                            std::pair{o.progressCommand, "progress show"}}) {
    if (used) {
      std::cerr << flag << " is not available in this build yet\n";
      return 2;
    }
  }

  cc::Engine engine;
  scenes::registerAll(engine);
  const std::string first = o.scene.value_or("Splash");
  if (!engine.scenes().has(first)) {
    std::cerr << "there is no scene called '" << first << "'; see --help for the scene names\n";
    return 2;
  }
  if (!o.headless) {
    std::cerr << "This build has no window yet. Run it headless: crust-courier --headless --frames 600\n";
    return 2;
  }
  engine.scenes().load(first);
  const float dt = 1.0f / static_cast<float>(o.fps);
  for (int n = 0; o.frames < 0 || n < o.frames; ++n) {
    engine.frame(dt);
    if (application.isQuitRequested()) break;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  app::Options options;
  if (auto code = app::parse(argc, argv, options)) return *code;
  cc::Log::setVerbose(options.verbose);
  try {
    return run(options);
  } catch (const std::exception& e) {
    std::cerr << "crust-courier: " << e.what() << '\n';
    return 1;
  }
}
