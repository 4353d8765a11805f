/*
 * Maps a mode name to its progress file, reads that file and prints it as one line of JSON. Each
 * way of failing goes through one helper, so a caller gets a JSON object with a file key whether
 * or not a record was found.
 */
#include "progress/ProgressShow.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "progress/ModeFiles.h"
#include "progress/ProgressFile.h"

namespace {

using Json = nlohmann::ordered_json;

std::string text(const Json& j) {
  // A data folder path need not be UTF-8; show such bytes as U+FFFD rather than fail.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// ordered_json writes keys in the order they were assigned, so file comes before record and error
// here.
std::string failure(Json file, const std::string& error) {
  Json out;
  out["file"] = std::move(file);
  out["record"] = nullptr;
  out["error"] = error;
  return text(out);
}

}  // namespace

bool isProgressMode(std::string_view mode) { return progressFileOf(mode).has_value(); }

std::string progressShowJson(const std::filesystem::path& dataFolder, std::string_view mode) {
  const std::optional<std::string_view> base = progressFileOf(mode);
  if (!base)
    return failure(nullptr, "unknown mode \"" + std::string(mode) + "\": the modes are \"" +
                                std::string(modes::PizzaDelivery) + "\" and \"" + std::string(modes::Ramps) + "\"");
  const std::filesystem::path path = *ProgressFile::pathFor(dataFolder, *base);

  ProgressFile::Loaded got = ProgressFile::read(dataFolder, *base);
  if (!got.data) {
    // A missing file gets a fixed message; the other outcomes without data carry the reader's own
    // problem text.
    if (got.outcome == ProgressFile::Outcome::Missing) return failure(path.string(), "no progress file");
    return failure(path.string(), got.problem);
  }
  const LevelData& data = *got.data;
  Json out;
  out["file"] = path.string();
  // A list absent from the record prints as [], the same as a stored empty one.
  out["Stars"] = data.Stars ? *data.Stars : std::vector<int32_t>{};
  out["highScore"] = data.highScore;
  out["Levels"] = data.Levels ? *data.Levels : std::vector<bool>{};
  out["IsGameStartedFirstTime"] = data.IsGameStartedFirstTime;
  return text(out);
}
