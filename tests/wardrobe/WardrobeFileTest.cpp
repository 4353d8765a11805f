// wardrobe.json: the shipped catalogue and how a bad file is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "state/Keys.h"
#include "tests/wardrobe/WardrobeFixture.h"
#include "wardrobe/WardrobeFile.h"

namespace {

// Returns a pointer into the file's own list, valid only while that file lives and its list is
// unchanged, or null when no category has the name.
const WardrobeCategory* named(const WardrobeFile& f, const std::string& name) {
  for (const WardrobeCategory& c : f.categories)
    if (c.name == name) return &c;
  return nullptr;
}

TEST(WardrobeFile, TheShippedCatalogueHasWhatTheGameNeeds) {
  const WardrobeFile f = WardrobeFile::load(std::string(CC_SOURCE_DIR) + "/data");
  // Stops the test here if it fails, because the next line reads the first character.
  ASSERT_GE(f.characters.size(), 3u);
  EXPECT_EQ(f.characters[0].price, 0) << "the first rider is free";
  for (std::size_t c = 1; c < f.characters.size(); ++c) EXPECT_GT(f.characters[c].price, 0) << f.characters[c].name;

  // The daily prizes grant these items by name and index.
  struct Needed {
    const char* category;
    std::size_t items;
  };
  // A prize names an item by its index, which counts from zero, so "Glasses 5" needs six items,
  // "Hats 9" ten and "Eyes 3" four.
  for (const Needed& n : {Needed{"Glasses", 6}, Needed{"Hats", 10}, Needed{"Eyes", 4}}) {
    const WardrobeCategory* c = named(f, n.category);
    // A missing category must end the test, since the lines after this one, and those after the
    // loop, follow the pointer.
    ASSERT_NE(c, nullptr) << n.category;
    EXPECT_GE(c->items.size(), n.items) << n.category;
    EXPECT_EQ(c->type, Items::Customize_Type::Object) << n.category;
  }
  EXPECT_GT(named(f, "Glasses")->items.size(), 5u) << "\"Glasses 5\" is a prize";
  EXPECT_GT(named(f, "Hats")->items.size(), 9u) << "\"Hats 9\" is a prize";
  EXPECT_GT(named(f, "Eyes")->items.size(), 3u) << "\"Eyes 3\" is a prize";

  // The shop handles coloured, Object and Texture categories differently, so the shipped file has
  // to contain a colourable one and a Texture one.
  EXPECT_TRUE(
      std::any_of(f.categories.begin(), f.categories.end(), [](const WardrobeCategory& c) { return c.colourable(); }));
  EXPECT_TRUE(std::any_of(f.categories.begin(), f.categories.end(),
                          [](const WardrobeCategory& c) { return c.type == Items::Customize_Type::Texture; }));
  for (const WardrobeCategory& c : f.categories) {
    // Taking the first item relies on the parser refusing an empty items list, which
    // BadFilesNameTheMemberThatIsWrong checks.
    EXPECT_EQ(c.items.front().coins, 0) << c.name << ": the default item is worn from the start, so it is free";
    for (const WardrobeItem& i : c.items) {
      EXPECT_GE(i.coins, 0);
      EXPECT_GE(i.cash, 0);
    }
  }
}

TEST(WardrobeFile, UnpricedItemsCostTheDefaultsOrTheFilesOwn) {
  const WardrobeFile plain = WardrobeFile::parse(wardrobetest::kCatalogue, "a.json");
  // Item 1 names neither price and gets the defaults of 20 coins and 2 cash. Item 3 states 0
  // coins, and that zero is kept as a price instead of being taken for a missing one.
  EXPECT_EQ(plain.categories[0].items[1].coins, 20);
  EXPECT_EQ(plain.categories[0].items[1].cash, 2);
  EXPECT_EQ(plain.categories[0].items[2].coins, 50);
  EXPECT_EQ(plain.categories[0].items[3].coins, 0);
  EXPECT_EQ(plain.categories[0].items[3].cash, 3);

  std::string text = wardrobetest::kCatalogue;
  // Swaps the opening brace for a brace plus a prices member, so the rest of the catalogue follows
  // the comma unchanged. This needs the catalogue's first brace to be its outermost one.
  text.replace(text.find('{'), 1, R"({"prices": {"coins": 35, "cash": 4},)");
  const WardrobeFile priced = WardrobeFile::parse(text, "b.json");
  EXPECT_EQ(priced.categories[0].items[1].coins, 35);
  EXPECT_EQ(priced.categories[0].items[1].cash, 4);
  EXPECT_EQ(priced.categories[0].items[2].coins, 50) << "an item's own price wins";
}

// Each catalogue case spoils one thing in a good file, so the error can only be about that member.
// The expected text gives its path with indices from zero, such as categories[1].type.
TEST(WardrobeFile, BadFilesNameTheMemberThatIsWrong) {
  const std::string good = wardrobetest::kCatalogue;
  // Changes the first match only, so the fragment must be long enough to reach the intended entry:
  // the bone "Head" alone would hit the cap before the helmet. Fragments must match the catalogue
  // to the space, so an edit there may need one here.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    const auto at = t.find(from);
    // A lambda that returns a value cannot use ASSERT, so a fragment that is not found is recorded
    // as a failure and the text goes on unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? t : t.replace(at, from.size(), to);
  };
  // The good file with one list made empty (a member of entry i of a list, or the list itself).
  auto emptied = [&](const char* list, int i, const char* member) {
    // Works on the parsed document because a whole list is awkward to match as text. Writing it
    // out again may reorder an object's members, but list positions, which the messages use, stay
    // the same.
    nlohmann::json doc = nlohmann::json::parse(good);
    // A negative index stands for the list itself, and then the member name is not used.
    if (i < 0)
      doc[list] = nlohmann::json::array();
    else
      doc[list][static_cast<std::size_t>(i)][member] = nlohmann::json::array();
    return doc.dump();
  };
  struct Case {
    std::string text;
    // Only a part of the full message, so a case can leave out the file name or the end of the
    // wording.
    std::string message;
  };
  const Case cases[] = {
      {"{ not json", "w.json: not valid JSON"},
      {"[]", "w.json: the file: is not an object"},
      {replaced(R"("characters": [)", R"("riders": [)"), "the file: has no \"characters\""},
      {replaced(R"("type": "Texture")", R"("type": "Paint")"),
       "categories[1].type: \"Paint\" is not Object or Texture"},
      {replaced(R"("skin": "#8d5524")", R"("skin": "brown")"), "characters[1].skin: is not a colour written #rrggbb"},
      {replaced(R"("price": 100)", R"("price": -5)"), "characters[1].price: is -5, outside 0 to 1000000"},
      {replaced(R"({"coins": 50, "cash": 5, "bone": "Head")", R"({"coins": 50, "cash": 5, "bone": "Nose")"),
       "categories[0].items[2].bone: \"Nose\" is not a body part"},
      {replaced(R"({"bone": "Head", "parts": [{"shape": "box", "at": [0, 0.25, 0])",
                R"({"parts": [{"shape": "box", "at": [0, 0.25, 0])"),
       "categories[0].items[1]: has parts but no \"bone\""},
      {replaced(R"("size": [0.2, 0.06, 0.22], "colour": "#c0392b")", R"("size": [0.2, 0.06, 0.22])"),
       "categories[0].items[1].parts[0]: has no \"colour\" and its category has no colours"},
      {replaced(R"("shape": "sphere")", R"("shape": "cone")"),
       "categories[0].items[2].parts[0].shape: \"cone\" is not"},
      {replaced(R"("name": "Shirts")", R"("name": "Hats")"),
       "categories[1].name: \"Hats\" is used by another category"},
      {replaced(R"("pattern": "stripes")", R"("pattern": "zigzag")"), "categories[1].items[1].shirt.pattern"},
      {replaced(R"("name": "Shirts", "type": "Texture",)",
                R"("name": "Shirts", "type": "Texture", "colours": ["#ffffff"],)"),
       "categories[1].colours: only an Object category has colours"},
      {replaced(R"("name": "Shirts", "type": "Texture",)", R"("name": "Shirts", "type": "Texture", "hat": true,)"),
       "categories[1].hat: only an Object category holds hats"},
      {replaced(R"("size": [0.2, 0.06, 0.22], "colour": "#c0392b")",
                R"("size": [0.2, 0.06, 0.22], "colour": "#c0392b", "hatHides": "yes")"),
       "categories[0].items[1].parts[0].hatHides"},
      {emptied("categories", 2, "items"), "categories[2].items: is empty; a category has at least its default item"},
      {emptied("characters", -1, ""), "characters: is empty"},
  };
  for (const Case& c : cases) {
    try {
      WardrobeFile::parse(c.text, "w.json");
      // Reached only when parsing returned normally. Naming the expected message tells which case
      // was accepted, as the cases have no names of their own.
      ADD_FAILURE() << "accepted a file that should fail with: " << c.message;
    } catch (const WardrobeFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what() << "\n  expected: " << c.message;
    }
  }
}

// load() is given a folder and adds the file name itself, so the message must show the joined
// path.
TEST(WardrobeFile, AMissingFileIsReportedByItsPath) {
  try {
    WardrobeFile::load("/nonexistent-folder");
    ADD_FAILURE() << "loaded a file that is not there";
  } catch (const WardrobeFileError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent-folder/wardrobe.json: cannot be read"), std::string::npos)
        << e.what();
  }
}

}  // namespace
