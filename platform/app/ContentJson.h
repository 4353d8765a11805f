#pragma once
// The one way the game reads a JSON data file (content files, input scripts): a plain file of
// bounded size, parsed with bounded nesting, value count and text length, so that no file can
// crash the game, wait on a pipe or make it build without end. Every refusal names the file
// and, where there is one, the member: "levels.json: levels[3].route: nests deeper than 64 levels".
//
// The caps are far above anything the game ships (its largest file is about 20 KB, 12 levels
// deep, 1,600 values, with texts under 1 KB), so a real data file never meets them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace cc {

class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  ContentError(const std::string& file, const std::string& detail)
      : std::runtime_error(file + ": " + detail), detail_(detail) {}
  const std::string& detail() const { return detail_; }  // what is wrong, without the file's name

 private:
  std::string detail_;
};

struct JsonLimits {
  std::uintmax_t maxBytes;   // the whole file
  std::size_t maxDepth;      // arrays and objects inside one another
  std::size_t maxValues;     // every value, containers included
  std::size_t maxTextBytes;  // one text
  std::size_t maxNameBytes;  // one member name
};

inline constexpr JsonLimits kContentLimits{1u << 20, 64, 100000, 64u << 10, 256};

// The whole of a plain file of at most maxBytes. Throws ContentError "<file>: ..." when it is
// missing, not a plain file (a pipe or a device would wait or never end), too big or unreadable.
std::string readDataFile(const std::filesystem::path& file, std::uintmax_t maxBytes = kContentLimits.maxBytes);

// The document, built only as far as the limits allow. Throws ContentError naming fileName.
nlohmann::json parseDataJson(const std::string& text, const std::string& fileName,
                             const JsonLimits& limits = kContentLimits);

// What a message may quote of a value: short ones whole, long ones as their first few dozen
// characters and their length.
std::string excerpt(std::string_view text);
std::string excerptValue(const nlohmann::json& value);

}  // namespace cc
