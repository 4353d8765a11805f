/*
 * Puts file contents in place whole, and sets damaged files aside under a stamped name.
 * replaceFile hands the bytes to its WriteAll, then flushes, closes, renames and flushes the
 * folder, reporting a failing step through failed(). canReplaceFile tries out the first step of
 * that path under the same .tmp name, so the two must not run at once for one file.
 */
#include "platform/core/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/core/FileDescriptor.h"

namespace cc {
namespace {

using Fd = FileDescriptor;

// errno is saved first because unlink may overwrite it, and is put back for the caller. An empty
// temp means there is no temporary file to remove.
bool failed(std::string& error, const std::string& what, const std::filesystem::path& temp) {
  const int saved = errno;
  if (!temp.empty()) ::unlink(temp.c_str());
  error = what + ": " + std::strerror(saved);
  errno = saved;
  return false;
}

}  // namespace

// An empty span succeeds without calling write. With 10 bytes, a write that takes 4 leaves the
// last 6 for the next round.
bool writeFully(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // A write of 0 bytes sets no errno, so one is supplied; otherwise the caller would report a
      // leftover error.
      if (put == 0) errno = ENOSPC;
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(put));
  }
  return true;
}

bool replaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string& error,
                 WriteAll writeAll) {
  std::filesystem::path temp = file;
  temp += ".tmp";
  ::unlink(temp.c_str());  // a leftover of a crashed save; starting afresh also never follows a link
  Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (fd.get() < 0) return failed(error, "cannot create " + temp.string(), {});
  if (!writeAll(fd.get(), bytes)) return failed(error, "write", temp);
  // The data must reach the disk before the rename, or a power cut could leave the real name on
  // incomplete content.
  if (::fsync(fd.get()) != 0) return failed(error, "flush", temp);
  if (!fd.close()) return failed(error, "close", temp);
  if (::rename(temp.c_str(), file.c_str()) != 0) return failed(error, "rename", temp);

  // The rename itself is only durable once the folder is flushed.
  const std::filesystem::path parent = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  Fd folder(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0 || ::fsync(folder.get()) != 0)
    return failed(error, "replaced, but its folder not flushed to disk", {});
  return true;
}

bool replaceFile(const std::filesystem::path& file, std::string_view text, std::string& error) {
  return replaceFile(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

bool canReplaceFile(const std::filesystem::path& file, std::string& error) {
  if (!file.has_filename()) {
    error = "is not a file name";
    return false;
  }
  struct stat st {};
  // A failed stat is no refusal here: the file may simply not exist yet.
  if (::stat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    error = "is a folder";
    return false;
  }
  std::filesystem::path temp = file;
  temp += ".tmp";
  ::unlink(temp.c_str());
  Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (fd.get() < 0) return failed(error, "cannot create " + temp.string(), {});
  fd.close();
  ::unlink(temp.c_str());
  return true;
}

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

std::filesystem::path moveAside(const std::filesystem::path& file, std::span<const char* const> companionSuffixes,
                                std::string& problem) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string base = file.string() + ".corrupt-" + utcStamp();
  fs::path aside = base;
  // rename would replace an existing file, so a free name is sought first. symlink_status does not
  // follow links, so a dangling link counts as taken too.
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);
  fs::rename(file, aside, ec);
  if (ec) {
    problem = "cannot rename " + file.string() + ": " + ec.message();
    return {};
  }
  for (const char* suffix : companionSuffixes) {
    const fs::path companion = file.string() + suffix;
    if (!fs::exists(fs::symlink_status(companion, ec))) continue;
    fs::rename(companion, aside.string() + suffix, ec);
    if (ec && !fs::remove(companion, ec)) {
      problem = "cannot move " + companion.string() + " out of the way: " + ec.message();
      return {};
    }
  }
  return aside;
}

}  // namespace cc
