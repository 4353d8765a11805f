#pragma once
// Every name through which the screens talk: preference keys, currencies, scene names and mode
// names. Code elsewhere uses these and never spells a key itself, so a typo cannot split one
// setting into two.
//
// Key texts are the saved format and must never change: renaming one forgets what players
// have saved under it. Composite keys join fixed words and plain decimal numbers ("CarPurchase"
// then 3 is "CarPurchase3"); several of them can collide by design (see HairColor).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace keys {

// --- Game-wide keys ---------------------------------------------------------------------------
inline constexpr std::string_view Modeselection = "Modeselection";              // string: chosen mode
inline constexpr std::string_view CurrentLevel = "CurrentLevel";                // int: 1-based level to play
inline constexpr std::string_view Complete = "Complete";                        // int: 1-based level last started
inline constexpr std::string_view CurrentVehicleIndex = "CurrentVehicleIndex";  // int
// The vehicle a new profile rides until it chooses one, and owns from the start.
inline constexpr std::int32_t StarterVehicle = 1;
inline constexpr std::string_view ActivePlayer = "ActivePlayer";                      // int: chosen rider character
inline constexpr std::string_view UserName = "UserName";                              // string
inline constexpr std::string_view UserId = "UserId";                                  // string: 8 digits
inline constexpr std::string_view Age = "Age";                                        // string, as typed
inline constexpr std::string_view AvatarId = "AvatarId";                              // string: avatar picture name
inline constexpr std::string_view music = "music";                                    // float: music volume 0..1
inline constexpr std::string_view volume = "volume";                                  // int: sound on 1, off 0
inline constexpr std::string_view FirsttimeMenu = "FirsttimeMenu";                    // int: menu tutorial done
inline constexpr std::string_view FirsttimeUser = "FirsttimeUser";                    // int: profile set up
inline constexpr std::string_view FirstimeShop = "FirstimeShop";                      // int: showroom tutorial done
inline constexpr std::string_view FTINAPP = "FTINAPP";                                // int: showroom defaults written
inline constexpr std::string_view FirstTimeCustomization = "FirstTimeCustomization";  // int
inline constexpr std::string_view TotalFiles = "TotalFiles";                          // int: number of modes
inline constexpr std::string_view TotalCategories = "TotalCategories";                // int: outfit categories
inline constexpr std::string_view coin = "coin";                                      // int: roadside coins this level
inline constexpr std::string_view Policy = "Policy";                                  // int: see the values below
// The player's settings (see state/Settings.h for their ranges and defaults).
inline constexpr std::string_view effects = "effects";                // float: effects volume 0..1
inline constexpr std::string_view steering = "steering";              // float: steering keys' quickness
inline constexpr std::string_view cameraDistance = "cameraDistance";  // float: chase view's distance
inline constexpr std::string_view leftHanded = "leftHanded";          // int: 1 = touch controls mirrored
inline constexpr std::string_view quality = "quality";                // int: 3D quality, see settings::Quality
inline constexpr std::string_view moreTime = "moreTime";              // int: 1 = the level clock's assist

// Values with a meaning of their own.
inline constexpr std::int32_t PolicyNotAgreed = 1;  // also what a missing "Policy" means
inline constexpr std::int32_t PolicyAgreed = 2;
inline constexpr std::int32_t ShaderCustomFinish = 2;  // any other "Shader" value: the plain finish

enum class Type { Int, Float, String };

struct GameWideKey {
  std::string_view name;
  Type type;
};

// The game-wide keys with the type each always holds.
inline constexpr std::array<GameWideKey, 26> gameWide = {{
    {Modeselection, Type::String},
    {CurrentLevel, Type::Int},
    {Complete, Type::Int},
    {CurrentVehicleIndex, Type::Int},
    {ActivePlayer, Type::Int},
    {UserName, Type::String},
    {UserId, Type::String},
    {Age, Type::String},
    {AvatarId, Type::String},
    {music, Type::Float},
    {volume, Type::Int},
    {FirsttimeMenu, Type::Int},
    {FirsttimeUser, Type::Int},
    {FirstimeShop, Type::Int},
    {FTINAPP, Type::Int},
    {FirstTimeCustomization, Type::Int},
    {TotalFiles, Type::Int},
    {TotalCategories, Type::Int},
    {coin, Type::Int},
    {Policy, Type::Int},
    {effects, Type::Float},
    {steering, Type::Float},
    {cameraDistance, Type::Float},
    {leftHanded, Type::Int},
    {quality, Type::Int},
    {moreTime, Type::Int},
}};

// --- Composite keys (c character, k category, j item in its category, i vehicle or mode) -----

// Profile: modes and their level files (string, int, int).
std::string FileName(int i);                         // "File_Name" i: level file name of mode i
std::string TotalLevels(std::string_view fileName);  // "Total_levels_" name: level count
std::string Current(std::string_view fileName);      // "Current" name: highest unlocked level, from 0

// Wardrobe (all int).
std::string IsCharacterPurchased(int c);  // "IsCharacterPurchased" c: 1 = owned
std::string ItemId(int c, int k);         // "ItemId" c " " k: item worn in category k
// "HairColor" c j, with no separator and no category: item 12 of character 1 and item 2 of
// character 11 share "HairColor112", and same-index items of two categories share a colour.
// That is the saved format; keep it.
std::string HairColor(int c, int j);
std::string itemName(std::string_view categoryName, int j);  // run-time item Name: category " " j
std::string itemOwned(int c, std::string_view itemName);     // c then the item Name: 1 = owned

// Showroom (int, float x4, int).
std::string CarPurchase(int i);  // "CarPurchase" i: 1 = owned
std::string colorR(int i);       // i "color_r": paint colour, 0..1
std::string colorG(int i);       // i "color_g"
std::string colorB(int i);       // i "color_b"
std::string colorA(int i);       // i "color_a"
std::string Shader(int i);       // "Shader" i: ShaderCustomFinish or plain

}  // namespace keys

// --- Other shared names -----------------------------------------------------------------------

namespace currency {
inline constexpr std::string_view coins = "coins";
inline constexpr std::string_view cash = "cash";
}  // namespace currency

namespace sceneNames {
inline constexpr std::string_view MainMenu = "MainMenu";
inline constexpr std::string_view LevelSelection = "LevelSelection";
inline constexpr std::string_view Loading = "Loading";
inline constexpr std::string_view MainScene = "MainScene";          // the play scene
inline constexpr std::string_view Customization = "Customization";  // the character shop
}  // namespace sceneNames

namespace modes {
inline constexpr std::string_view PizzaDelivery = "PizzaDelivery";
inline constexpr std::string_view Ramps = "Ramps";
}  // namespace modes

// The progress files of the two modes: <data folder>/<name>.dat.
namespace progressFiles {
inline constexpr std::string_view simple = "simple";    // "PizzaDelivery"
inline constexpr std::string_view parking = "parking";  // "Ramps"
}  // namespace progressFiles
