#pragma once
// The progress file of one game mode: <data folder>/<base name>.dat, holding one LevelData.
//
// Reading never fails loudly, and never loses the player's file:
// - no file: no record (a first start);
// - a file whose bytes are not a usable record (damaged, cut short, another class, or values no
//   game writes: stars outside 0 to 3, a negative score, a reset request that still holds
//   progress) is moved aside as <name>.dat.corrupt-<UTC time> by take(), so the fresh record
//   written next does not destroy it;
// - a file that is there but cannot be opened or read (no permission, an I/O error, a folder or
//   a pipe in its place) is not touched at all: take() marks it held back, and for the rest of
//   the process its progress lives in memory only (save() keeps it there, take() gives it back).
// The type of the file is checked before it is opened, and it is opened without blocking, so a
// pipe in its place cannot hang the game.
//
// Saving replaces the file atomically (cc::replaceFile), so a crash or a full disk leaves either
// the old progress or the new, never a torn file. A save that fails (a read-only folder, a full
// disk) keeps the record in memory, shows the notice "progress can't be saved: <reason>", and is
// tried again by the next save or take() of that file, by retryUnsaved() (the game calls it
// every few seconds and when it closes), until the file takes it and the notice goes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/SafeFile.h"
#include "progress/LevelData.h"

class ProgressFile {
 public:
  using WriteAll = cc::WriteAll;

  enum class Outcome {
    Read,        // data holds the record
    Missing,     // no file: a first start
    Damaged,     // read() only: the bytes hold no usable record
    MovedAside,  // take() only: a damaged file now lies at `aside`
    HeldBack,    // the file cannot be reached and is left alone; data is this session's record, if any
    Unsaved,     // take() only: a save failed and still cannot be made; data is this session's record
  };
  struct Loaded {
    Outcome outcome = Outcome::Missing;
    std::optional<LevelData> data;
    std::string problem;          // why there is no record from the file, for the log and the player
    std::filesystem::path aside;  // MovedAside: where the damaged file went
  };

  // The file for `baseName` inside `dataFolder`; none when the name contains '/', ".." or NUL.
  static std::optional<std::filesystem::path> pathFor(const std::filesystem::path& dataFolder,
                                                      std::string_view baseName);

  // What the file holds, changing nothing (for inspecting it). Logs nothing.
  static Loaded read(const std::filesystem::path& dataFolder, std::string_view baseName);

  // What the game plays with: read(), then a damaged file moved aside and an unreachable one
  // held back (see above). Logs what it did.
  static Loaded take(const std::filesystem::path& dataFolder, std::string_view baseName);

  // The record in the file; none (and a log line saying why) when there is no usable record.
  // Changes nothing on disk.
  static std::optional<LevelData> load(const std::filesystem::path& dataFolder, std::string_view baseName);

  // Replaces the file with `data`; true only once the new file is durably in place. On false
  // (logged) the previous file is untouched, no temporary file is left behind, and the record
  // is kept in memory to be written later (see above). A held-back file is not written: the
  // record is kept in memory and the result is false.
  static bool save(const std::filesystem::path& dataFolder, std::string_view baseName, const LevelData& data,
                   WriteAll writeAll = &cc::writeFully);

  // Tries again every save that failed; true when none is left waiting.
  static bool retryUnsaved();
  static bool unsaved();  // some save failed and waits to be tried again

  // Forgets the held-back and unsaved files and their progress, as a new start of the game
  // would. For tests.
  static void forgetHeldBack();

  static bool writeFully(int fd, std::span<const uint8_t> bytes) { return cc::writeFully(fd, bytes); }
};
