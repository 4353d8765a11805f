/*
 * Locates the content folder and turns the configuration file in it into a Config. load reads the
 * file and passes its text to parse, which stops at the first problem. A ContentError from the
 * read and parse helpers is rethrown as ConfigError with the same message, so callers handle both
 * kinds of failure alike.
 */
#include "platform/app/Config.h"

#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/app/ContentJson.h"

namespace cc {
namespace {

std::string jsonTypeName(const nlohmann::json& value) { return value.type_name(); }

}  // namespace

// The first source that is set decides: if its path is not a folder this throws, and does not try
// the next source.
std::filesystem::path Config::findContentDir(const std::optional<std::filesystem::path>& explicitDir,
                                             const std::optional<std::filesystem::path>& fallbackDir) {
  std::filesystem::path dir;
  std::string origin;
  const char* variable = std::getenv(kContentDirVariable);
  if (explicitDir) {
    dir = *explicitDir;
    origin = "the given content folder";
  } else if (variable && *variable) {
    dir = variable;
    origin = std::string("$") + kContentDirVariable;
  } else if (fallbackDir) {
    dir = *fallbackDir;
    origin = "the default content folder";
  } else {
    throw ConfigError(std::string("no content folder: set ") + kContentDirVariable + " to the folder that holds " +
                      kFileName);
  }
  // With an error code, a failed lookup yields false and ends in the ConfigError below instead of
  // a filesystem_error.
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    throw ConfigError(dir.string() + ": " + origin + " is not a folder");
  }
  return dir;
}

Config Config::load(const std::filesystem::path& contentDir) {
  const std::filesystem::path file = contentDir / kFileName;
  std::string text;
  try {
    text = readDataFile(file);
  } catch (const ContentError& e) {
    throw ConfigError(e.what());
  }
  return parse(text, file.string());
}

Config Config::parse(const std::string& text, const std::string& fileName) {
  // Only builds the error; each caller has to throw it.
  auto fail = [&](const std::string& problem) { return ConfigError(fileName + ": " + problem); };
  nlohmann::json doc;
  try {
    doc = parseDataJson(text, fileName);
  } catch (const ContentError& e) {
    throw ConfigError(e.what());
  }
  if (!doc.is_object()) throw fail("the top level must be an object, not " + jsonTypeName(doc));

  Config config;
  auto id = doc.find("applicationIdentifier");
  if (id == doc.end()) throw fail("\"applicationIdentifier\" is missing");
  if (!id->is_string() || id->get_ref<const std::string&>().empty()) {
    throw fail("\"applicationIdentifier\" must be a non-empty string");
  }
  config.applicationIdentifier_ = id->get<std::string>();

  if (auto balances = doc.find("startingBalances"); balances != doc.end()) {
    if (!balances->is_object()) {
      throw fail("\"startingBalances\" must be an object of currency names and amounts, not " +
                 jsonTypeName(*balances));
    }
    using Limits = std::numeric_limits<std::int32_t>;
    for (const auto& [name, amount] : balances->items()) {
      bool fits = amount.is_number_integer();
      // Large unsigned values are checked before the conversion to int64: 18446744073709551615
      // would turn into -1 there and pass the range test below.
      if (fits && amount.is_number_unsigned()) {
        fits = amount.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
      }
      std::int64_t value = fits ? amount.get<std::int64_t>() : 0;
      if (!fits || value < Limits::min() || value > Limits::max()) {
        throw fail("\"startingBalances\".\"" + excerpt(name) + "\" must be a whole number from " +
                   std::to_string(Limits::min()) + " to " + std::to_string(Limits::max()) + ", not " +
                   excerptValue(amount));
      }
      config.startingBalances_.emplace(name, static_cast<std::int32_t>(value));
    }
  }
  // The move empties doc, so every setting must be read before this.
  config.json_ = std::make_shared<const nlohmann::json>(std::move(doc));
  return config;
}

}  // namespace cc
