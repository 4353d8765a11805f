#pragma once
// The game's configuration file, config.json in the content data folder (the folder of level,
// catalogue and text files that ships with the game, not the player's save folder).
//
//     {
//       "applicationIdentifier": "com.example.game",       required, non-empty string
//       "startingBalances": {"coins": 500, "cash": 5}      optional; 32-bit whole numbers
//     }
//
// Other members are kept and reachable through json() for the subsystems that own them.
// Every problem is reported as a ConfigError naming the file and what is wrong with it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace cc {

class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Config {
 public:
  static constexpr const char* kFileName = "config.json";
  static constexpr const char* kContentDirVariable = "CC_DATA_DIR";

  // The content data folder: the explicit folder (a command-line flag) if given, else
  // $CC_DATA_DIR if set and non-empty, else the caller's built-in default. Throws ConfigError
  // when none is given or the chosen one is not a folder.
  static std::filesystem::path findContentDir(const std::optional<std::filesystem::path>& explicitDir,
                                              const std::optional<std::filesystem::path>& fallbackDir);

  static Config load(const std::filesystem::path& contentDir);                // reads contentDir/config.json
  static Config parse(const std::string& text, const std::string& fileName);  // throws ConfigError

  const std::string& applicationIdentifier() const { return applicationIdentifier_; }
  const std::map<std::string, std::int32_t, std::less<>>& startingBalances() const { return startingBalances_; }
  const nlohmann::json& json() const { return *json_; }  // the whole document

 private:
  Config() = default;
  std::shared_ptr<const nlohmann::json> json_;  // shared: copies of a Config are cheap
  std::string applicationIdentifier_;
  std::map<std::string, std::int32_t, std::less<>> startingBalances_;
};

}  // namespace cc
