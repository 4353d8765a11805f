/*
 * Manages two shared arrays of per-level progress: setters adopt the caller's array, extendTo
 * grows the existing one in place, and clone breaks the sharing.
 */
#include "progress/LevelData.h"

LevelData::LevelData()
    : Stars(std::make_shared<std::vector<int32_t>>()), Levels(std::make_shared<std::vector<bool>>()) {}

void LevelData::setStars(StarArray stars) {
  Stars = stars ? std::move(stars) : std::make_shared<std::vector<int32_t>>();
}

void LevelData::setLevels(LevelArray levels) {
  Levels = levels ? std::move(levels) : std::make_shared<std::vector<bool>>();
}

LevelData LevelData::clone() const {
  // This copy still shares both arrays; replacing them below is what makes it independent.
  LevelData copy = *this;
  copy.Stars = std::make_shared<std::vector<int32_t>>(Stars ? *Stars : std::vector<int32_t>{});
  copy.Levels = std::make_shared<std::vector<bool>>(Levels ? *Levels : std::vector<bool>{});
  return copy;
}

bool LevelData::coversLevels(int32_t levelCount) const {
  if (levelCount < 0) return true;
  auto count = static_cast<size_t>(levelCount);
  // A null array fails even for a count of 0, whereas extendTo creates it, so coversLevels holds
  // after extendTo with the same count.
  return Stars && Levels && Stars->size() >= count && Levels->size() >= count;
}

void LevelData::extendTo(int32_t levelCount) {
  if (levelCount < 0) return;
  auto count = static_cast<size_t>(levelCount);
  // The fields are public, so someone may have stored a null pointer directly.
  if (!Stars) Stars = std::make_shared<std::vector<int32_t>>();
  if (!Levels) Levels = std::make_shared<std::vector<bool>>();
  // Each array grows separately: with 3 stars and 2 flags, a count of 5 adds two zeros and three
  // locked entries.
  if (Stars->size() < count) Stars->resize(count, 0);
  if (Levels->size() < count) Levels->resize(count, false);
}

bool operator==(const LevelData& a, const LevelData& b) {
  // Stand in for null arrays, so null equals empty and no vector is copied to compare.
  static const std::vector<int32_t> noStars;
  static const std::vector<bool> noLevels;
  return (a.Stars ? *a.Stars : noStars) == (b.Stars ? *b.Stars : noStars) &&
         (a.Levels ? *a.Levels : noLevels) == (b.Levels ? *b.Levels : noLevels) && a.highScore == b.highScore &&
         a.IsGameStartedFirstTime == b.IsGameStartedFirstTime;
}
