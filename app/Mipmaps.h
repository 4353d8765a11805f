#pragma once
// The smaller copies of a texture that far-off and slanted surfaces sample, made on the CPU:
// asking software GL to make them draws each level through a blit shader it first has to
// compile, which is most of the first frame's time on a machine without a GPU.
#include <vector>

namespace app {

// The next level of an RGBA8 picture, as GL sizes it (each side halved, rounded down, at least
// 1): each pixel the average of the 2x2 block above it (an odd side's last pixel is left out, a
// side of one pixel is reused). `width` and `height` are updated to the new level's.
std::vector<unsigned char> halveRgba(const unsigned char* pixels, int& width, int& height);

}  // namespace app
