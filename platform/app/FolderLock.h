#pragma once
// Keeps a second copy of the game off a data folder that one copy is using: two games writing
// the same balances and progress files would each overwrite what the other saved.
//
// The lock is flock(2) on <folder>/lock, held for the object's lifetime; the kernel drops it
// when the process ends, however it ends, so a crash never leaves the folder locked.
#include <filesystem>
#include <optional>
#include <string>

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
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

struct FolderLock::Taken {
  std::optional<FolderLock> lock;  // none when not taken
  bool heldElsewhere = false;      // another running game holds it
  std::string problem;             // why not taken, in words for the player
};

}  // namespace cc
