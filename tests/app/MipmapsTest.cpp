// Mipmap levels made on the CPU: GL's level sizes, 2x2 averages, odd sides and the last level.
#include <gtest/gtest.h>

#include <vector>

#include "app/Mipmaps.h"

namespace app {
namespace {

// Checks halveRgba() on small pictures whose averages can be worked out by hand. grey() turns one
// number per pixel into RGBA with full alpha, for input and expected output alike, so the table
// stays readable while all four channels are compared. A separate case gives the channels
// different values.
std::vector<unsigned char> grey(const std::vector<int>& values) {
  std::vector<unsigned char> px;
  for (int v : values)
    px.insert(px.end(),
              {static_cast<unsigned char>(v), static_cast<unsigned char>(v), static_cast<unsigned char>(v), 255});
  return px;
}

TEST(Mipmaps, EachLevelHalvesTheSidesAndAveragesTheBlocks) {
  const struct {
    const char* what;
    int width, height;
    std::vector<int> in;
    int wantWidth, wantHeight;
    std::vector<int> want;
  } cases[] = {
      {"a 2x2 block becomes its rounded average", 2, 2, {0, 1, 1, 1}, 1, 1, {1}},
      {"4x2 halves into two blocks", 4, 2, {0, 0, 200, 200, 0, 0, 200, 100}, 2, 1, {0, 175}},
      {"an odd side rounds down and leaves its last pixel out", 3, 1, {10, 20, 90}, 1, 1, {15}},
      {"a strip one pixel high stays one high", 4, 1, {0, 100, 40, 40}, 2, 1, {50, 40}},
      {"the last level stays one pixel", 1, 1, {77}, 1, 1, {77}},
  };
  for (const auto& c : cases) {
    // Copies, because halveRgba() takes the size by reference and replaces it with the new
    // level's. In the 4x2 case the second block is (200 + 200 + 200 + 100) / 4 = 175.
    int w = c.width, h = c.height;
    const std::vector<unsigned char> in = grey(c.in);
    const std::vector<unsigned char> out = halveRgba(in.data(), w, h);
    EXPECT_EQ(w, c.wantWidth) << c.what;
    EXPECT_EQ(h, c.wantHeight) << c.what;
    EXPECT_EQ(out, grey(c.want)) << c.what;
  }
}

TEST(Mipmaps, AlphaIsAveragedLikeTheColours) {
  int w = 2, h = 1;
  const std::vector<unsigned char> in = {255, 0, 0, 255, 0, 0, 255, 0};
  // 255 and 0 average to 127.5, which rounds up to 128, in alpha as in red and blue.
  EXPECT_EQ(halveRgba(in.data(), w, h), (std::vector<unsigned char>{128, 0, 128, 128}));
}

}  // namespace
}  // namespace app
