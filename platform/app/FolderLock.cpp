#include "platform/app/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/core/SafeFile.h"

namespace cc {
namespace {

// 0 when locked, else the errno of the refusal (EWOULDBLOCK: someone else holds it).
int lockNow(int fd) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISLNK(mode)) return "a link";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

// The lock file as a descriptor to lock, or -1 with `problem` set. `folderHeld`: this game
// holds the folder's own lock, so no other game is in the middle of the same repair.
int openLockFile(const std::filesystem::path& file, bool folderHeld, std::vector<std::string>& notes,
                 std::string& problem) {
  // O_NOFOLLOW: a link planted in the folder must not make us create or lock a file elsewhere.
  // O_NONBLOCK: opening a pipe must not wait for a writer.
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
  const int openError = errno;
  struct stat st {};
  if (fd >= 0) {
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
    ::close(fd);
  } else if (::lstat(file.c_str(), &st) != 0) {
    // Nothing there and nothing can be made: a read-only folder. Its own lock is enough.
    if (folderHeld) return -1;
    problem = "cannot make the lock file " + file.string() + ": " + std::strerror(openError);
    return -1;
  } else if (S_ISREG(st.st_mode)) {
    // flock needs no write permission: every game locks this same file through whatever
    // descriptor it can get.
    fd = ::open(file.c_str(), O_RDONLY | kFlags);
    if (fd >= 0) return fd;
    if (st.st_uid == ::geteuid() && ::chmod(file.c_str(), 0644) == 0) {
      fd = ::open(file.c_str(), O_RDWR | kFlags);
      if (fd >= 0) {
        notes.push_back("the lock file " + file.string() + " could not be opened; its permissions were restored");
        return fd;
      }
    }
    if (folderHeld) {
      notes.push_back("cannot open the lock file " + file.string() + " (" + std::strerror(openError) +
                      "); the folder's own lock keeps other games out");
      return -1;
    }
    problem = "cannot open the lock file " + file.string() + ": " + std::strerror(openError);
    return -1;
  }
  // Something that is no lock file stands in its place. Moving it aside is safe only while
  // no other game can be looking at it, that is while the folder is held.
  const std::string kind = kindOf(st.st_mode);
  if (!folderHeld) {
    problem = "the lock file " + file.string() + " is " + kind + "; move it out of the way";
    return -1;
  }
  std::string why;
  const std::filesystem::path aside = moveAside(file, std::span<const char* const>{}, why);
  if (aside.empty()) {
    problem = "the lock file " + file.string() + " is " + kind + " and " + why;
    return -1;
  }
  notes.push_back("the lock file " + file.string() + " was " + kind + "; it was moved to " + aside.string() +
                  " and a fresh one made");
  fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | kFlags, 0644);
  if (fd < 0) problem = "cannot make the lock file " + file.string() + ": " + std::strerror(errno);
  return fd;
}

}  // namespace

FolderLock::Taken FolderLock::take(const std::filesystem::path& folder) {
  Taken taken;
  const std::string inUse = "Crust Courier is already running with the data folder " + folder.string();
  int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  std::string folderProblem;
  if (folderFd >= 0) {
    if (const int error = lockNow(folderFd); error != 0) {
      ::close(folderFd);
      folderFd = -1;
      if (error == EWOULDBLOCK) {
        taken.heldElsewhere = true;
        taken.problem = inUse;
        return taken;
      }
      folderProblem = std::strerror(error);
    }
  } else {
    folderProblem = std::strerror(errno);
  }

  const int fileFd = openLockFile(folder / kFileName, folderFd >= 0, taken.notes, taken.problem);
  if (fileFd < 0 && !taken.problem.empty()) {
    if (folderFd >= 0) ::close(folderFd);
    return taken;
  }
  if (fileFd >= 0) {
    if (const int error = lockNow(fileFd); error != 0) {
      ::close(fileFd);
      if (folderFd >= 0) ::close(folderFd);
      taken.heldElsewhere = error == EWOULDBLOCK;
      taken.problem = taken.heldElsewhere
                          ? inUse
                          : "cannot lock the data folder " + folder.string() + ": " + std::strerror(error);
      return taken;
    }
  }
  if (folderFd < 0)
    taken.notes.push_back("cannot lock the data folder itself (" + folderProblem + "); its lock file does");
  taken.lock = FolderLock(folderFd, fileFd);
  return taken;
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : folderFd_(std::exchange(other.folderFd_, -1)), fileFd_(std::exchange(other.fileFd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    release();
    folderFd_ = std::exchange(other.folderFd_, -1);
    fileFd_ = std::exchange(other.fileFd_, -1);
  }
  return *this;
}

FolderLock::~FolderLock() { release(); }

void FolderLock::release() {
  if (fileFd_ >= 0) ::close(fileFd_);
  if (folderFd_ >= 0) ::close(folderFd_);
  fileFd_ = folderFd_ = -1;
}

}  // namespace cc
