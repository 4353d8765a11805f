/*
 * Settles where saved data lives when an Application is made, and later hands web addresses to the
 * system. The constructor picks one folder from the options and environment and creates it, or
 * throws AppError. openURL filters the address first, then takes one of three routes: log only,
 * the openLink callback, or a spawned process. Ids of spawned processes stay in launched_ until a
 * later spawn or the destructor finds them finished.
 */
#include "platform/app/Application.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/core/Log.h"

extern char** environ;

namespace cc {
namespace {

// prefix is in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  // The size test must come first: std::equal gets no end for text and would read past a shorter
  // one.
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
           return std::tolower(static_cast<unsigned char>(c)) == lower;
         });
}

std::string passwordFileHome() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no size, hence the fallback of 16384 bytes.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
  return found->pw_dir ? found->pw_dir : "";
}

}  // namespace

std::filesystem::path Application::dataFolderFor(const AppOptions& options) {
  const char* home = std::getenv("HOME");
  // Declared outside the if because home may point into it until resolveDataDir returns.
  std::string homeFromPasswd;
  if (!home || !*home) {
    homeFromPasswd = passwordFileHome();
    home = homeFromPasswd.c_str();
  }
  return resolveDataDir(options.dataDir, std::getenv("XDG_DATA_HOME"), home);
}

Application::Application(const AppOptions& options)
    : identifier_(options.applicationIdentifier), headless_(options.headless), openLink_(options.openLink) {
  dataPath_ = dataFolderFor(options);
  std::error_code ec;
  std::filesystem::create_directories(dataPath_, ec);
  if (ec || !std::filesystem::is_directory(dataPath_)) {
    throw AppError("cannot use " + dataPath_.string() +
                   " as the data folder: " + (ec ? ec.message() : std::string("it is not a folder")));
  }
}

Application::~Application() { reapLaunched(); }

std::filesystem::path Application::resolveDataDir(const std::optional<std::filesystem::path>& flag,
                                                  const char* xdgDataHome, const char* home) {
  if (flag) {
    if (flag->empty()) throw AppError("--data-dir needs a folder");
    // Made absolute now, so a later change of working folder does not move the data.
    return std::filesystem::absolute(*flag).lexically_normal();
  }
  // The base-directory rules ignore a relative XDG_DATA_HOME.
  if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute()) {
    return std::filesystem::path(xdgDataHome) / kFolderName;
  }
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / kFolderName;
  throw AppError("cannot find a folder for saved data: give --data-dir, or set XDG_DATA_HOME or HOME");
}

bool Application::isWebURL(std::string_view url) {
  std::string_view rest;
  if (startsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (startsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  bool printable = std::all_of(url.begin(), url.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte < 0x7f;
  });
  std::size_t hostEnd = rest.find_first_of("/?#");
  return printable && hostEnd != 0 && !rest.empty();
}

std::vector<std::string> Application::openURLCommand(std::string_view url) {
  if (!isWebURL(url)) return {};
  return {"xdg-open", std::string(url)};
}

bool Application::openURL(std::string_view url) {
  std::vector<std::string> command = openURLCommand(url);
  if (command.empty()) {
    Log::warn("refusing to open \"" + std::string(url) + "\": only http and https addresses are opened");
    return false;
  }
  if (headless_) {
    Log::line("open URL " + std::string(url));
    lastOpenedURL_ = url;
    return true;
  }
  if (openLink_) {
    if (!openLink_(url)) {
      Log::warn("cannot open " + std::string(url));
      return false;
    }
    Log::line("open URL " + std::string(url));
    lastOpenedURL_ = url;
    return true;
  }
  reapLaunched();
  std::vector<char*> argv;
  // argv holds pointers into command's strings, so command must stay alive and unchanged until the
  // spawn call returns.
  for (std::string& arg : command) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  // posix_spawnp returns the error number itself, so rc is what strerror gets, not errno.
  if (rc != 0) {
    Log::warn("cannot open " + std::string(url) + ": " + command[0] + ": " + std::strerror(rc));
    return false;
  }
  launched_.push_back(pid);
  Log::line("open URL " + std::string(url));
  lastOpenedURL_ = url;
  return true;
}

void Application::reapLaunched() {
  std::erase_if(launched_, [](pid_t pid) {
    int status = 0;
    // WNOHANG makes waitpid return 0 for a launcher still running, which keeps its id in the list
    // without blocking. ECHILD means there is no such child to wait for, so that id is dropped
    // too.
    pid_t done = waitpid(pid, &status, WNOHANG);
    return done == pid || (done < 0 && errno == ECHILD);
  });
}

}  // namespace cc
