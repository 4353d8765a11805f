/*
 * Holds the one in-memory set of layout files, keyed by file name: an install replaces the whole
 * set, and a lookup adds the file it misses.
 */
#include "scenes/Layouts.h"

#include <map>
#include <string>

namespace scenes {
namespace {
std::map<std::string, cc::ui::LayoutFile, std::less<>>& installed() {
  static std::map<std::string, cc::ui::LayoutFile, std::less<>> files;
  return files;
}
}  // namespace

void installLayouts(const std::filesystem::path& contentDir) {
  std::map<std::string, cc::ui::LayoutFile, std::less<>> files;
  for (const char* name : layoutFiles::all) files.emplace(name, cc::ui::LayoutFile::load(contentDir, name));
  // Assigned only once every file has loaded, so a throw keeps the earlier set.
  installed() = std::move(files);
}

const cc::ui::LayoutFile& layout(std::string_view fileName) {
  auto& files = installed();
  auto it = files.find(fileName);
  if (it == files.end())
    it =
        files.emplace(std::string(fileName), cc::ui::LayoutFile::load(CC_SOURCE_DATA_DIR, std::string(fileName))).first;
  return it->second;
}

}  // namespace scenes
