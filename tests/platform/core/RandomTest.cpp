/*
 * Checks the static random generator: the same seed repeats a sequence, integer ranges leave out
 * the upper bound, and floats stay within their limits.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"

namespace cc {
namespace {

TEST(Random, SeededSequencesRepeat) {
  Random::seed(42);
  std::vector<int> a;
  for (int i = 0; i < 20; ++i) a.push_back(Random::range(0, 1000));
  Random::seed(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::range(0, 1000), a[static_cast<size_t>(i)]);
}

TEST(Random, IntegerRangeIsHalfOpenAndCoversEveryValue) {
  Random::seed(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::range(11111111, 11111116);
    ASSERT_GE(v, 11111111);
    ASSERT_LT(v, 11111116);
    seen.insert(v);
  }
  // With 2000 draws over five values, missing one is practically impossible, and the fixed seed
  // makes every run the same.
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(Random::range(3, 3), 3);
  // An empty or reversed range returns its first argument instead of failing.
  EXPECT_EQ(Random::range(5, 2), 5);
}

TEST(Random, FloatsStayInRange) {
  for (int i = 0; i < 1000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    const float r = Random::range(-2.0f, 3.0f);
    ASSERT_GE(r, -2.0f);
    // Here the upper bound itself is allowed, unlike for value() above.
    ASSERT_LE(r, 3.0f);
  }
}

}  // namespace
}  // namespace cc
