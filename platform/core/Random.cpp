/*
 * All functions draw from one generator, so repeating a run takes the same seed and the same order
 * of calls.
 */
#include "platform/core/Random.h"

namespace cc {
namespace {
// PCG32 (O'Neill): small, fast and the same on every platform.
struct Pcg32 {
  std::uint64_t state = 0x853c49e6748fea9bULL;
  std::uint64_t inc = 0xda3e39cb94b95bdbULL;
  std::uint32_t next() {
    const std::uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
};
Pcg32 g_rng;
}  // namespace

void Random::seed(std::uint64_t s) {
  g_rng.state = 0;
  // PCG needs an odd increment for its full period.
  g_rng.inc = (s << 1u) | 1u;
  g_rng.next();
  g_rng.state += s;
  g_rng.next();
}

std::uint32_t Random::next() { return g_rng.next(); }

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened first, because hi - lo can overflow an int.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  std::uint64_t r;
  // For a span of 6, 2^32 leaves remainder 4, so the top 4 values are drawn again.
  do r = g_rng.next();
  while (r >= limit);
  return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

// A float holds 24 bits exactly, so the largest result stays below 1 instead of rounding up.
float Random::value() { return static_cast<float>(g_rng.next() >> 8) / static_cast<float>(1u << 24); }

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

}  // namespace cc
