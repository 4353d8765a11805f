#pragma once
// The progress file of one game mode: <data folder>/<base name>.dat, holding one LevelData.
//
// Loading never fails loudly: a missing, unreadable or foreign file is simply no record, and
// the reason goes to the diagnostic log. Saving replaces the file atomically (write a temporary
// file beside it, flush it and the folder to disk, rename it over the old one), so a crash or a
// full disk leaves either the old progress or the new, never a torn file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "progress/LevelData.h"

class ProgressFile {
 public:
  // Writes all of `bytes` to the open file `fd`; false with errno set when it cannot.
  using WriteAll = bool (*)(int fd, std::span<const uint8_t> bytes);

  // The file for `baseName` inside `dataFolder`; none when the name contains '/', ".." or NUL.
  static std::optional<std::filesystem::path> pathFor(const std::filesystem::path& dataFolder,
                                                      std::string_view baseName);

  // The record in the file; none (and a log line saying why) when there is no usable record.
  static std::optional<LevelData> load(const std::filesystem::path& dataFolder, std::string_view baseName);

  // Replaces the file with `data`; true only once the new file is durably in place. On false
  // (logged) the previous file is untouched and no temporary file is left behind.
  static bool save(const std::filesystem::path& dataFolder, std::string_view baseName, const LevelData& data,
                   WriteAll writeAll = &writeFully);

  // The default WriteAll: write(2) until done, retrying interrupted and partial writes.
  static bool writeFully(int fd, std::span<const uint8_t> bytes);
};
