/*
 * Shrinks a picture by one texture level, averaging each channel on its own; feeding the result
 * back in walks down to 1x1.
 */
#include "app/Mipmaps.h"

#include <algorithm>
#include <cstddef>

namespace app {

std::vector<unsigned char> halveRgba(const unsigned char* pixels, int& width, int& height) {
  const int w = std::max(1, width / 2), h = std::max(1, height / 2);
  std::vector<unsigned char> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  // Clamping covers one-pixel sides: for 5x1 the result is 2x1, row 1 reads row 0 again, and
  // column 4 is not read.
  auto at = [&](int x, int y, int c) {
    x = std::min(x, width - 1);
    y = std::min(y, height - 1);
    return static_cast<unsigned>(
        pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 +
               static_cast<std::size_t>(c)]);
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) {
        const unsigned sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                             at(2 * x + 1, 2 * y + 1, c);
        // Adding 2 rounds to nearest; four 255s give 1022 / 4 = 255.
        out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4 +
            static_cast<std::size_t>(c)] = static_cast<unsigned char>((sum + 2) / 4);
      }
  // Written last, because at() reads the old size through these references.
  width = w;
  height = h;
  return out;
}

}  // namespace app
