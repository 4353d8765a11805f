#pragma once
// Where an ad placement goes and how big a banner is. The numbers are the stored values of
// scene settings, so they must never be renumbered.
#include <string_view>

#include <glm/glm.hpp>

namespace cc {

enum class BannerPosition {
  Bottom = 0,
  BottomLeft = 1,
  BottomRight = 2,
  Center = 3,
  CenterLeft = 4,
  CenterRight = 5,
  Custom = 6,
  Top = 7,
  TopLeft = 8,
  TopRight = 9,
};

enum class BannerSize {
  Banner = 0,
  Large = 1,
  BannerShort = 2,
  Custom = 3,
  Adaptive = 4,
  IABBanner = 5,
  Leaderboard = 6,
  MediumRectangle = 7,
  Skyscraper = 8,
  Smart = 9,
};

std::string_view toString(BannerPosition position);  // "Top", "BottomLeft", ...
std::string_view toString(BannerSize size);          // "Banner", "Leaderboard", ...

// The screen point a placement is attached to, in 0..1 of the screen from the top-left corner;
// the placement's own matching point sits there (its top-left corner for TopLeft, its centre
// for Center). Custom uses customAnchor.
glm::vec2 anchorOf(BannerPosition position, glm::vec2 customAnchor);

// A banner's size in screen points on a screen screenWidth points wide. Full-width sizes
// (Adaptive, Smart) take the screen's width; Custom uses customSize.
glm::vec2 sizeOf(BannerSize size, float screenWidth, glm::vec2 customSize);

inline constexpr glm::vec2 kMRecSize{300.0f, 250.0f};  // the medium rectangle

}  // namespace cc
