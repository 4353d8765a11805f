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
#include "platform/core/Notices.h"
#include "progress/NrbfFormat.h"
#include "progress/NrbfReader.h"
#include "progress/NrbfWriter.h"

namespace {

// Files of this process whose progress lives in memory: why, and the progress made since. A
// file that could not be reached is left alone until the game closes; one that could be read
// but not written (a read-only folder, a full disk) is written again as soon as it can be.
struct Held {
  std::string problem;
  std::optional<LevelData> data;
  bool retry = false;                       // a failed write, tried again
  cc::WriteAll writeAll = &cc::writeFully;  // how the failed write wrote, so a retry writes alike
};
// Keyed by the path exactly as pathFor() builds it, so take() and save() must be given the same
// spelling of the data folder to meet at one entry.
std::map<std::filesystem::path, Held>& heldBack() {
  static std::map<std::filesystem::path, Held> files;
  return files;
}

std::string reason(int error) { return std::strerror(error); }

// A base name from the caller, made safe to put in a log line.
std::string shown(std::string_view name) {
  std::string out;
  // Control and non-ASCII bytes become '?', so a line break in a name cannot split the log line.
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
  // A reset writes its request with fresh arrays; one that carries progress is a flipped flag,
  // and taking it at its word would throw that progress away without a copy.
  if (data.IsGameStartedFirstTime) {
    const bool starred = data.Stars && std::any_of(data.Stars->begin(), data.Stars->end(), [](int32_t s) { return s; });
    const bool opened = data.Levels && std::find(data.Levels->begin() + (data.Levels->empty() ? 0 : 1),
                                                 data.Levels->end(), true) != data.Levels->end();
    if (starred || opened) return "it asks for fresh progress but holds stars or open levels";
  }
  return {};
}

ProgressFile::Loaded unreachable(std::string problem) {
  return {ProgressFile::Outcome::HeldBack, std::nullopt, std::move(problem), {}};
}

// Why a write failed, in the player's words, from the errno the failed write left.
std::string plainReason(int error, const std::filesystem::path& file, const std::string& detail) {
  switch (error) {
    case EROFS:
    case EACCES:
    case EPERM: return file.parent_path().string() + " is read-only";
    case ENOSPC:
    case EDQUOT: return "the disk is full";
    default: return "cannot write " + file.string() + " (" + detail + ")";
  }
}

std::string unsavedKey(const std::filesystem::path& file) { return "progress-unsaved:" + file.stem().string(); }

// Writes the record of a held file; on success the file is no longer held. Logs and shows
// what changed.
bool writeOut(const std::filesystem::path& file, const LevelData& data, ProgressFile::WriteAll writeAll) {
  std::optional<std::vector<uint8_t>> bytes = nrbf::writeLevelData(data);
  if (!bytes) {
    cc::Log::warn("progress file " + file.string() + " not saved: the record is too large");
    return false;
  }
  std::string error;
  const bool held = heldBack().contains(file);
  if (cc::replaceFile(file, *bytes, error, writeAll)) {
    if (held) {
      heldBack().erase(file);
      cc::Notices::clear(unsavedKey(file));
      cc::Log::line("progress file " + file.string() + " can be written again; this session's levels are saved");
    }
    return true;
  }
  const std::string reason = plainReason(errno, file, error);
  Held& entry = heldBack()[file];
  // Every retry that fails the same way would say the same again.
  if (!held || entry.problem != reason)
    cc::Log::warn("progress file " + file.string() + " not saved: " + error + "; kept in memory and tried again");
  entry = {reason, data, true, writeAll};
  cc::Notices::post(unsavedKey(file), "progress can't be saved: " + reason +
                                          ". This session's levels are kept and saved when the file can be written");
  return false;
}

}  // namespace

std::optional<std::filesystem::path> ProgressFile::pathFor(const std::filesystem::path& dataFolder,
                                                           std::string_view baseName) {
  // The test for ".." is a plain substring search, so "a..b" is refused too.
  if (baseName.find('/') != std::string_view::npos || baseName.find("..") != std::string_view::npos ||
      baseName.find('\0') != std::string_view::npos)
    return std::nullopt;
  std::filesystem::path folder = dataFolder.empty() ? std::filesystem::path(".") : dataFolder;
  // Folder "save" and name "story" give save/story.dat.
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
    if (auto held = heldBack().find(*path); held != heldBack().end()) {
      // A failed write is tried again here, so a visit of the level list after the disk was
      // freed saves what the session kept.
      if (held->second.retry && held->second.data) {
        LevelData data = *held->second.data;
        if (writeOut(*path, data, held->second.writeAll)) return {Outcome::Read, std::move(data), {}, {}};
        held = heldBack().find(*path);
        return {Outcome::Unsaved, held->second.data, held->second.problem, {}};
      }
      return {Outcome::HeldBack, held->second.data, held->second.problem, {}};
    }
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
    case Outcome::MovedAside:
    case Outcome::Unsaved: break;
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
  if (auto held = heldBack().find(*path); held != heldBack().end() && !held->second.retry) {
    held->second.data = data;
    cc::Log::line("progress file " + path->string() + " is held back this session: progress kept in memory only");
    return false;
  }
  return writeOut(*path, data, writeAll);
}

bool ProgressFile::retryUnsaved() {
  std::vector<std::pair<std::filesystem::path, Held>> due;
  for (const auto& [file, held] : heldBack())
    if (held.retry && held.data) due.emplace_back(file, held);
  bool all = true;
  for (const auto& [file, held] : due) all = writeOut(file, *held.data, held.writeAll) && all;
  return all;
}

bool ProgressFile::unsaved() {
  for (const auto& [file, held] : heldBack())
    if (held.retry) return true;
  return false;
}

void ProgressFile::forgetHeldBack() {
  for (const auto& [file, held] : heldBack())
    if (held.retry) cc::Notices::clear(unsavedKey(file));
  heldBack().clear();
}
