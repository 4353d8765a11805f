#pragma once
// Reads the members of a content data file (levels, wardrobe, vehicles) and turns every mistake
// into one error naming the file and the member: "levels.json: levels[3].time: is not a number".
// Error is the loader's own exception type, constructed from that message.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/app/ContentJson.h"

namespace cc {

template <class Error>
class JsonReader {
 public:
  using json = nlohmann::json;

  // Every number of a content file is finite and within a range that makes sense for what it
  // means; a number without a range of its own is a position or a distance in metres, within
  // 10 km of the origin. Lists are bounded too, so no file can make the game build without end.
  static constexpr float kMaxDistance = 10000.0f;
  static constexpr std::size_t kMaxEntries = 1000;

  explicit JsonReader(std::string file) : file_(std::move(file)) {}

  json parse(const std::string& text) const {  // the whole document, within kContentLimits
    try {
      return parseDataJson(text, file_);
    } catch (const ContentError& e) {
      throw Error(e.what());
    }
  }

  [[noreturn]] void fail(const std::string& where, const std::string& what) const {
    throw Error(file_ + ": " + where + ": " + what);
  }

  const json& member(const json& object, const std::string& where, const char* name) const {
    if (!object.is_object()) fail(where, "is not an object");
    auto it = object.find(name);
    if (it == object.end()) fail(where, std::string("has no \"") + name + "\"");
    return *it;
  }

  const json* optional(const json& object, const std::string& where, const char* name) const {
    if (!object.is_object()) fail(where, "is not an object");
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
  }

  float number(const json& v, const std::string& where) const { return number(v, where, -kMaxDistance, kMaxDistance); }

  float number(const json& v, const std::string& where, float min, float max) const {
    if (!v.is_number()) fail(where, "is not a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < min || d > max)
      fail(where, "is " + excerptValue(v) + ", outside " + shortText(min) + " to " + shortText(max));
    return static_cast<float>(d);
  }

  float positive(const json& v, const std::string& where, float max = kMaxDistance) const {
    const float f = number(v, where, 0.0f, max);
    if (!(f > 0.0f)) fail(where, "must be above 0");
    return f;
  }

  int whole(const json& v, const std::string& where, int min, int max) const {
    if (!v.is_number_integer()) fail(where, "is not a whole number");
    const auto n = v.get<long long>();
    if (n < min || n > max)
      fail(where, "is " + std::to_string(n) + ", outside " + std::to_string(min) + " to " + std::to_string(max));
    return static_cast<int>(n);
  }

  bool flag(const json& v, const std::string& where) const {
    if (!v.is_boolean()) fail(where, "is not true or false");
    return v.get<bool>();
  }

  std::string text(const json& v, const std::string& where) const {  // non-empty
    if (!v.is_string()) fail(where, "is not a text");
    std::string s = v.get<std::string>();
    if (s.empty()) fail(where, "is empty");
    return s;
  }

  // A text naming one of the choices, as the value it stands for (choice<Kind>(...)); anything
  // else fails with the names listed: "\"Paint\" is not Object or Texture".
  template <class T>
  T choice(const json& v, const std::string& where, std::initializer_list<std::pair<const char*, T>> choices) const {
    const std::string name = text(v, where);
    std::string names;
    std::size_t i = 0;
    for (const auto& [n, value] : choices) {
      if (name == n) return value;
      if (i > 0) names += i + 1 == choices.size() ? " or " : ", ";
      names += n;
      ++i;
    }
    fail(where, "\"" + excerpt(name) + "\" is not " + names);
  }

  glm::vec3 vec3(const json& v, const std::string& where, float limit = kMaxDistance) const {
    if (!v.is_array() || v.size() != 3) fail(where, "is not an array of three numbers");
    return {number(v[0], where + "[0]", -limit, limit), number(v[1], where + "[1]", -limit, limit),
            number(v[2], where + "[2]", -limit, limit)};
  }

  // "#rrggbb", as r, g, b, a in 0..1.
  glm::vec4 colour(const json& v, const std::string& where) const {
    const std::string s = v.is_string() ? v.get<std::string>() : std::string();
    if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
      fail(where, "is not a colour written #rrggbb");
    const auto rgb = static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
  }

  const json& array(const json& v, const std::string& where, std::size_t maxEntries = kMaxEntries) const {
    if (!v.is_array()) fail(where, "is not an array");
    if (v.size() > maxEntries)
      fail(where, "has " + std::to_string(v.size()) + " entries, more than " + std::to_string(maxEntries));
    return v;
  }

 private:
  static std::string shortText(float f) {
    std::ostringstream s;
    s << f;
    return s.str();
  }
  std::string file_;
};

}  // namespace cc
