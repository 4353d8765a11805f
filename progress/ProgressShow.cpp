#include "progress/ProgressShow.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <vector>

#include "progress/ModeFiles.h"
#include "progress/NrbfFormat.h"
#include "progress/NrbfReader.h"
#include "progress/ProgressFile.h"

namespace {

using Json = nlohmann::ordered_json;

std::string text(const Json& j) {
  // A data folder path need not be UTF-8; show such bytes as U+FFFD rather than fail.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string failure(Json file, const std::string& error) {
  Json out;
  out["file"] = std::move(file);
  out["record"] = nullptr;
  out["error"] = error;
  return text(out);
}

// The file's bytes, or the reason there are none worth decoding.
std::optional<std::vector<uint8_t>> readFile(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) {
    error = "no progress file";
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = "not a regular file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be opened for reading";
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  char chunk[4096];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    if (bytes.size() > nrbf::kMaxStreamBytes) {
      error = "larger than any progress file (" + std::to_string(nrbf::kMaxStreamBytes) + " bytes)";
      return std::nullopt;
    }
  }
  if (in.bad()) {
    error = "read error";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

bool isProgressMode(std::string_view mode) { return progressFileOf(mode).has_value(); }

std::string progressShowJson(const std::filesystem::path& dataFolder, std::string_view mode) {
  const std::optional<std::string_view> base = progressFileOf(mode);
  if (!base)
    return failure(nullptr, "unknown mode \"" + std::string(mode) + "\": the modes are \"" +
                                std::string(modes::PizzaDelivery) + "\" and \"" + std::string(modes::Ramps) + "\"");
  const std::filesystem::path path = *ProgressFile::pathFor(dataFolder, *base);

  std::string error;
  const std::optional<std::vector<uint8_t>> bytes = readFile(path, error);
  if (!bytes) return failure(path.string(), error);
  nrbf::ReadResult result = nrbf::readLevelData(*bytes);
  if (!result.data) return failure(path.string(), result.error);

  const LevelData& data = *result.data;
  Json out;
  out["file"] = path.string();
  out["Stars"] = data.Stars ? *data.Stars : std::vector<int32_t>{};
  out["highScore"] = data.highScore;
  out["Levels"] = data.Levels ? *data.Levels : std::vector<bool>{};
  out["IsGameStartedFirstTime"] = data.IsGameStartedFirstTime;
  return text(out);
}
