#pragma once
// The screens' layout files in the content folder, read once: the executable installs them all
// at start, so a file that cannot be used stops the game with a message naming it and the
// element.
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Installable.h"
#include "platform/ui/UiLayout.h"

namespace scenes {

namespace layoutFiles {
inline constexpr const char* MainMenu = "layout-menu.json";
inline constexpr const char* Garage = "layout-garage.json";
inline constexpr const char* Shop = "layout-shop.json";
inline constexpr const char* Play = "layout-play.json";
inline constexpr const char* Splash = "layout-splash.json";
inline constexpr const char* Loading = "layout-loading.json";
inline constexpr const char* LevelSelection = "layout-levelselect.json";
inline constexpr std::array<const char*, 7> all = {MainMenu, Garage, Shop, Play, Splash, Loading, LevelSelection};
}  // namespace layoutFiles

struct LayoutFiles : cc::Installable<LayoutFiles> {
  static constexpr const char* kServiceName = "set of screen layouts";
  // Reads every one of layoutFiles::all from contentDir; throws cc::ui::LayoutError for the
  // first bad one.
  static LayoutFiles load(const std::filesystem::path& contentDir);
  std::map<std::string, cc::ui::LayoutFile, std::less<>> files;
};

// One of layoutFiles, from the installed LayoutFiles; throws std::logic_error for a name that
// is not one of them.
const cc::ui::LayoutFile& layout(std::string_view fileName);

}  // namespace scenes
