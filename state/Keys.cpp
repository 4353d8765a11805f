/*
 * Builds the composite key texts from fixed words, names and plain decimal numbers. Two local
 * helpers do the joining and differ only in whether the number comes last or first.
 */
#include "state/Keys.h"

namespace keys {
namespace {

std::string joined(std::string_view word, int index) {
  std::string key(word);
  key += std::to_string(index);
  return key;
}

// Number first: 3 and "color_r" give "3color_r".
std::string joined(int index, std::string_view word) {
  std::string key = std::to_string(index);
  key += word;
  return key;
}

}  // namespace

std::string FileName(int i) { return joined("File_Name", i); }

std::string TotalLevels(std::string_view fileName) { return std::string("Total_levels_").append(fileName); }

std::string Current(std::string_view fileName) { return std::string("Current").append(fileName); }

std::string IsCharacterPurchased(int c) { return joined("IsCharacterPurchased", c); }

// The space keeps the two numbers apart: character 1, category 12 gives "ItemId1 12", not the
// "ItemId11 2" of character 11, category 2.
std::string ItemId(int c, int k) { return joined("ItemId", c) + " " + std::to_string(k); }

std::string HairColor(int c, int j) { return joined("HairColor", c) + std::to_string(j); }

std::string itemName(std::string_view categoryName, int j) {
  return std::string(categoryName) + " " + std::to_string(j);
}

// No separator is added: 1 and "Hat 2" give "1Hat 2".
std::string itemOwned(int c, std::string_view itemName) { return std::to_string(c).append(itemName); }

std::string CarPurchase(int i) { return joined("CarPurchase", i); }

std::string colorR(int i) { return joined(i, "color_r"); }

std::string colorG(int i) { return joined(i, "color_g"); }

std::string colorB(int i) { return joined(i, "color_b"); }

std::string colorA(int i) { return joined(i, "color_a"); }

std::string Shader(int i) { return joined("Shader", i); }

}  // namespace keys
