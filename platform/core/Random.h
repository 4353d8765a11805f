#pragma once
// The game's random numbers: one seedable generator, so a run with a given seed repeats.
#include <cstdint>

namespace cc {

class Random {
 public:
  static void seed(std::uint64_t s);
  static int range(int minInclusive, int maxExclusive);  // minInclusive when the range is empty
  static float range(float minInclusive, float maxInclusive);
  static float value();         // in [0, 1)
  static std::uint32_t next();  // 32 random bits
};

}  // namespace cc
