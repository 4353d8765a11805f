/*
 * Takes an exclusive, non-blocking flock on a file in the data folder and wraps the descriptor in
 * a move-only owner. An fd_ of -1 means nothing is held; otherwise closing the descriptor releases
 * the lock.
 */
#include "platform/app/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace cc {

FolderLock::Taken FolderLock::take(const std::filesystem::path& folder) {
  Taken taken;
  const std::filesystem::path file = folder / kFileName;
  // O_NOFOLLOW: a link planted in the folder must not make us create or lock a file elsewhere.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    taken.problem = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
    return taken;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // A signal interrupted the call, which says nothing about the lock, so it is tried again.
    if (errno == EINTR) continue;
    // Saved first because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    taken.heldElsewhere = error == EWOULDBLOCK;
    taken.problem = taken.heldElsewhere
                        ? "Crust Courier is already running with the data folder " + folder.string()
                        : "cannot lock the data folder " + folder.string() + ": " + std::strerror(error);
    return taken;
  }
  taken.lock = FolderLock(fd);
  return taken;
}

// The source is left at -1, so its destructor does not close the descriptor that moved here.
FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace cc
