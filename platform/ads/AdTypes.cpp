/*
 * Maps the stored position and size numbers to names, screen anchors and dimensions. Each lookup
 * is a plain switch followed by a fallback, so a stored number that matches no enumerator still
 * gives a usable answer instead of undefined behaviour.
 */
#include "platform/ads/AdTypes.h"

namespace cc {

std::string_view toString(BannerPosition position) {
  switch (position) {
    case BannerPosition::Bottom: return "Bottom";
    case BannerPosition::BottomLeft: return "BottomLeft";
    case BannerPosition::BottomRight: return "BottomRight";
    case BannerPosition::Center: return "Center";
    case BannerPosition::CenterLeft: return "CenterLeft";
    case BannerPosition::CenterRight: return "CenterRight";
    case BannerPosition::Custom: return "Custom";
    case BannerPosition::Top: return "Top";
    case BannerPosition::TopLeft: return "TopLeft";
    case BannerPosition::TopRight: return "TopRight";
  }
  // The switch has no default case, which lets a compiler warn when a new enumerator is left out.
  return "?";
}

std::string_view toString(BannerSize size) {
  switch (size) {
    case BannerSize::Banner: return "Banner";
    case BannerSize::Large: return "Large";
    case BannerSize::BannerShort: return "BannerShort";
    case BannerSize::Custom: return "Custom";
    case BannerSize::Adaptive: return "Adaptive";
    case BannerSize::IABBanner: return "IABBanner";
    case BannerSize::Leaderboard: return "Leaderboard";
    case BannerSize::MediumRectangle: return "MediumRectangle";
    case BannerSize::Skyscraper: return "Skyscraper";
    case BannerSize::Smart: return "Smart";
  }
  return "?";
}

glm::vec2 anchorOf(BannerPosition position, glm::vec2 customAnchor) {
  switch (position) {
    case BannerPosition::Bottom: return {0.5f, 1.0f};
    case BannerPosition::BottomLeft: return {0.0f, 1.0f};
    case BannerPosition::BottomRight: return {1.0f, 1.0f};
    case BannerPosition::Center: return {0.5f, 0.5f};
    case BannerPosition::CenterLeft: return {0.0f, 0.5f};
    case BannerPosition::CenterRight: return {1.0f, 0.5f};
    // Keeps the anchor on the screen: {1.4, -0.2} becomes {1, 0}.
    case BannerPosition::Custom: return glm::clamp(customAnchor, glm::vec2(0.0f), glm::vec2(1.0f));
    case BannerPosition::Top: return {0.5f, 0.0f};
    case BannerPosition::TopLeft: return {0.0f, 0.0f};
    case BannerPosition::TopRight: return {1.0f, 0.0f};
  }
  // An unknown position falls back to top centre, the same point as Top.
  return {0.5f, 0.0f};
}

glm::vec2 sizeOf(BannerSize size, float screenWidth, glm::vec2 customSize) {
  switch (size) {
    case BannerSize::Banner: return {320.0f, 50.0f};
    case BannerSize::Large: return {320.0f, 100.0f};
    case BannerSize::BannerShort: return {300.0f, 50.0f};
    // Passed through without a range check, so the caller decides what a custom size may be.
    case BannerSize::Custom: return customSize;
    // Only the width follows the screen; a 1280-point screen gives 1280 by 60 here and 1280 by 50
    // for Smart.
    case BannerSize::Adaptive: return {screenWidth, 60.0f};
    case BannerSize::IABBanner: return {468.0f, 60.0f};
    case BannerSize::Leaderboard: return {728.0f, 90.0f};
    case BannerSize::MediumRectangle: return kMRecSize;
    case BannerSize::Skyscraper: return {120.0f, 600.0f};
    case BannerSize::Smart: return {screenWidth, 50.0f};
  }
  // An unknown size falls back to the dimensions of the plain Banner.
  return {320.0f, 50.0f};
}

}  // namespace cc
