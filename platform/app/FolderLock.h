#pragma once
// Keeps a second copy of the game off a data folder that one copy is using: two games writing
// the same balances and progress files would each overwrite what the other saved.
//
// Two flock(2) locks are held for the object's lifetime: one on the folder itself, and one on
// <folder>/lock. The kernel drops both when the process ends, however it ends, so a crash never
// leaves the folder locked. The folder's own lock does not depend on anything stored in the
// folder, so whatever stands in place of the lock file (a folder, a link, a pipe, a file
// without permissions) cannot let two games in: such a thing is moved aside as
// lock.corrupt-<time> while the folder is held, and a fresh lock file taken. A lock file that
// is only read-only is locked through a read-only descriptor; a read-only data folder, where
// none can be made, is kept by the folder's lock alone. When neither lock can be had, the lock
// is not taken and `problem` says why: the game must not start on that folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cc {

class FolderLock {
 public:
  static constexpr const char* kFileName = "lock";

  struct Taken;
  // Takes the lock without waiting.
  static Taken take(const std::filesystem::path& folder);

  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  FolderLock(int folderFd, int fileFd) : folderFd_(folderFd), fileFd_(fileFd) {}
  void release();
  int folderFd_ = -1;  // -1 where the folder cannot be opened for locking
  int fileFd_ = -1;    // -1 where no lock file can be made (a read-only folder)
};

struct FolderLock::Taken {
  std::optional<FolderLock> lock;  // none when not taken
  bool heldElsewhere = false;      // another running game holds it
  std::string problem;             // why not taken, in words for the player
  std::vector<std::string> notes;  // what was mended on the way, for the log
};

}  // namespace cc
