#pragma once
// One content data file type (levels, wardrobe, vehicles): read whole from the content folder
// (a plain file of bounded size, see ContentJson.h), parsed by the type's own
// parse(text, fileName), and installed for the game to read.
//
//   File::kFileName                          the file's name in the content folder (for load
//                                            and current; a type of several files names each)
//   File::parse(text, fileName) -> File      throws the file's error type, naming file and member
//
// The executable installs each file at start; a test or tool that installs none gets the
// source tree's data folder on first use.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/ContentJson.h"

namespace cc {

template <class File, class Error>
class ContentFile {
 public:
  static File load(const std::filesystem::path& contentDir) { return load(contentDir, File::kFileName); }

  static File load(const std::filesystem::path& contentDir, const std::string& fileName) {
    const std::filesystem::path file = contentDir / fileName;
    std::string text;
    try {
      text = readDataFile(file);
    } catch (const ContentError& e) {
      throw Error(e.what());
    }
    return File::parse(text, file.string());
  }

  static const File& current(const std::filesystem::path& fallbackDir) {
    auto& file = slot();
    if (!file) file = std::make_unique<File>(load(fallbackDir));
    return *file;
  }

  static void install(File file) { slot() = std::make_unique<File>(std::move(file)); }

 private:
  static std::unique_ptr<File>& slot() {
    static std::unique_ptr<File> file;
    return file;
  }
};

}  // namespace cc
