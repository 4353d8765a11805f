#pragma once
// Colours are four floats r, g, b, a in 0..1 (straight alpha), the form materials, lights and
// UI graphics hold them in. Pixels of textures are stored as 8-bit channels; toRgba8/fromRgba8
// convert with rounding.
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

namespace cc {

using Color = glm::vec4;

namespace colors {
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color clear{0, 0, 0, 0};
inline constexpr Color red{1, 0, 0, 1};
inline constexpr Color green{0, 1, 0, 1};
inline constexpr Color blue{0, 0, 1, 1};
inline constexpr Color yellow{1, 0.92156863f, 0.015686275f, 1};  // the warm yellow UI highlights use
inline constexpr Color gray{0.5f, 0.5f, 0.5f, 1};
}  // namespace colors

// Each channel clamped to 0..1 and rounded to 0..255.
inline std::array<std::uint8_t, 4> toRgba8(const Color& c) {
  std::array<std::uint8_t, 4> out{};
  for (int i = 0; i < 4; ++i) {
    const float v = c[i] != c[i] ? 0.0f : glm::clamp(c[i], 0.0f, 1.0f);  // NaN reads as 0
    out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v * 255.0f + 0.5f);
  }
  return out;
}

inline Color fromRgba8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  return Color(r, g, b, a) / 255.0f;
}

// Colour from 0xRRGGBB (opaque) for palettes written as hex.
inline Color hexColor(std::uint32_t rgb, float alpha = 1.0f) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

}  // namespace cc
