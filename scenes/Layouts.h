#pragma once
// The screens' layout files in the content folder, read once: the executable installs them all
// at start, so a file that cannot be used stops the game with a message naming it and the
// element; a test or tool that installs none gets the source tree's data folder on first use.
#include <array>
#include <filesystem>
#include <string_view>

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

// Reads every layout file from contentDir; throws cc::ui::LayoutError for the first bad one.
void installLayouts(const std::filesystem::path& contentDir);
// One of layoutFiles, as installed (or read from the source tree's data folder).
const cc::ui::LayoutFile& layout(std::string_view fileName);

}  // namespace scenes
