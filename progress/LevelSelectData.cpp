/*
 * Turns the content folder's JSON into the level-select settings, starting from the struct's
 * defaults and overwriting only what the files give. `load` runs `parse` on the screen's own file
 * first, then lets the play scene's level lists replace both counts. The helpers check each value
 * before converting it and report a bad one through `fail`, so the caller gets either a complete
 * result or an exception.
 */
#include "progress/LevelSelectData.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/app/ContentJson.h"
#include "state/Keys.h"

namespace {

using Json = nlohmann::json;

[[noreturn]] void fail(const std::string& fileName, const std::string& what) {
  throw LevelSelectDataError(fileName + ": " + what);
}

// Rethrows the platform's ContentError as LevelSelectDataError, so callers have one type to catch
// for syntax and value errors alike.
Json parseText(const std::string& text, const std::string& fileName) {
  try {
    return cc::parseDataJson(text, fileName);
  } catch (const cc::ContentError& e) {
    throw LevelSelectDataError(e.what());
  }
}

std::optional<std::string> readIfPresent(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  try {
    return cc::readDataFile(path);
  } catch (const cc::ContentError& e) {
    throw LevelSelectDataError(e.what());
  }
}

// The type test must come first, since `get` throws the JSON library's own exception on a text or
// a list. 5.0 is refused too, being stored as a float. The range is tested as long long, so a huge
// number is refused before the narrowing to int.
int levelCount(const Json& value, const std::string& fileName, const std::string& member) {
  if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > 10000)
    fail(fileName, "\"" + member + "\" must be a whole number from 1 to 10000");
  return value.get<int>();
}

// The two level lists of the play scene's data: "deliveryLevels" (indices 0 to 14) and
// "rampLevels" (from index 15).
void takeCountsFromLevels(const Json& doc, const std::string& fileName, LevelSelectData& out) {
  if (!doc.is_object()) fail(fileName, "the top level must be an object");
  // Only the length counts; the entries are not looked at. Both lists are required, so a file with
  // just one is an error.
  auto count = [&](const char* name) -> int {
    if (!doc.contains(name)) fail(fileName, std::string("has no \"") + name + "\" list");
    const Json& list = doc.at(name);
    if (!list.is_array() || list.empty()) fail(fileName, std::string("\"") + name + "\" must be a non-empty list");
    return static_cast<int>(list.size());
  };
  out.deliveryLevels = count("deliveryLevels");
  out.rampLevels = count("rampLevels");
}

}  // namespace

LevelSelectData LevelSelectData::parse(const std::string& text, const std::string& fileName) {
  const Json doc = parseText(text, fileName);
  if (!doc.is_object()) fail(fileName, "the top level must be an object");
  LevelSelectData out;
  if (doc.contains("levelCounts")) {
    const Json& counts = doc.at("levelCounts");
    if (!counts.is_object()) fail(fileName, "\"levelCounts\" must be an object");
    // A misspelt mode such as "ramp" stops the load instead of leaving its count at the default.
    for (auto& [mode, value] : counts.items()) {
      if (mode == modes::PizzaDelivery)
        out.deliveryLevels = levelCount(value, fileName, "levelCounts." + mode);
      else if (mode == modes::Ramps)
        out.rampLevels = levelCount(value, fileName, "levelCounts." + mode);
      else
        fail(fileName, "\"levelCounts\" names an unknown mode \"" + cc::excerpt(mode) + "\"");
    }
  }
  if (doc.contains("offset")) {
    // A share of the list's scroll range.
    const Json& offset = doc.at("offset");
    if (!offset.is_number() || !std::isfinite(offset.get<double>()) || std::fabs(offset.get<double>()) > 1.0)
      fail(fileName, "\"offset\" must be a number from -1 to 1");
    out.offset = offset.get<float>();
  }
  if (doc.contains("greetings")) {
    const Json& g = doc.at("greetings");
    if (!g.is_array()) fail(fileName, "\"greetings\" must be a list of texts");
    // The file's texts replace the default ones rather than adding to them.
    out.greetings.clear();
    for (const Json& item : g) {
      if (!item.is_string()) fail(fileName, "\"greetings\" must be a list of texts");
      out.greetings.push_back(item.get<std::string>());
    }
    // The screen shows four greetings; fewer would leave its later turns blank.
    if (out.greetings.size() < 4) fail(fileName, "\"greetings\" needs at least 4 texts");
  }
  return out;
}

LevelSelectData LevelSelectData::load(const std::filesystem::path& contentDir) {
  const std::filesystem::path own = contentDir / kFileName;
  LevelSelectData out;
  if (std::optional<std::string> text = readIfPresent(own)) out = parse(*text, own.string());
  const std::filesystem::path levels = contentDir / kLevelsFileName;
  // Must follow `parse`, whose result overwrites `out` whole. With 20 under "PizzaDelivery" and 12
  // entries in "deliveryLevels", the count ends as 12; offset and greetings stay.
  if (std::optional<std::string> text = readIfPresent(levels))
    takeCountsFromLevels(parseText(*text, levels.string()), levels.string(), out);
  return out;
}
