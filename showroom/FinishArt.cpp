#include "showroom/FinishArt.h"

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <tuple>

namespace {

constexpr int kSize = 128;
constexpr float kS = static_cast<float>(kSize);

void dots(cc::Texture& t, float radius, const cc::Color& c) {
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      // Odd rows shift by half a step: with a step of 32, even rows start at x = 8 and odd ones at
      // 24.
      const float x = (static_cast<float>(col) + (row % 2 ? 0.75f : 0.25f)) * kS / 4.0f;
      const float y = (static_cast<float>(row) + 0.5f) * kS / 4.0f;
      t.fillCircle({x, y}, radius, c);
    }
}

}  // namespace

FinishTextures paintFinish(const VehicleFinish& finish, const std::string& vehicleName) {
  // Every scene with vehicles asks for the same pictures again; nothing paints over them once
  // made, so each is painted once in a run and shared.
  using Key = std::tuple<std::string, int, float, float, float, float, float, float, float, float>;
  static std::map<Key, FinishTextures> painted;
  const cc::Color& b = finish.base;
  const cc::Color& a = finish.accent;
  const Key key{vehicleName, static_cast<int>(finish.pattern), b.r, b.g, b.b, b.a, a.r, a.g, a.b, a.a};
  if (auto it = painted.find(key); it != painted.end()) return it->second;
  auto base = cc::Texture::create(vehicleName + " finish", kSize, kSize, finish.base);
  auto mask = cc::Texture::create(vehicleName + " mask", kSize, kSize, cc::colors::white);
  const cc::Color hide = cc::colors::black;
  switch (finish.pattern) {
    case VehicleFinish::Pattern::Stripes:
      // Twin racing stripes with a pinstripe of the accent along each edge.
      for (float x : {0.34f * kS, 0.54f * kS}) {
        mask->fillRect(x, 0.0f, 0.12f * kS, kS, hide);
        base->fillRect(x, 0.0f, 0.015f * kS, kS, finish.accent);
        base->fillRect(x + 0.105f * kS, 0.0f, 0.015f * kS, kS, finish.accent);
      }
      break;
    case VehicleFinish::Pattern::Band:
      mask->fillRect(0.0f, 0.42f * kS, kS, 0.22f * kS, hide);
      base->fillRect(0.0f, 0.45f * kS, kS, 0.03f * kS, finish.accent);
      base->fillRect(0.0f, 0.58f * kS, kS, 0.03f * kS, finish.accent);
      break;
    case VehicleFinish::Pattern::Checker:
      // A chequered skirt along the bottom of every side.
      base->checker(kSize / 8, finish.base, finish.accent);
      mask->fillRect(0.0f, 0.62f * kS, kS, 0.38f * kS, hide);
      break;
    case VehicleFinish::Pattern::Dots:
      dots(*base, 0.09f * kS, finish.accent);
      dots(*base, 0.07f * kS, finish.base);
      dots(*mask, 0.09f * kS, hide);
      break;
  }
  base->addNoise(0.04f, 7u);
  base->markChanged();
  mask->markChanged();
  return painted[key] = {base, mask};
}
