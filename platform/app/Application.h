#pragma once
// What the game asks of the running application: the persistent data folder, the application
// identifier, opening a web address, quitting, and the screen's sleep timeout.
//
// The executable builds one Application at start and installs it (Scope or install()); game
// code reaches it through Application::current(). Tests build and install their own, usually
// headless, where opening an address only writes "open URL <url>" to the log.
//
// The persistent data folder is, in order: the --data-dir folder, $XDG_DATA_HOME/crust-courier
// (when that variable holds an absolute path), ~/.local/share/crust-courier. It is created when
// missing.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Installable.h"

namespace cc {

class AppError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class SleepTimeout { SystemSetting, NeverSleep };

struct AppOptions {
  std::optional<std::filesystem::path> dataDir = {};  // --data-dir; relative to the working folder
  std::string applicationIdentifier = {};             // from the configuration
  bool headless = false;                              // no window: URLs are logged, not opened
  // Hands an accepted address to the system, true when it went; empty: the desktop's browser
  // through xdg-open. A browser page opens it in a new tab instead.
  std::function<bool(std::string_view)> openLink = {};
};

class Application : public Installable<Application> {
 public:
  static constexpr const char* kFolderName = "crust-courier";
  static constexpr const char* kServiceName = "application";

  explicit Application(const AppOptions& options);  // finds and creates the data folder; throws AppError
  ~Application();                                   // uninstalls itself if installed
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  const std::filesystem::path& persistentDataPath() const { return dataPath_; }  // absolute
  const std::string& identifier() const { return identifier_; }
  bool isHeadless() const { return headless_; }

  // Opens an http or https address in the desktop's browser (xdg-open, started without a
  // shell) or through the options' openLink; headless, only logs it. Other addresses are refused with a warning. Returns whether
  // the address was accepted and handed on.
  bool openURL(std::string_view url);
  const std::string& lastOpenedURL() const { return lastOpenedURL_; }  // "" until one is accepted

  void quit() { quitRequested_ = true; }  // the frame loop ends after the current frame
  bool isQuitRequested() const { return quitRequested_; }

  // Stored here; the windowed loop applies it to the display.
  void setSleepTimeout(SleepTimeout timeout) { sleepTimeout_ = timeout; }
  SleepTimeout sleepTimeout() const { return sleepTimeout_; }

  // An absolute http:// or https:// address with a host and no spaces or control characters.
  static bool isWebURL(std::string_view url);
  // The argument vector that opens url ({"xdg-open", url}); empty when the address is refused.
  static std::vector<std::string> openURLCommand(std::string_view url);
  // The data folder rule above, from the flag and the two variables (null or "" when unset).
  // Throws AppError when nothing gives a folder.
  // The data folder an Application made with these options would use; nothing is created.
  static std::filesystem::path dataFolderFor(const AppOptions& options);
  static std::filesystem::path resolveDataDir(const std::optional<std::filesystem::path>& flag, const char* xdgDataHome,
                                              const char* home);

 private:
  void reapLaunched();  // collects browser launchers that have finished

  std::filesystem::path dataPath_;
  std::string identifier_;
  bool headless_;
  std::function<bool(std::string_view)> openLink_;
  std::string lastOpenedURL_;
  bool quitRequested_ = false;
  SleepTimeout sleepTimeout_ = SleepTimeout::SystemSetting;
  std::vector<pid_t> launched_;
};

}  // namespace cc
