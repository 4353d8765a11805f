// The town's painted surfaces: windows, asphalt and its markings, slabs, tiles, bricks, the menu
// board, water; the pictures are painted once a run and shared.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "levelplay/Doorway.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/drive/Cameras.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Icons.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshMerge.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Texture.h"
#include "platform/traffic/TrafficSystem.h"
#include "scenes/MainScenePalette.h"
#include "scenes/MainSceneParts.h"
#include "scenes/MainSceneTownParts.h"
#include "world/LightEmission.h"
#include "world/PizzaOnOff.h"
#include "world/RandomOrder.h"
#include "world/street_npcs.h"

namespace mainscene::town {

std::shared_ptr<cc::Texture> painted(const char* name, int w, int h, const cc::Color& fill) {
  auto t = cc::Texture::create(name, w, h, fill);
  t->filter = cc::Texture::Filter::Bilinear;
  return t;
}

// The town's pictures and its tree: the same on every level, and nothing paints over them once
// made, so they are painted once in a run and shared by every level's materials.
struct TownArt {
  std::shared_ptr<cc::Texture> windows, asphalt, dashes, zebra, pizza, slabs, tiles, menu, bricks, shopWindow;
  std::shared_ptr<cc::Mesh> treeMesh;
};

TownArt paintTownArt() {
  TownArt a;
  // One window per bay and storey: glass with the sky caught at its top, a frame and a sill.
  a.windows = painted("Windows", 64, 64, cc::colors::white);
  a.windows->fillRect(0, 0, 64, 5, cc::Color(0.82f, 0.8f, 0.76f, 1));  // the floor band
  a.windows->fillRect(13, 13, 38, 38, cc::Color(0.93f, 0.93f, 0.9f, 1));
  a.windows->fillRect(16, 16, 32, 32, cc::Color(0.18f, 0.24f, 0.32f, 1));
  a.windows->fillRect(16, 16, 32, 9, cc::Color(0.42f, 0.52f, 0.62f, 1));
  a.windows->fillRect(31, 16, 2, 32, cc::Color(0.93f, 0.93f, 0.9f, 1));
  a.windows->fillRect(11, 48, 42, 4, cc::Color(0.7f, 0.7f, 0.68f, 1));
  a.windows->markChanged();

  a.asphalt = painted("Asphalt", 64, 64, kAsphalt);
  a.asphalt->addNoise(0.025f, 7u);
  a.asphalt->markChanged();
  // The centre line: a dash and a gap of the same length, asphalt between.
  a.dashes = painted("Dashes", 8, 64, kAsphalt);
  a.dashes->fillRect(0, 0, 8, 32, kLine);
  a.dashes->markChanged();
  a.zebra = painted("Zebra", 64, 8, kAsphalt);
  a.zebra->fillRect(8, 0, 48, 8, kLine);
  a.zebra->markChanged();
  // Paving slabs, two by two per repeat, their joints a shade darker; a little wear on each.
  a.slabs = painted("Slabs", 64, 64, kPavement);
  a.slabs->addNoise(0.02f, 11u);
  for (float at : {0.0f, 32.0f}) {
    a.slabs->fillRect(at, 0, 2, 64, kPavement * 0.8f + cc::Color(0, 0, 0, 0.2f));
    a.slabs->fillRect(0, at, 64, 2, kPavement * 0.8f + cc::Color(0, 0, 0, 0.2f));
  }
  // Sampled nearest: the pavement and the shop's floor fill much of the view, and a software
  // renderer pays eight texture reads a pixel for smooth filtering against one.
  a.slabs->filter = cc::Texture::Filter::Point;
  a.slabs->markChanged();
  // The shop's floor: cream and terracotta tiles in a chequer.
  a.tiles = painted("Floor tiles", 64, 64, cc::colors::white);
  a.tiles->checker(32, cc::hexColor(0xd8cbb0), cc::hexColor(0x9c5a44));
  a.tiles->addNoise(0.015f, 5u);
  a.tiles->filter = cc::Texture::Filter::Point;
  a.tiles->markChanged();
  // A chalk board in a wooden frame: three pizzas, each a round and a line of writing.
  a.menu = painted("Menu", 128, 48, cc::hexColor(0x8d5a35));
  a.menu->fillRect(3, 3, 122, 42, cc::hexColor(0x23302a));
  for (int i = 0; i < 3; ++i) {
    const float x = 10.0f + static_cast<float>(i) * 40.0f;
    a.menu->fillCircle({x + 6.0f, 24.0f}, 6.0f, cc::hexColor(0xf6c445));
    a.menu->fillCircle({x + 4.0f, 22.0f}, 1.6f, cc::hexColor(0xb03a2e));
    a.menu->fillCircle({x + 8.0f, 26.0f}, 1.6f, cc::hexColor(0xb03a2e));
    a.menu->drawLine({x + 15.0f, 20.0f}, {x + 32.0f, 20.0f}, 1.2f, cc::hexColor(0xe8e4da));
    a.menu->drawLine({x + 15.0f, 27.0f}, {x + 26.0f, 27.0f}, 1.2f, cc::hexColor(0xe8e4da));
  }
  a.menu->drawLine({14.0f, 10.0f}, {114.0f, 10.0f}, 1.5f, cc::hexColor(0xe8e4da));
  a.menu->markChanged();
  // The oven's bricks: four courses per repeat, every other one set half a brick along.
  a.bricks = painted("Bricks", 64, 64, cc::hexColor(0x6b4a3a));
  for (int row = 0; row < 4; ++row)
    for (int b = -1; b < 2; ++b) {
      const float x = static_cast<float>(b * 32 + (row % 2) * 16), y = static_cast<float>(row * 16);
      a.bricks->fillRect(x + 1.5f, y + 1.5f, 29.0f, 13.0f, row % 2 ? cc::hexColor(0x9a4a33) : cc::hexColor(0x8c412d));
    }
  a.bricks->addNoise(0.03f, 13u);
  a.bricks->markChanged();
  // A bay of the shop's wall: a pier either side of a tall window, a sill under it.
  a.shopWindow = painted("Shop window", 64, 64, kShopWall);
  a.shopWindow->fillRect(9, 13, 46, 38, cc::hexColor(0xf4f1e8));
  a.shopWindow->fillRect(12, 16, 40, 32, cc::hexColor(0x2f4858));
  a.shopWindow->fillPolygon(std::array{glm::vec2(12, 16), glm::vec2(26, 16), glm::vec2(12, 30)},
                            cc::hexColor(0x56788a));
  a.shopWindow->fillRect(31, 16, 2, 32, cc::hexColor(0xf4f1e8));
  a.shopWindow->fillRect(7, 50, 50, 3, kShopTrim);
  a.shopWindow->markChanged();

  // The shop's sign: a whole pizza, crust, cheese and pepperoni.
  a.pizza = painted("Pizza sign", 128, 128, cc::colors::clear);
  a.pizza->fillCircle({64, 64}, 60, cc::hexColor(0xc68642));
  a.pizza->fillCircle({64, 64}, 51, cc::hexColor(0xf6c445));
  for (int i = 0; i < 7; ++i) {
    const float turn = static_cast<float>(i) * 0.9f;
    const float r = i == 0 ? 0.0f : 30.0f;
    a.pizza->fillCircle({64 + std::cos(turn) * r, 64 + std::sin(turn) * r}, 9, cc::hexColor(0xb03a2e));
  }
  a.pizza->markChanged();

  // A tree in one mesh: a trunk and three crowns in two greens, told apart by vertex colour.
  const cc::Mesh trunk = cc::primitive::cylinder(0.5f, 1.0f, 8), crown = cc::primitive::sphere(0.5f, 10, 8);
  const cc::MeshPart parts[] = {
      {&trunk, glm::scale(glm::translate(glm::mat4(1), {0, 1.2f, 0}), {0.35f, 2.4f, 0.35f}), cc::hexColor(0x6d4c33)},
      {&crown, glm::scale(glm::translate(glm::mat4(1), {0, 3.3f, 0}), {2.8f, 2.4f, 2.8f}), cc::hexColor(0x4f8f3a)},
      {&crown, glm::scale(glm::translate(glm::mat4(1), {0.5f, 4.2f, 0.3f}), {1.9f, 1.8f, 1.9f}),
       cc::hexColor(0x5fa544)},
      {&crown, glm::scale(glm::translate(glm::mat4(1), {-0.6f, 3.9f, -0.4f}), {1.6f, 1.5f, 1.6f}),
       cc::hexColor(0x437d32)},
  };
  a.treeMesh = std::make_shared<cc::Mesh>(cc::mergeMeshes(parts, "Tree"));
  return a;
}

Looks paintLooks(Kit& kit) {
  static const TownArt art = paintTownArt();
  Looks l;
  l.windows = art.windows;
  l.asphalt = art.asphalt;
  l.dashes = art.dashes;
  l.zebra = art.zebra;
  l.pizza = art.pizza;
  l.slabs = art.slabs;
  l.tiles = art.tiles;
  l.menu = art.menu;
  l.bricks = art.bricks;
  l.treeMesh = art.treeMesh;
  for (const cc::Color& c : kFacades) l.facades.push_back(textured(c, art.windows));
  l.asphaltPaint = textured(cc::colors::white, art.asphalt);
  l.dashPaint = textured(cc::colors::white, art.dashes);
  l.zebraPaint = textured(cc::colors::white, art.zebra);
  l.slabPaint = textured(cc::colors::white, art.slabs);
  l.tilePaint = textured(cc::colors::white, art.tiles);
  l.menuPaint = textured(cc::colors::white, art.menu);
  l.brickPaint = textured(cc::colors::white, art.bricks);
  l.shopWindows = textured(cc::colors::white, art.shopWindow);
  l.water = waterPaint(kit);
  l.pizzaPaint = textured(cc::colors::white, art.pizza, 0.0f, "Unlit/Transparent");
  l.tree = kit.paint(cc::colors::white);
  return l;
}

}  // namespace mainscene::town

namespace mainscene {

using town::painted;

std::shared_ptr<cc::Material> textured(const cc::Color& color, std::shared_ptr<cc::Texture> texture, float gloss,
                                       const char* shader) {
  auto m = cc::Material::create(shader, "Painted");
  m->setColor(color);
  m->setMainTexture(std::move(texture));
  if (gloss > 0) m->setFloat("_Glossiness", gloss);
  return m;
}

std::shared_ptr<cc::Material> waterPaint(Kit& kit) {
  return kit.painted("Water", [] {
    auto ripples = painted("Ripples", 64, 64, kWater);
    for (int i = 0; i < 9; ++i) {
      const float y = static_cast<float>(i) * 7.0f + 3.0f, x = static_cast<float>((i * 23) % 48);
      ripples->drawLine({x, y}, {x + 14.0f, y + 1.0f}, 1.5f, cc::hexColor(0x7fb8e6));
    }
    ripples->markChanged();
    return textured(cc::colors::white, ripples, 0.9f);
  });
}

}  // namespace mainscene
