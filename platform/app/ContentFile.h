#pragma once
// One content data file type (levels, wardrobe, vehicles): read whole from the content folder
// (a plain file of bounded size, see ContentJson.h), parsed by the type's own
// parse(text, fileName). The game reads each file through the type's Installable current(),
// installed at start (scenes/GameServices.h).
//
//   File::kFileName                          the file's name in the content folder (a type of
//                                            several files names each)
//   File::parse(text, fileName) -> File      throws the file's error type, naming file and member
#include <filesystem>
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
};

}  // namespace cc
