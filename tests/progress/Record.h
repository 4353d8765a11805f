#pragma once
// A progress record with the given stars and unlocked levels, as the level-select screen keeps it.
#include <cstdint>
#include <memory>
#include <vector>

#include "progress/LevelData.h"

namespace progress_test {

inline LevelData record(std::vector<int32_t> stars, std::vector<bool> levels, bool firstTime = false,
                        int32_t highScore = 0) {
  LevelData data;
  data.setStars(std::make_shared<std::vector<int32_t>>(std::move(stars)));
  data.setLevels(std::make_shared<std::vector<bool>>(std::move(levels)));
  data.setHighScore(highScore);
  data.setIsGameStartedFirstTime(firstTime);
  return data;
}

}  // namespace progress_test
