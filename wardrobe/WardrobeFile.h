#pragma once
// wardrobe.json in the content folder: the characters a player can ride and the outfit
// categories every one of them has. The shop and the play scene both build their catalogue
// from this one file, so both list characters, categories and items in the same order, which
// the saved keys depend on (they hold indices).
//
//   prices      optional {"coins", "cash"}: the price of an item that sets none (20 and 2)
//   stage       {"characterView": pose, "backView": pose}: the shop camera's two poses
//   characters  [{"name", "price" (coins to unlock), "height" (metres, optional, 1.7),
//                 "skin", "trousers", "shoes" (colours)}, ...]
//   categories  [{"name", "type": "Object" | "Texture", "camera": pose,
//                 "colours" (optional, Object only: the colour variants of every item, the
//                 first being the default), "hat" (optional, Object only, false: its items
//                 are hats, worn over the hair), "items": [item, ...]}, ...]
//   item        {"coins", "cash" (optional prices), and for an Object category
//                 "bone" (the body part it hangs on: "Head", "Spine", ...; optional when it
//                 has no parts) and "parts": [part, ...] (empty: the item wears nothing, a
//                 bare head), for a Texture category "shirt": {"pattern", "base", "accent"}}
//   part        {"shape": "box" | "sphere" | "cylinder", "at" and "size" ([x, y, z] metres
//                 in the body part's own space), "turn" (optional Euler degrees), "colour"
//                 (required unless the category has colours: then a part without one takes
//                 the item's colour), "hatHides" (optional, false: the part is hidden while a
//                 hat with parts is worn, as a fringe, a bun or spikes would poke through it)}
//   pattern     "plain", "stripes", "dots", "check" or "band"
//   pose        {"position": [x, y, z], "lookAt": [x, y, z]}
//   colour      "#rrggbb"
//
// Every problem is a WardrobeFileError naming the file and the member that is wrong.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/HumanoidRig.h"
#include "platform/core/Installable.h"
#include "platform/render/Color.h"
#include "wardrobe/Catalogue.h"

class WardrobeFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WardrobePose {
  glm::vec3 position{0.0f};
  glm::vec3 lookAt{0.0f, 0.0f, 1.0f};
};

struct WardrobePart {
  enum class Shape { Box, Sphere, Cylinder };
  Shape shape = Shape::Box;
  glm::vec3 at{0.0f};
  glm::vec3 size{0.1f};
  glm::vec3 turn{0.0f};             // Euler degrees
  std::optional<cc::Color> colour;  // none: the item's colour variant
  bool hatHides = false;            // hidden under a hat: it would poke through one
};

struct WardrobeShirt {
  enum class Pattern { Plain, Stripes, Dots, Check, Band };
  Pattern pattern = Pattern::Plain;
  cc::Color base = cc::colors::white;
  cc::Color accent = cc::colors::white;
};

struct WardrobeItem {
  int coins = Items::kDefaultCoinPrice;
  int cash = Items::kDefaultCashPrice;
  // Object categories: one bone for the whole item, since it is shown and hidden as one.
  cc::HumanBone bone = cc::HumanBone::Head;
  std::vector<WardrobePart> parts;
  WardrobeShirt shirt;  // Texture categories
};

struct WardrobeCategory {
  std::string name;
  Items::Customize_Type type = Items::Customize_Type::Object;
  WardrobePose camera;
  std::vector<cc::Color> colours;  // non-empty: every item is colourable
  bool hat = false;                // its items with parts hide the parts that would poke through them
  std::vector<WardrobeItem> items;

  bool colourable() const { return !colours.empty(); }
};

struct WardrobeCharacter {
  std::string name;
  int price = 0;
  float height = cc::HumanoidRig::kReferenceHeight;
  cc::Color skin = cc::colors::white;
  cc::Color trousers = cc::colors::gray;
  cc::Color shoes = cc::colors::black;
};

struct WardrobeFile : cc::Installable<WardrobeFile> {  // current(): the one the game reads
  static constexpr const char* kServiceName = "wardrobe file (wardrobe.json)";
  static constexpr const char* kFileName = "wardrobe.json";

  WardrobePose characterView, backView;
  std::vector<WardrobeCharacter> characters;  // at least one
  std::vector<WardrobeCategory> categories;   // every character has all of them; at least one

  static WardrobeFile load(const std::filesystem::path& contentDir);  // reads contentDir/wardrobe.json
  static WardrobeFile parse(const std::string& text, const std::string& fileName);
};
