#include "progress/ProgressFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "progress/NrbfFormat.h"
#include "progress/NrbfReader.h"
#include "progress/NrbfWriter.h"

namespace {

// Closes the descriptor on every way out of a function.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the result: a delayed write error can surface only here.
  bool close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string reason(int error) { return std::strerror(error); }

// A base name from the caller, made safe to put in a log line.
std::string shown(std::string_view name) {
  std::string out;
  for (char c : name.substr(0, 80)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
  return out;
}

// Fails a save: logs, removes the temporary file, keeps errno's reason in the message.
bool saveFailed(const std::filesystem::path& path, const std::string& what, const std::filesystem::path& temp) {
  int error = errno;
  if (!temp.empty()) ::unlink(temp.c_str());
  cc::Log::warn("progress file " + path.string() + " not saved: " + what + ": " + reason(error));
  return false;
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

std::optional<LevelData> ProgressFile::load(const std::filesystem::path& dataFolder, std::string_view baseName) {
  std::optional<std::filesystem::path> path = pathFor(dataFolder, baseName);
  if (!path) {
    cc::Log::line("progress file name refused, it would leave the data folder: " + shown(baseName));
    return std::nullopt;
  }
  Fd fd(::open(path->c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    cc::Log::line(errno == ENOENT ? "no progress file at " + path->string()
                                  : "cannot open progress file " + path->string() + ": " + reason(errno));
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    cc::Log::line("progress file " + path->string() + " is not a regular file");
    return std::nullopt;
  }

  // Read up to one byte past the limit so an oversized file is noticed, whatever fstat said.
  const size_t limit = nrbf::kMaxStreamBytes + 1;
  std::vector<uint8_t> bytes(std::min<size_t>(static_cast<size_t>(std::max<off_t>(info.st_size, 0)), limit - 1) + 1);
  size_t size = 0;
  while (true) {
    if (size == bytes.size()) {
      if (size == limit) break;
      bytes.resize(std::min(size * 2, limit));  // the file grew since fstat
    }
    ssize_t got = ::read(fd.get(), bytes.data() + size, bytes.size() - size);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      cc::Log::line("cannot read progress file " + path->string() + ": " + reason(errno));
      return std::nullopt;
    }
    size += static_cast<size_t>(got);
  }
  bytes.resize(size);

  nrbf::ReadResult result = nrbf::readLevelData(bytes);
  if (!result.data) cc::Log::line("progress file " + path->string() + " not used: " + result.error);
  return std::move(result.data);
}

bool ProgressFile::save(const std::filesystem::path& dataFolder, std::string_view baseName, const LevelData& data,
                        WriteAll writeAll) {
  std::optional<std::filesystem::path> path = pathFor(dataFolder, baseName);
  if (!path) {
    cc::Log::warn("progress file name refused, it would leave the data folder: " + shown(baseName));
    return false;
  }
  std::optional<std::vector<uint8_t>> bytes = nrbf::writeLevelData(data);
  if (!bytes) {
    cc::Log::warn("progress file " + path->string() + " not saved: the record is too large");
    return false;
  }

  std::filesystem::path temp = *path;
  temp += ".tmp";
  ::unlink(temp.c_str());  // a leftover of a crashed save; starting afresh also never follows a link
  Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (fd.get() < 0) return saveFailed(*path, "cannot create " + temp.string(), {});
  if (!writeAll(fd.get(), *bytes)) return saveFailed(*path, "write", temp);
  if (::fsync(fd.get()) != 0) return saveFailed(*path, "flush", temp);
  if (!fd.close()) return saveFailed(*path, "close", temp);
  if (::rename(temp.c_str(), path->c_str()) != 0) return saveFailed(*path, "rename", temp);

  // The rename itself is only durable once the folder is flushed.
  Fd folder(::open(path->parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0 || ::fsync(folder.get()) != 0) {
    cc::Log::warn("progress file " + path->string() + " replaced but its folder not flushed to disk: " + reason(errno));
    return false;
  }
  return true;
}

bool ProgressFile::writeFully(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = ENOSPC;
      return false;
    }
    bytes = bytes.subspan(static_cast<size_t>(put));
  }
  return true;
}
