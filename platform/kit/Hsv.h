#pragma once
// Hue, saturation and value, every part in 0 to 1 (hue 0 and 1 are both red), and the
// conversions to and from red, green and blue in 0 to 1.
#include <glm/glm.hpp>

namespace cc {

struct Hsv {
  float h = 0.f;  // 0 red, 1/3 green, 2/3 blue
  float s = 0.f;  // 0 grey, 1 full colour
  float v = 0.f;  // 0 black, 1 full brightness
};

glm::vec3 hsvToRgb(const Hsv& hsv);  // parts outside 0..1 are clamped; hue 1 reads as 0
// Greys give hue 0 and black gives saturation 0 as well: those parts carry no information.
Hsv rgbToHsv(const glm::vec3& rgb);  // parts outside 0..1 are clamped

}  // namespace cc
