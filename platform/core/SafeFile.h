#pragma once
// Files that must never be left torn or lost: one way to replace a file whole, and one way to
// set a damaged file aside so that nothing the player had is deleted.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace cc {

// Writes all of `bytes` to the open file `fd`; false with errno set when it cannot.
using WriteAll = bool (*)(int fd, std::span<const std::uint8_t> bytes);

// The default WriteAll: write(2) until done, retrying interrupted and partial writes.
bool writeFully(int fd, std::span<const std::uint8_t> bytes);

// Replaces `file` with `bytes`: a temporary file beside it (<file>.tmp) is written, flushed,
// renamed over the old one, and the folder flushed. True only once the new file is durably in
// place. On false, `error` says which step failed and why, the previous file is untouched and
// no temporary file is left behind (except when only the final folder flush failed: the new
// file is then in place but may not survive a power cut).
bool replaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string& error,
                 WriteAll writeAll = &writeFully);
bool replaceFile(const std::filesystem::path& file, std::string_view text, std::string& error);

// Whether replaceFile(file, ...) could put a file there now: its temporary file can be made
// beside it, and the name is not a folder's. False, with the reason in error, if not.
bool canReplaceFile(const std::filesystem::path& file, std::string& error);

// The current time for file names, "20261224T130501Z".
std::string utcStamp();

// Renames a damaged file to <file>.corrupt-<utcStamp()> (with -2, -3, ... when taken), and
// each existing <file><suffix> companion along with it. Returns the new name, or an empty path
// with `problem` set when the file could not be moved out of the way.
std::filesystem::path moveAside(const std::filesystem::path& file, std::span<const char* const> companionSuffixes,
                                std::string& problem);

}  // namespace cc
