// crust-courier: the executable. Parses the command line, opens the saved state, registers the
// scenes and runs the frame loop, in a window or headless.
#include <chrono>
#include <fstream>
#include <iostream>

#include <SDL.h>

#include "app/FrameLoop.h"
#include "app/Input.h"
#include "app/InputPump.h"
#include "app/InputScript.h"
#include "app/LateSound.h"
#include "app/MixerBackend.h"
#include "app/Options.h"
#include "app/Platform.h"
#include "app/StateSnapshot.h"
#include "app/Window.h"
#include "app/WindowSystem.h"
#include "levelplay/AutoplayAll.h"
#include "levelplay/AutoplaySession.h"
#include "levelplay/SelfPlay.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/app/Application.h"
#include "platform/app/Config.h"
#include "platform/app/ContentJson.h"
#include "platform/app/FolderLock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SafeFile.h"
#include "platform/drive/DrivingControls.h"
#include "platform/drive/InputState.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "progress/LevelSelectData.h"
#include "progress/ProgressShow.h"
#include "scenes/GameServices.h"
#include "showroom/VehicleFile.h"
#include "state/Keys.h"
#include "state/LevelChoice.h"
#include "state/Settings.h"

namespace {

// Exit code of a second game started on a data folder that a running one is using, or that
// cannot be locked at all.
constexpr int kAlreadyRunning = 5;
// Exit code when the --report file cannot be written: a script must not take a missing report
// for a played game.
constexpr int kReportNotWritten = 6;

// Writes the self-play report where --report asks and turns the result into the exit code.
int finishAutoplay(const AutoplayReport& report, const app::Options& o) {
  std::string error;
  std::cout << report.toJson() << '\n';
  if (o.report && !report.writeTo(*o.report, error)) {
    std::cerr << "crust-courier: " << error << '\n';
    return kReportNotWritten;
  }
  return report.exitCode();
}

app::FrameTask runWindowed(const app::Options& o, cc::Engine& engine, cc::Application& application, app::Input& input,
                           AutoplaySession* session) {
  app::WindowSettings ws;
  ws.fullscreen = o.fullscreen;
  ws.vsync = !o.noVsync && !o.screenshot;
  std::string error;
  if (o.size) {
    const auto size = app::parseWindowSize(*o.size, error);
    if (!size) {
      std::cerr << "--size: " << error << '\n';
      co_return 2;
    }
    ws.width = size->width;
    ws.height = size->height;
  }
  auto window = app::Window::open(ws, error);
  if (!window) {
    app::platform::noWindow(error);
    co_return 2;
  }
  auto* drawing = engine.addSystem<app::WindowSystem>(engine, *window);
  drawing->setAdaptiveResolution(!o.screenshot);
  // The player's 3D quality, now and whenever it is changed; a screenshot keeps the full view.
  if (!o.screenshot)
    settings::watchQuality([drawing](settings::Quality q) {
      if (q == settings::Quality::Low)
        drawing->holdLowestResolution();
      else
        drawing->setAdaptiveResolution(q == settings::Quality::Auto);
    });
  const int frames = o.screenshot && o.frames < 0 ? 30 : o.frames;
  const float fixedDt = 1.0f / static_cast<float>(o.fps);
  auto last = std::chrono::steady_clock::now();
  SDL_StartTextInput();
  cc::DrivingControls::setDisplayDpi(window->displayDpi());
  for (int n = 0; frames < 0 || n < frames; ++n) {
    const bool open = window->pollEvents([&](const SDL_Event& e) {
      input.handle(e, static_cast<float>(window->pointWidth()), static_cast<float>(window->pointHeight()));
      // Players expect the game to pause when they switch away; they resume it themselves.
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        engine.broadcast("OnApplicationPause", 1);
    });
    if (!open) break;
    if (o.screenshot && n == frames - 1) drawing->requestScreenshot(*o.screenshot);
    const auto now = std::chrono::steady_clock::now();
    // Screenshots and scripted runs step at the fixed rate so they repeat; play follows the clock.
    float dt = o.screenshot || o.inputScript ? fixedDt : std::chrono::duration<float>(now - last).count();
    last = now;
    engine.frame(std::min(dt, 0.1f));
    if (session && !session->afterFrame()) break;
    if (application.isQuitRequested()) break;
    co_await app::nextFrame();
  }
  settings::watchQuality(nullptr);
  drawing->closeWindow();
  if (session) co_return finishAutoplay(session->report(), o);
  if (o.screenshot && !drawing->screenshotTaken()) co_return 1;
  co_return 0;
}

// The game's engine with the input pump in front of its systems, so the UI's event system sees
// a posted press in the same frame.
std::unique_ptr<cc::Engine> makeEngine(app::Input& input, app::InputPump*& pump, bool headless,
                                       std::unique_ptr<cc::AudioBackend> sound = nullptr) {
  auto engine = scenes::makeGameEngine(std::move(sound),
                                       [&](cc::Engine& e) { pump = e.addSystem<app::InputPump>(input); });
  // Nobody sees the bodies of a headless run; their animations still keep time and fire events.
  if (headless) engine->system<cc::AnimationSystem>()->setPosesShown(false);
  return engine;
}

// What ends every run: the state snapshot if asked for, and a posted input that could not be
// delivered turns the run into a failure that names it.
int finishRun(int code, cc::Engine& engine, const app::InputPump& pump, const app::Options& o) {
  if (o.state) {
    std::string error;
    if (!app::writeStateSnapshot(engine, *o.state, error)) {
      std::cerr << "crust-courier: " << error << '\n';
      if (code == 0) code = 1;
    }
  }
  if (!pump.error().empty()) {
    std::cerr << "crust-courier: " << pump.error() << '\n';
    return 2;
  }
  return code;
}

// The mode a --level is played in: the one given, else the delivery mode for self-play and
// otherwise the saved mode (the delivery mode when none of the two is saved).
std::string levelModeOf(const app::Options& o) {
  if (o.mode) return *o.mode;
  if (!o.autoplay && cc::Prefs::getString(keys::Modeselection) == modes::Ramps) return std::string(modes::Ramps);
  return std::string(modes::PizzaDelivery);
}

int levelCountOf(std::string_view mode) {
  const LevelSelectData& levels = LevelSelectData::current();
  return mode == modes::Ramps ? levels.rampLevels : levels.deliveryLevels;
}

// Stores the mode and level as the level-select screen would, so a scene can be opened directly.
// The play scene opened with no saved level starts level 1 of the delivery mode.
void storeLevelChoice(const app::Options& o, const std::string& firstScene) {
  if (o.level) {
    state::storeLevelChoice(levelModeOf(o), *o.level);
  } else if (firstScene == sceneNames::MainScene && !cc::Prefs::hasKey(keys::CurrentLevel)) {
    state::storeLevelChoice(o.mode.value_or(std::string(modes::PizzaDelivery)), 1);
  } else if (o.mode) {
    cc::Prefs::setString(keys::Modeselection, *o.mode);
  }
}

SelfPlay::Pace paceOf(const app::Options& o) {
  if (o.pace == "human") return SelfPlay::Pace::Human;
  return o.pace == "novice" ? SelfPlay::Pace::Novice : SelfPlay::Pace::Expert;
}

// The human pace plays with the controls the session shows: taps and drags on the touch
// controls, keys otherwise.
cc::PlayerHands::Device handsOf() {
  return cc::DrivingControls::preferredMode() == cc::DrivingControls::Touch ? cc::PlayerHands::Device::Touch
                                                                            : cc::PlayerHands::Device::Keyboard;
}

// --autoplay --all: every level of the mode (or of both) through the level-select screen, one
// report line per level and a summary line; headless only, since nobody watches a whole game.
int runAutoplayAll(const app::Options& o, app::Input& input) {
  if (!o.autoplay) {
    std::cerr << "--all goes with --autoplay\n";
    return 2;
  }
  if (!o.headless) {
    std::cerr << "--autoplay --all runs headless only: add --headless\n";
    return 2;
  }
  app::InputPump* pump = nullptr;
  const std::unique_ptr<cc::Engine> engine = makeEngine(input, pump, o.headless);
  AutoplayAllOptions ao;
  if (o.mode) ao.modes = {*o.mode};
  ao.frames = o.frames;
  ao.fps = static_cast<float>(o.fps);
  ao.pace = paceOf(o);
  ao.device = handsOf();
  ao.leaveBy = o.leaveBy == "home" ? SelfPlay::LeaveBy::Home : SelfPlay::LeaveBy::Next;
  std::string lines;
  const AutoplayAllResult result = AutoplayAll::runHeadless(*engine, ao, [&](const AutoplayReport& r) {
    // Printed as each level is recorded, so a watcher knows what has been saved.
    std::cout << r.toJson() << std::endl;
    lines += r.toJson() + '\n';
  });
  std::cout << result.summaryJson() << std::endl;
  std::string problem;
  if (o.report && !cc::replaceFile(*o.report, lines + result.summaryJson() + '\n', problem)) {
    std::cerr << "crust-courier: cannot write " << *o.report << ": " << problem << '\n';
    return kReportNotWritten;
  }
  return finishRun(result.exitCode(), *engine, *pump, o);
}

// A coroutine, so that its state outlives the browser page handing control back between frames;
// it takes the options by value for the same reason.
app::FrameTask run(const app::Options o) {
  const auto contentDir = cc::Config::findContentDir(
      o.contentDir ? std::optional<std::filesystem::path>(*o.contentDir) : std::nullopt,
      std::filesystem::path(CC_DEFAULT_CONTENT_DIR));
  scenes::GameServices game(contentDir);

  cc::AppOptions appOptions = game.appOptions();
  if (o.dataDir) appOptions.dataDir = *o.dataDir;
  appOptions.headless = o.headless;
  appOptions.openLink = app::platform::linkOpener();
  if (o.progressCommand) {
    // An inspection: it reads the progress file and touches nothing else, so no data folder,
    // log or preferences database is made and a damaged database stays where it is.
    if (!isProgressMode(*o.mode)) {
      std::cerr << "progress show: '" << *o.mode << "' is not a mode with a progress file (PizzaDelivery or Ramps)\n";
      co_return 2;
    }
    std::cout << progressShowJson(cc::Application::dataFolderFor(appOptions), *o.mode) << '\n';
    co_return 0;
  }
  cc::Application& application = game.openApplication(appOptions);
  // Before the log: a second copy of the game must not touch the folder at all.
  const cc::FolderLock::Taken& folderLock = game.lockDataFolder();
  // A folder that cannot be locked could be in use by another game: starting would let both
  // overwrite each other's saves.
  if (!folderLock.lock) {
    std::cerr << "crust-courier: " << folderLock.problem << '\n';
    if (!o.headless)
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Crust Courier", (folderLock.problem + ".").c_str(), nullptr);
    co_return kAlreadyRunning;
  }
  cc::Log::setFile(application.persistentDataPath() / "log.txt");
  for (const std::string& note : folderLock.notes) cc::Log::line("data folder: " + note);

  game.openStore();
  if (o.leaveBy && !o.all) {
    std::cerr << "--leave-by goes with --autoplay --all\n";
    co_return 2;
  }
  // A level beyond the mode's own would be played as a level of another mode, or not at all.
  if (o.level && !o.all && *o.level > levelCountOf(levelModeOf(o))) {
    const std::string mode = levelModeOf(o);
    std::cerr << "crust-courier: --level " << *o.level << ": " << mode << " has levels 1 to " << levelCountOf(mode)
              << '\n';
    co_return 2;
  }

  cc::Random::seed(
      o.seed ? *o.seed : static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()));

  // The controls a session shows first: the keyboard's in a window, the touch controls headless
  // (and on phones). Whatever is chosen, every device works, and the hints follow the one used.
  const std::string controls = o.controls.value_or(o.headless ? "touch" : "keyboard");
  const cc::InputDevice device = controls == "keyboard"  ? cc::InputDevice::Keyboard
                                 : controls == "gamepad" ? cc::InputDevice::Gamepad
                                                         : cc::InputDevice::Touch;
  cc::DrivingControls::setPreferredMode(static_cast<int>(device));
  cc::InputState::current().used(device);
  if (o.headless && o.size) {
    std::string error;
    const auto size = app::parseWindowSize(*o.size, error);
    if (!size) {
      std::cerr << "--size: " << error << '\n';
      co_return 2;
    }
    cc::Canvas::setScreenSize({static_cast<float>(size->width), static_cast<float>(size->height)});
  }
  std::optional<app::InputScript> script;
  if (o.inputScript) {
    std::string error;
    script = app::InputScript::load(*o.inputScript, error);
    if (!script) {
      std::cerr << "crust-courier: " << error << '\n';
      co_return 2;
    }
  }
  if (o.vehicle) {
    const int count = static_cast<int>(VehicleFile::current().vehicles.size());
    if (*o.vehicle >= count) {
      std::cerr << "--vehicle " << *o.vehicle << ": there are vehicles 0 to " << count - 1 << " in "
                << (contentDir / VehicleFile::kFileName).string() << '\n';
      co_return 2;
    }
    cc::Prefs::setInt(keys::CurrentVehicleIndex, *o.vehicle);
  }
  app::Input input;
  if (o.all) co_return runAutoplayAll(o, input);

  // Systems first: components look them up once, when they are created. The window adds its
  // drawing system; a windowed run also swaps the silent sound backend for the sound card, which
  // opens once the first frame is shown.
  std::unique_ptr<cc::AudioBackend> sound;
  if (!o.headless && !o.screenshot)
    sound = std::make_unique<app::LateSound>(
        []() -> std::unique_ptr<cc::AudioBackend> { return app::MixerBackend::open(); });
  app::InputPump* pump = nullptr;
  const std::unique_ptr<cc::Engine> enginePtr = makeEngine(input, pump, o.headless, std::move(sound));
  cc::Engine& engine = *enginePtr;
  if (script) pump->play(std::move(*script));
  const std::string first = o.scene.value_or("Splash");
  if (!engine.scenes().has(first)) {
    std::cerr << "there is no scene called '" << cc::excerpt(first) << "'; see --help for the scene names\n";
    co_return 2;
  }
  std::optional<AutoplaySession> session;
  if (o.autoplay) {
    const AutoplayOptions ao{o.mode.value_or(std::string(modes::PizzaDelivery)),
                             o.level.value_or(1),
                             o.frames,
                             static_cast<float>(o.fps),
                             paceOf(o),
                             handsOf()};
    if (o.headless) co_return finishRun(finishAutoplay(AutoplaySession::runHeadless(engine, ao), o), engine, *pump, o);
    session.emplace(engine, ao);
    session->begin();
  } else {
    storeLevelChoice(o, first);
    engine.scenes().load(first);
  }
  if (o.headless) {
    if (o.screenshot) {
      std::cerr << "--screenshot needs a window (use xvfb-run when there is no display)\n";
      co_return 2;
    }
    const float dt = 1.0f / static_cast<float>(o.fps);
    for (int n = 0; o.frames < 0 || n < o.frames; ++n) {
      engine.frame(dt);
      if (application.isQuitRequested()) break;
    }
    co_return finishRun(0, engine, *pump, o);
  }
  const int code = co_await runWindowed(o, engine, application, input, session ? &*session : nullptr);
  co_return finishRun(code, engine, *pump, o);
}

// The run with what escapes it reported; the exit code.
app::FrameTask guarded(const app::Options o) {
  int code = 1;
  try {
    code = co_await run(o);
  } catch (const std::exception& e) {
    std::cerr << "crust-courier: " << e.what() << '\n';
  }
  co_return code;
}

}  // namespace

int main(int argc, char** argv) {
  app::Options options;
  if (auto code = app::parse(argc, argv, options)) return *code;
  // Found now rather than after a long run that would then be lost.
  if (std::string error; options.state && !cc::canReplaceFile(*options.state, error)) {
    std::cerr << "crust-courier: --state " << *options.state << ": " << error << '\n';
    return 2;
  }
  cc::Log::setVerbose(options.verbose);
  return app::FrameLoop::run(guarded(options));
}
