/*
 * Loads the screens' layout files into one map by file name and looks them up in the installed
 * set.
 */
#include "scenes/Layouts.h"

#include <stdexcept>

namespace scenes {

LayoutFiles LayoutFiles::load(const std::filesystem::path& contentDir) {
  LayoutFiles out;
  for (const char* name : layoutFiles::all) out.files.emplace(name, cc::ui::LayoutFile::load(contentDir, name));
  return out;
}

const cc::ui::LayoutFile& layout(std::string_view fileName) {
  const auto& files = LayoutFiles::current().files;
  // The map's std::less<> lets a string_view be looked up without building a string.
  auto it = files.find(fileName);
  if (it == files.end()) throw std::logic_error("no screen layout named " + std::string(fileName));
  return it->second;
}

}  // namespace scenes
