#include "progress/ProgressFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "progress/NrbfFormat.h"
#include "progress/NrbfReader.h"
#include "progress/NrbfWriter.h"

namespace {

// Files of this process that could not be reached: why, and the progress made since.
struct Held {
  std::string problem;
  std::optional<LevelData> data;
};
std::map<std::filesystem::path, Held>& heldBack() {
  static std::map<std::filesystem::path, Held> files;
  return files;
}

std::string reason(int error) { return std::strerror(error); }

// A base name from the caller, made safe to put in a log line.
std::string shown(std::string_view name) {
  std::string out;
  for (char c : name.substr(0, 80)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
  return out;
}

// What no game writes, in a record that reads well: the stars of a level are 0 to 3, and the
// score never goes below 0. Such a record came from damage or another program, not from play.
std::string impossibleValues(const LevelData& data) {
  if (data.Stars)
    for (size_t i = 0; i < data.Stars->size(); ++i)
      if (const int32_t s = (*data.Stars)[i]; s < 0 || s > 3)
        return "level " + std::to_string(i + 1) + " has " + std::to_string(s) + " stars, and 0 to 3 are possible";
  if (data.highScore < 0) return "the high score is " + std::to_string(data.highScore) + ", below 0";
  return {};
}

ProgressFile::Loaded unreachable(std::string problem) {
  return {ProgressFile::Outcome::HeldBack, std::nullopt, std::move(problem), {}};
}

}  // namespace

std::optional<std::filesystem::path> ProgressFile::pathFor(const std::filesystem::path& dataFolder,
                                                           std::string_view baseName) {
  if (baseName.find('/') != std::string_view::npos || baseName.find("..") != std::string_view::npos ||
      baseName.find('\0') != std::string_view::npos)
    return std::nullopt;
  std::filesystem::path folder = dataFolder.empty() ? std::filesystem::path(".") : dataFolder;
  return folder / (std::string(baseName) + ".dat");
}

ProgressFile::Loaded ProgressFile::read(const std::filesystem::path& dataFolder, std::string_view baseName) {
  std::optional<std::filesystem::path> path = pathFor(dataFolder, baseName);
  if (!path) return unreachable("progress file name refused, it would leave the data folder: " + shown(baseName));
  const std::string name = path->string();

  // The type first: opening a pipe for reading would wait for a writer that never comes.
  struct stat info {};
  if (::stat(path->c_str(), &info) != 0) {
    if (errno == ENOENT) return {Outcome::Missing, std::nullopt, "no progress file at " + name, {}};
    return unreachable("cannot open progress file " + name + ": " + reason(errno));
  }
  if (!S_ISREG(info.st_mode)) return unreachable("progress file " + name + " is not a regular file");
  const int fd = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {Outcome::Missing, std::nullopt, "no progress file at " + name, {}};
    return unreachable("cannot open progress file " + name + ": " + reason(errno));
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  // Checked again on what was opened, in case the name was swapped in between.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    return unreachable("progress file " + name + " is not a regular file");

  // Read up to one byte past the limit so an oversized file is noticed, whatever fstat said.
  const size_t limit = nrbf::kMaxStreamBytes + 1;
  std::vector<uint8_t> bytes(std::min<size_t>(static_cast<size_t>(std::max<off_t>(info.st_size, 0)), limit - 1) + 1);
  size_t size = 0;
  while (true) {
    if (size == bytes.size()) {
      if (size == limit) break;
      bytes.resize(std::min(size * 2, limit));  // the file grew since fstat
    }
    ssize_t got = ::read(fd, bytes.data() + size, bytes.size() - size);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return unreachable("cannot read progress file " + name + ": " + reason(errno));
    size += static_cast<size_t>(got);
  }
  bytes.resize(size);

  nrbf::ReadResult result = nrbf::readLevelData(bytes);
  if (!result.data) return {Outcome::Damaged, std::nullopt, "progress file " + name + " not used: " + result.error, {}};
  if (const std::string why = impossibleValues(*result.data); !why.empty())
    return {Outcome::Damaged, std::nullopt, "progress file " + name + " not used: " + why, {}};
  return {Outcome::Read, std::move(result.data), {}, {}};
}

ProgressFile::Loaded ProgressFile::take(const std::filesystem::path& dataFolder, std::string_view baseName) {
  const std::optional<std::filesystem::path> path = pathFor(dataFolder, baseName);
  if (path) {
    if (auto held = heldBack().find(*path); held != heldBack().end())
      return {Outcome::HeldBack, held->second.data, held->second.problem, {}};
  }
  Loaded got = read(dataFolder, baseName);
  switch (got.outcome) {
    case Outcome::Read: break;
    case Outcome::Missing: cc::Log::line(got.problem); break;
    case Outcome::Damaged: {
      std::string problem;
      got.aside = cc::moveAside(*path, {}, problem);
      if (got.aside.empty()) {
        // Writing a fresh record would destroy the only copy: leave it, as for a locked file.
        got = unreachable(got.problem + "; and " + problem);
        heldBack()[*path] = {got.problem, std::nullopt};
        cc::Log::warn(got.problem + "; this session's progress is kept in memory only");
        break;
      }
      got.outcome = Outcome::MovedAside;
      cc::Log::warn(got.problem + "; it was moved to " + got.aside.string() + " and fresh progress started");
      break;
    }
    case Outcome::MovedAside: break;
    case Outcome::HeldBack:
      if (path) heldBack()[*path] = {got.problem, std::nullopt};
      cc::Log::warn(got.problem + "; it is left as it is, and this session's progress is kept in memory only");
      break;
  }
  return got;
}

std::optional<LevelData> ProgressFile::load(const std::filesystem::path& dataFolder, std::string_view baseName) {
  Loaded got = read(dataFolder, baseName);
  if (got.outcome != Outcome::Read) cc::Log::line(got.problem);
  return std::move(got.data);
}

bool ProgressFile::save(const std::filesystem::path& dataFolder, std::string_view baseName, const LevelData& data,
                        WriteAll writeAll) {
  std::optional<std::filesystem::path> path = pathFor(dataFolder, baseName);
  if (!path) {
    cc::Log::warn("progress file name refused, it would leave the data folder: " + shown(baseName));
    return false;
  }
  if (auto held = heldBack().find(*path); held != heldBack().end()) {
    held->second.data = data;
    cc::Log::line("progress file " + path->string() + " is held back this session: progress kept in memory only");
    return false;
  }
  std::optional<std::vector<uint8_t>> bytes = nrbf::writeLevelData(data);
  if (!bytes) {
    cc::Log::warn("progress file " + path->string() + " not saved: the record is too large");
    return false;
  }
  std::string error;
  if (!cc::replaceFile(*path, *bytes, error, writeAll)) {
    cc::Log::warn("progress file " + path->string() + " not saved: " + error);
    return false;
  }
  return true;
}

void ProgressFile::forgetHeldBack() { heldBack().clear(); }
