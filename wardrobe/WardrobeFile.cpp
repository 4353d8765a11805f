/*
 * Turns the text of a wardrobe file into a WardrobeFile, checking each value as it is read.
 * Control runs from parse down through category to part and shirt, and each step is handed the
 * path of its value, so a failure can name the exact spot. The first problem ends the reading by
 * an exception, so a caller gets a complete wardrobe or none. Order matters in places: default
 * prices are read before the items that fall back on them, and a category's type and colours
 * before its items.
 */
#include "wardrobe/WardrobeFile.h"

#include <memory>
#include <nlohmann/json.hpp>

#include <set>
#include "platform/app/ContentFile.h"
#include "platform/app/JsonReader.h"

using nlohmann::json;

namespace {

// Upper bound given for prices in coins and cash alike: characters, items and the file-wide
// defaults. The lower bound is 0, so something may be free.
constexpr int kMaxPrice = 1000000;
constexpr float kMaxPartMetres = 3.0f;

// Inherits the constructors of the shared reader and adds the one compound value this file needs
// more than once, a camera pose.
class Reader : public cc::JsonReader<WardrobeFileError> {
 public:
  using JsonReader::JsonReader;

  WardrobePose pose(const json& v, const std::string& where) const {
    // Braced initialisers run left to right, so when both members are bad the position is the one
    // reported.
    WardrobePose p{vec3(member(v, where, "position"), where + ".position"),
                   vec3(member(v, where, "lookAt"), where + ".lookAt")};
    // Two points closer than a millimetre give no usable viewing direction. Position [0, 1, 3]
    // with lookAt [0, 1, 3] has length 0 and is refused.
    if (glm::length(p.lookAt - p.position) < 1e-3f) fail(where, "looks at its own position");
    return p;
  }
};

// Extends a path by an array index: at("categories[2].items", 0) gives "categories[2].items[0]".
std::string at(const std::string& where, std::size_t i) { return where + "[" + std::to_string(i) + "]"; }

// Finds the bone by comparing the text with the rig's own names, so the spelling must match
// exactly, capitals included. No return follows the final fail, so this relies on fail throwing.
cc::HumanBone bone(const Reader& r, const json& v, const std::string& where) {
  const std::string name = r.text(v, where);
  for (int i = 0; i < cc::kHumanBoneCount; ++i)
    if (cc::HumanoidRig::boneName(static_cast<cc::HumanBone>(i)) == name) return static_cast<cc::HumanBone>(i);
  r.fail(where, "\"" + cc::excerpt(name) + "\" is not a body part (Hips, Spine, Head, LeftUpperArm, ...)");
}

// colourable says whether the item's category has colour variants; it only decides if a part may
// come without a colour.
WardrobePart part(const Reader& r, const json& v, const std::string& where, bool colourable) {
  WardrobePart p;
  p.shape = r.choice<WardrobePart::Shape>(r.member(v, where, "shape"), where + ".shape",
                                          {{"box", WardrobePart::Shape::Box},
                                           {"sphere", WardrobePart::Shape::Sphere},
                                           {"cylinder", WardrobePart::Shape::Cylinder}});
  // A part hangs on a bone of a rider about two metres tall.
  p.at = r.vec3(r.member(v, where, "at"), where + ".at", kMaxPartMetres);
  p.size = r.vec3(r.member(v, where, "size"), where + ".size", kMaxPartMetres);
  // Written as a negated "all above 0" so that a NaN, which fails every comparison, would be
  // refused along with zero and negative sizes.
  if (!(p.size.x > 0.0f && p.size.y > 0.0f && p.size.z > 0.0f))
    r.fail(where + ".size", "must be above 0 on every axis");
  if (const json* turn = r.optional(v, where, "turn")) p.turn = r.vec3(*turn, where + ".turn", 360.0f);
  // A part's own colour is kept even in a colourable category, so a piece can stay the same in
  // every variant. Only a part without one leaves colour empty.
  if (const json* c = r.optional(v, where, "colour"))
    p.colour = r.colour(*c, where + ".colour");
  else if (!colourable)
    r.fail(where, "has no \"colour\" and its category has no colours");
  if (const json* h = r.optional(v, where, "hatHides")) p.hatHides = r.flag(*h, where + ".hatHides");
  return p;
}

WardrobeShirt shirt(const Reader& r, const json& v, const std::string& where) {
  WardrobeShirt s;
  s.pattern = r.choice<WardrobeShirt::Pattern>(r.member(v, where, "pattern"), where + ".pattern",
                                               {{"plain", WardrobeShirt::Pattern::Plain},
                                                {"stripes", WardrobeShirt::Pattern::Stripes},
                                                {"dots", WardrobeShirt::Pattern::Dots},
                                                {"check", WardrobeShirt::Pattern::Check},
                                                {"band", WardrobeShirt::Pattern::Band}});
  s.base = r.colour(r.member(v, where, "base"), where + ".base");
  // The accent starts as the base, not as the struct's white, so a shirt that names no accent has
  // a single colour. This must come after base is read.
  s.accent = s.base;
  if (const json* a = r.optional(v, where, "accent")) s.accent = r.colour(*a, where + ".accent");
  return s;
}

// Reads the type first because it decides which other members are allowed, and the colours before
// the items because colourable() is passed to each part.
WardrobeCategory category(const Reader& r, const json& v, const std::string& where, int defaultCoins, int defaultCash) {
  WardrobeCategory c;
  c.name = r.text(r.member(v, where, "name"), where + ".name");
  c.type = r.choice<Items::Customize_Type>(
      r.member(v, where, "type"), where + ".type",
      {{"Object", Items::Customize_Type::Object}, {"Texture", Items::Customize_Type::Texture}});
  c.camera = r.pose(r.member(v, where, "camera"), where + ".camera");
  if (const json* colours = r.optional(v, where, "colours")) {
    if (c.type != Items::Customize_Type::Object) r.fail(where + ".colours", "only an Object category has colours");
    r.array(*colours, where + ".colours");
    // An empty list would leave colourable() false, just as if the member were absent, so it is
    // refused rather than silently ignored.
    if (colours->empty()) r.fail(where + ".colours", "is empty; leave it out for a category without colours");
    for (std::size_t i = 0; i < colours->size(); ++i)
      c.colours.push_back(r.colour((*colours)[i], at(where + ".colours", i)));
  }
  if (const json* hat = r.optional(v, where, "hat")) {
    if (c.type != Items::Customize_Type::Object) r.fail(where + ".hat", "only an Object category holds hats");
    c.hat = r.flag(*hat, where + ".hat");
  }
  const json& items = r.array(r.member(v, where, "items"), where + ".items");
  if (items.empty()) r.fail(where + ".items", "is empty; a category has at least its default item");
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string w = at(where + ".items", i);
    const json& iv = items[i];
    WardrobeItem item;
    // Defaults go in first and the item's own prices replace them one by one: with defaults of 30
    // and 3, an item setting only cash 5 costs 30 coins or 5 cash.
    item.coins = defaultCoins;
    item.cash = defaultCash;
    if (const json* p = r.optional(iv, w, "coins")) item.coins = r.whole(*p, w + ".coins", 0, kMaxPrice);
    if (const json* p = r.optional(iv, w, "cash")) item.cash = r.whole(*p, w + ".cash", 0, kMaxPrice);
    if (c.type == Items::Customize_Type::Object) {
      if (r.optional(iv, w, "shirt")) r.fail(w + ".shirt", "belongs to a Texture category");
      const json& parts = r.array(r.member(iv, w, "parts"), w + ".parts");
      // The bone may be missing only when parts is an empty array; the item then keeps the
      // struct's Head, with nothing to hang on it. A bone that is given is checked even then.
      if (const json* b = r.optional(iv, w, "bone"))
        item.bone = bone(r, *b, w + ".bone");
      else if (!parts.empty())
        r.fail(w, "has parts but no \"bone\" to hang them on");
      for (std::size_t p = 0; p < parts.size(); ++p)
        item.parts.push_back(part(r, parts[p], at(w + ".parts", p), c.colourable()));
    } else {
      if (r.optional(iv, w, "parts")) r.fail(w + ".parts", "belongs to an Object category");
      item.shirt = shirt(r, r.member(iv, w, "shirt"), w + ".shirt");
    }
    c.items.push_back(std::move(item));
  }
  return c;
}

}  // namespace

WardrobeFile WardrobeFile::parse(const std::string& text, const std::string& fileName) {
  const Reader r(fileName);
  const json doc = r.parse(text);
  if (!doc.is_object()) r.fail("the file", "is not an object");
  WardrobeFile f;

  // Each currency falls back separately: a file whose prices hold only coins keeps
  // kDefaultCashPrice for cash.
  int defaultCoins = Items::kDefaultCoinPrice, defaultCash = Items::kDefaultCashPrice;
  if (const json* prices = r.optional(doc, "the file", "prices")) {
    if (const json* p = r.optional(*prices, "prices", "coins"))
      defaultCoins = r.whole(*p, "prices.coins", 0, kMaxPrice);
    if (const json* p = r.optional(*prices, "prices", "cash")) defaultCash = r.whole(*p, "prices.cash", 0, kMaxPrice);
  }

  const json& stage = r.member(doc, "the file", "stage");
  f.characterView = r.pose(r.member(stage, "stage", "characterView"), "stage.characterView");
  f.backView = r.pose(r.member(stage, "stage", "backView"), "stage.backView");

  const json& characters = r.array(r.member(doc, "the file", "characters"), "characters");
  if (characters.empty()) r.fail("characters", "is empty; there is at least one character to ride");
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const std::string w = at("characters", i);
    const json& v = characters[i];
    WardrobeCharacter c;
    c.name = r.text(r.member(v, w, "name"), w + ".name");
    c.price = r.whole(r.member(v, w, "price"), w + ".price", 0, kMaxPrice);
    // Without a height the character keeps the rig's reference height. Both limits are accepted;
    // 2.5 is refused.
    if (const json* h = r.optional(v, w, "height")) {
      c.height = r.number(*h, w + ".height");
      if (!(c.height >= 1.0f && c.height <= 2.2f)) r.fail(w + ".height", "is outside 1 to 2.2 metres");
    }
    c.skin = r.colour(r.member(v, w, "skin"), w + ".skin");
    c.trousers = r.colour(r.member(v, w, "trousers"), w + ".trousers");
    c.shoes = r.colour(r.member(v, w, "shoes"), w + ".shoes");
    f.characters.push_back(std::move(c));
  }

  const json& categories = r.array(r.member(doc, "the file", "categories"), "categories");
  if (categories.empty()) r.fail("categories", "is empty; there is at least one category");
  std::set<std::string> names;
  for (std::size_t i = 0; i < categories.size(); ++i) {
    WardrobeCategory c = category(r, categories[i], at("categories", i), defaultCoins, defaultCash);
    // Ownership keys are built from the category name, so two categories of one name would
    // share every item they own.
    if (!names.insert(c.name).second)
      r.fail(at("categories", i) + ".name", "\"" + cc::excerpt(c.name) + "\" is used by another category");
    // The set holds its own copy of the name, so the category can be moved out after the check.
    f.categories.push_back(std::move(c));
  }
  return f;
}

using FileOf = cc::ContentFile<WardrobeFile, WardrobeFileError>;

WardrobeFile WardrobeFile::load(const std::filesystem::path& contentDir) { return FileOf::load(contentDir); }
