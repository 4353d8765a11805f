/*
 * Keeps key and text pairs in a vector, in posting order, and passes each new or changed text on
 * to Log::warn.
 */
#include "platform/core/Notices.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"

namespace cc {
namespace {

std::vector<std::pair<std::string, std::string>>& shown() {
  static std::vector<std::pair<std::string, std::string>> notices;
  return notices;
}

}  // namespace

void Notices::post(std::string_view key, std::string_view text) {
  auto& notices = shown();
  auto it = std::find_if(notices.begin(), notices.end(), [&](const auto& n) { return n.first == key; });
  // A problem reported again and again with the same text is logged once, until clear() removes it
  // and the next post counts as new.
  if (it != notices.end() && it->second == text) return;
  Log::warn(text);
  if (it == notices.end()) {
    notices.emplace_back(std::string(key), std::string(text));
  } else {
    // A changed text keeps its place in the order.
    it->second = std::string(text);
  }
}

void Notices::clear(std::string_view key) {
  auto& notices = shown();
  std::erase_if(notices, [&](const auto& n) { return n.first == key; });
}

std::vector<std::string> Notices::current() {
  std::vector<std::string> texts;
  for (const auto& n : shown()) texts.push_back(n.second);
  return texts;
}

void Notices::clearAll() { shown().clear(); }

}  // namespace cc
