// The town of the play scene: ground, roads and pavements from the road graph, buildings in
// the blocks, a lake, the pizza shop with its counter, serving tables and boundaries, the start
// poses, the town's checkpoints and respawn edges, street lamps, pedestrians and the traffic root.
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
#include "scenes/MainSceneParts.h"
#include "world/LightEmission.h"
#include "world/PizzaOnOff.h"
#include "world/RandomOrder.h"
#include "world/street_npcs.h"

namespace mainscene {

namespace {

const cc::Color kGrass = cc::hexColor(0x6fa653);
const cc::Color kAsphalt = cc::hexColor(0x3b3d42);
const cc::Color kPavement = cc::hexColor(0xb9b4aa);
const cc::Color kLine = cc::hexColor(0xf2efe6);
const cc::Color kWater = cc::hexColor(0x2f7fc4, 0.85f);
const cc::Color kShopWall = cc::hexColor(0xe8c07a);
const cc::Color kShopTrim = cc::hexColor(0xc0392b);
const cc::Color kWood = cc::hexColor(0x8d5a35);
const cc::Color kFence = cc::hexColor(0xe74c3c);
const cc::Color kCardboard = cc::hexColor(0xd9a066);
const cc::Color kLampPole = cc::hexColor(0x2c3e50);
const cc::Color kLampGlow = cc::hexColor(0xffd59a);
const cc::Color kKerb = cc::hexColor(0xd8d4cc);
const cc::Color kDoor = cc::hexColor(0x5b3a29);
constexpr int kTrafficCars = 10;
// The shader lights eight things at once; the sun and the lamps by the shop keep well inside.
constexpr int kLitLamps = 4;
constexpr int kLampSegments = 5;  // the road segments nearest the shop carry two lamps each
constexpr int kCounterPizzas = 5;

// Building colours, picked by a fixed sequence so the town looks the same every run.
const cc::Color kFacades[] = {cc::hexColor(0xd9cbb3), cc::hexColor(0xa9b8c9), cc::hexColor(0xcf9f86),
                              cc::hexColor(0x9fb59a), cc::hexColor(0xe3d9a6), cc::hexColor(0xb39fc4)};

// A small fixed-sequence generator for the scenery, apart from the game's Random.
struct Scatter {
  std::uint32_t state;
  float next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
};

struct Extent {
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
};

// ---- painted surfaces -----------------------------------------------------------------
// Everything here is painted once per scene and shared; meshes whose texture repeats are
// cut per size, so a pattern keeps its real-world size on boxes of any size.

constexpr float kStorey = 3.2f;  // metres from one row of windows to the next
constexpr float kBay = 3.0f;     // and from one column to the next

struct Looks {
  std::shared_ptr<cc::Texture> windows, asphalt, dashes, zebra, pizza, slabs, tiles, menu, bricks;
  std::vector<std::shared_ptr<cc::Material>> facades;  // one per facade colour
  std::shared_ptr<cc::Material> asphaltPaint, dashPaint, zebraPaint, water, pizzaPaint, tree, slabPaint, tilePaint,
      menuPaint, brickPaint, shopWindows;
  std::shared_ptr<cc::Mesh> treeMesh;
};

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

Extent extentOf(const LevelFile& file) {
  Extent e;
  for (const glm::vec3& n : file.roadNodes) {
    e.minX = std::min(e.minX, n.x);
    e.maxX = std::max(e.maxX, n.x);
    e.minZ = std::min(e.minZ, n.z);
    e.maxZ = std::max(e.maxZ, n.z);
  }
  if (file.roadNodes.empty()) e = {-50, 50, -50, 50};
  return e;
}

void buildRoads(Kit& kit, Looks& looks, cc::GameObject* parent, const LevelFile& file) {
  cc::GameObject* roads = kit.object("Roads", parent);
  const float w = file.roadWidth, p = file.pavementWidth;
  for (std::size_t i = 0; i < file.roadSegments.size(); ++i) {
    const glm::vec3 a = file.roadNodes[static_cast<std::size_t>(file.roadSegments[i].first)];
    const glm::vec3 b = file.roadNodes[static_cast<std::size_t>(file.roadSegments[i].second)];
    const glm::vec3 mid = (a + b) * 0.5f;
    const float len = glm::length(b - a);
    const float heading = glm::degrees(std::atan2(b.x - a.x, b.z - a.z));
    cc::GameObject* road = kit.object("Road " + std::to_string(i), roads, {mid.x, 0.0f, mid.z}, heading);
    auto surface = [&](const char* name, glm::vec3 at, glm::vec3 size, glm::vec2 tile,
                       const std::shared_ptr<cc::Material>& paint) {
      cc::GameObject* o = kit.box(name, road, at, size, cc::colors::white);
      auto* r = o->getComponent<cc::MeshRenderer>();
      r->mesh = kit.tiledCube(size, tile);
      r->setSharedMaterial(paint);
      return o;
    };
    // Between the junctions only: a junction has a square of its own (below). Two roads' asphalt
    // laid over each other at one height fought in the picture, a line across the road where
    // one ended inside the other.
    surface("Asphalt", {0.0f, 0.01f, 0.0f}, {w, 0.02f, std::max(len - w, 0.01f)}, {4.0f, 4.0f}, looks.asphaltPaint);
    for (float side : {-1.0f, 1.0f}) {
      surface("Pavement", {side * (w + p) * 0.5f, kPavementTop * 0.5f, 0.0f}, {p, kPavementTop, len - w}, {1.5f, 1.5f},
              looks.slabPaint);
      kit.box("Kerb", road, {side * (w + kKerbWidth) * 0.5f, kKerbTop * 0.5f, 0.0f}, {kKerbWidth, kKerbTop, len - w},
              kKerb);
    }
    // The centre line, one strip whose texture holds the dashes, stopping short of the
    // crossings; a zebra crossing before each junction.
    const float crossing = 3.0f, lineLength = len - 2 * w - 2 * crossing;
    if (lineLength > 6.0f)
      surface("Centre line", {0.0f, 0.025f, 0.0f}, {0.2f, 0.01f, lineLength}, {0.2f, 6.0f}, looks.dashPaint);
    for (float end : {-1.0f, 1.0f})
      surface("Crossing", {0.0f, 0.024f, end * (len * 0.5f - w * 0.5f - crossing * 0.5f)}, {w - 0.6f, 0.01f, crossing},
              {1.0f, crossing}, looks.zebraPaint);
  }
  std::vector<bool> joined(file.roadNodes.size(), false);
  for (const auto& [a, b] : file.roadSegments)
    joined[static_cast<std::size_t>(a)] = joined[static_cast<std::size_t>(b)] = true;
  for (std::size_t i = 0; i < file.roadNodes.size(); ++i) {
    if (!joined[i]) continue;
    const glm::vec3& n = file.roadNodes[i];
    const glm::vec3 size{w, 0.02f, w};
    cc::GameObject* o = kit.box("Junction", roads, {n.x, 0.01f, n.z}, size, cc::colors::white);
    auto* r = o->getComponent<cc::MeshRenderer>();
    r->mesh = kit.tiledCube(size, {4.0f, 4.0f});
    r->setSharedMaterial(looks.asphaltPaint);
  }
}

bool insideShopBlock(const LevelFile& file, float x0, float z0, float x1, float z1) {
  const glm::vec3& s = file.shop.pose.position;
  return s.x > x0 && s.x < x1 && s.z > z0 - 4.0f && s.z < z1;
}

// Buildings fill every block the grid encloses, except the shop's and the lake's.
void buildBlocks(Kit& kit, Looks& looks, cc::GameObject* parent, const LevelFile& file, cc::GameObject*& lake) {
  std::vector<float> xs, zs;
  for (const glm::vec3& n : file.roadNodes) {
    xs.push_back(n.x);
    zs.push_back(n.z);
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::sort(zs.begin(), zs.end());
  zs.erase(std::unique(zs.begin(), zs.end()), zs.end());
  cc::GameObject* buildings = kit.object("Buildings", parent);
  const float inset = file.roadWidth * 0.5f + file.pavementWidth + file.vergeWidth;
  Scatter rng{20240611u};
  int n = 0;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    for (std::size_t j = 0; j + 1 < zs.size(); ++j) {
      const float x0 = xs[i] + inset, x1 = xs[i + 1] - inset, z0 = zs[j] + inset, z1 = zs[j + 1] - inset;
      if (x1 - x0 < 6.0f || z1 - z0 < 6.0f) continue;
      if (insideShopBlock(file, x0, z0, x1, z1)) continue;
      if (i == 0 && j + 2 == zs.size()) {
        // The north-west block holds the lake, open to the road so a careless rider can drive in.
        lake = kit.object("Lake", parent, {(x0 + x1) * 0.5f, 0.0f, (z0 + z1) * 0.5f});
        const glm::vec3 waterSize{x1 - x0, 0.02f, z1 - z0};
        auto* water =
            kit.box("Water surface", lake, {0.0f, 0.03f, 0.0f}, waterSize, kWater)->getComponent<cc::MeshRenderer>();
        water->mesh = kit.tiledCube(waterSize, {6.0f, 6.0f});
        water->setSharedMaterial(looks.water);
        kit.box("Lake edge", lake, {0.0f, 0.02f, 0.0f}, waterSize + glm::vec3(1.6f, 0.0f, 1.6f),
                kPavement * 0.85f + cc::Color(0, 0, 0, 0.15f));
        kit.zone("Water", "Water", lake, {0.0f, 0.6f, 0.0f}, {x1 - x0 - 2.0f, 1.2f, z1 - z0 - 2.0f});
        continue;
      }
      // Two by two lots per block, each a tower or a low house.
      const float lotW = (x1 - x0) * 0.5f, lotD = (z1 - z0) * 0.5f;
      for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 2; ++b) {
          // Whole storeys, so the windows' rows end at the roof.
          const float h = kStorey * std::round((5.0f + rng.next() * 16.0f) / kStorey);
          const float w = lotW * (0.65f + rng.next() * 0.25f), d = lotD * (0.65f + rng.next() * 0.25f);
          const glm::vec3 c{x0 + lotW * (a + 0.5f), h * 0.5f, z0 + lotD * (b + 0.5f)};
          const std::size_t look = static_cast<std::size_t>(n++) % std::size(kFacades);
          const cc::Color facade = kFacades[look];
          cc::GameObject* house = kit.box("Building " + std::to_string(n), buildings, c, {w, h, d}, facade, true);
          auto* walls = house->getComponent<cc::MeshRenderer>();
          walls->mesh = kit.tiledCube({w, h, d}, {kBay, kStorey});
          walls->setSharedMaterial(looks.facades[look]);
          const cc::Color trim = facade * 0.7f + cc::Color(0, 0, 0, 0.3f);
          kit.box("Roof", buildings, {c.x, h + 0.15f, c.z}, {w + 0.4f, 0.3f, d + 0.4f}, trim);
          // A parapet round the roof's edge, and on the taller ones a stair house.
          kit.box("Parapet", buildings, {c.x, h + 0.45f, c.z - d * 0.5f - 0.1f}, {w + 0.4f, 0.6f, 0.2f}, trim);
          kit.box("Parapet", buildings, {c.x, h + 0.45f, c.z + d * 0.5f + 0.1f}, {w + 0.4f, 0.6f, 0.2f}, trim);
          if (h > 12.0f) kit.box("Stair house", buildings, {c.x + w * 0.2f, h + 1.3f, c.z}, {2.4f, 2.0f, 2.4f}, trim);
          // The door faces the nearer street.
          const float front = b == 0 ? -1.0f : 1.0f;
          kit.box("Door", buildings, {c.x, 1.15f, c.z + front * (d * 0.5f + 0.05f)}, {1.5f, 2.3f, 0.1f}, kDoor);
          kit.box("Door step", buildings, {c.x, 0.1f, c.z + front * (d * 0.5f + 0.45f)}, {2.2f, 0.2f, 0.8f}, kPavement);
        }
      }
    }
  }
}

// The two back corners of the shop each show one of a few fittings, picked afresh each visit.
void buildShopCorners(Kit& kit, cc::GameObject* shop, float halfW, float depth) {
  for (float side : {-1.0f, 1.0f}) {
    cc::GameObject* corner = kit.object(side < 0 ? "Corner left" : "Corner right", shop,
                                        {side * (halfW - 1.2f), 0.0f, depth - 1.2f});
    cc::GameObject* plant = kit.object("Plant", corner);
    kit.shape("Pot", plant, kit.cylinder(), {0.0f, 0.35f, 0.0f}, {0.7f, 0.7f, 0.7f}, cc::hexColor(0xa0522d));
    kit.shape("Leaves", plant, kit.sphere(), {0.0f, 1.2f, 0.0f}, {1.2f, 1.3f, 1.2f}, cc::hexColor(0x3c8d40));
    cc::GameObject* stack = kit.object("Flour sacks", corner);
    kit.box("Sack", stack, {0.0f, 0.3f, 0.0f}, {1.1f, 0.6f, 0.8f}, cc::hexColor(0xf3ecdc), false, 10.0f);
    kit.box("Sack", stack, {0.0f, 0.85f, 0.0f}, {1.0f, 0.5f, 0.7f}, cc::hexColor(0xe9dfc8), false, -15.0f);
    cc::GameObject* fridge = kit.object("Drinks fridge", corner);
    kit.box("Cabinet", fridge, {0.0f, 1.0f, 0.0f}, {1.2f, 2.0f, 0.8f}, cc::hexColor(0xecf0f1));
    kit.box("Glass", fridge, {0.0f, 1.05f, -0.41f}, {1.0f, 1.7f, 0.04f}, cc::hexColor(0x5dade2));
    auto* pick = corner->addComponent<RandomOrder>();
    pick->Orders = {plant, stack, fridge};
  }
}

// The shop's own frame: origin at the middle of the door, +Z into the shop.
void buildShop(Kit& kit, Looks& looks, cc::GameObject* parent, const LevelFile& file, Town& town) {
  cc::GameObject* shop = kit.object("Pizza Shop", parent, file.shop.pose.position, file.shop.pose.yaw);
  const float halfW = file.shop.width * 0.5f, depth = file.shop.depth, height = 4.0f, wall = 0.4f,
              door = file.shop.door;
  const float sideLen = halfW - door * 0.5f;
  // Every wall has tall windows between its piers, seen from the street and from the tables
  // inside; the open top shows the back wall beside the side walls whichever way the view turns.
  auto windowed = [&](const char* name, const glm::vec3& at, const glm::vec3& size) {
    auto* r = kit.box(name, shop, at, size, cc::colors::white, true)->getComponent<cc::MeshRenderer>();
    r->mesh = kit.tiledCube(size, {2.6f, height});
    r->setSharedMaterial(looks.shopWindows);
  };
  windowed("Front wall left", {-(door * 0.5f + sideLen * 0.5f), height * 0.5f, 0.0f}, {sideLen, height, wall});
  windowed("Front wall right", {door * 0.5f + sideLen * 0.5f, height * 0.5f, 0.0f}, {sideLen, height, wall});
  kit.box("Above door", shop, {0.0f, height - 0.6f, 0.0f}, {door, 1.2f, wall}, kShopWall, true);
  windowed("Back wall", {0.0f, height * 0.5f, depth}, {halfW * 2.0f, height, wall});
  for (float side : {-1.0f, 1.0f})
    windowed("Side wall", {side * halfW, height * 0.5f, depth * 0.5f}, {wall, height, depth});
  {
    const glm::vec3 size{halfW * 2.0f, kShopFloorTop, depth};
    auto* floor = kit.box("Floor", shop, {0.0f, kShopFloorTop * 0.5f, depth * 0.5f}, size, cc::colors::white)
                      ->getComponent<cc::MeshRenderer>();
    floor->mesh = kit.tiledCube(size, {0.9f, 0.9f});
    floor->setSharedMaterial(looks.tilePaint);
  }
  kit.box("Sign", shop, {0.0f, height + 0.8f, -0.1f}, {8.0f, 1.4f, 0.3f}, kShopTrim);
  // A whole pizza on the sign, seen from the street, and the oven's glowing mouth inside.
  cc::GameObject* pie = kit.object("Sign pizza", shop, {0.0f, height + 1.3f, -0.32f});
  pie->transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  pie->transform().setLocalScale({2.6f, 1.0f, 2.6f});
  pie->addComponent<cc::MeshRenderer>(kit.plane(), looks.pizzaPaint);
  for (float side : {-1.0f, 1.0f})
    kit.box("Sign stripe", shop, {side * 2.6f, height + 0.8f, -0.28f}, {2.0f, 0.25f, 0.04f}, cc::hexColor(0xf4f1e8));
  // The oven's chimney stands against the back wall outside, from the ground to over the wall:
  // the shop has no roof for it to stand on.
  {
    const float tall = height + 1.6f;
    kit.box("Chimney", shop, {halfW * 0.5f, tall * 0.5f, depth + wall * 0.5f + 0.45f}, {0.9f, tall, 0.9f},
            cc::hexColor(0x8e3b2f));
  }
  auto glow = cc::Material::create("Standard", "Oven glow");
  glow->setColor(cc::hexColor(0x2b1a12));
  glow->enableKeyword("_EMISSION");
  glow->setColor("_EmissionColor", cc::hexColor(0xe8752a));
  cc::GameObject* mouth = kit.box("Oven mouth", shop, {0.0f, 1.05f, depth - 1.52f}, {1.4f, 0.6f, 0.05f},
                                  cc::colors::black);
  mouth->getComponent<cc::MeshRenderer>()->setSharedMaterial(glow);
  kit.box("Awning", shop, {0.0f, height - 0.2f, -1.0f}, {halfW * 2.0f, 0.15f, 2.0f}, kShopTrim);

  // The counter, with the pickup trigger on the customer's side of it.
  kit.box("Counter", shop, {0.0f, 0.55f, depth - 3.0f}, {5.0f, 1.1f, 1.0f}, kWood, true);
  kit.box("Counter top", shop, {0.0f, 1.09f, depth - 3.0f}, {5.2f, 0.03f, 1.15f}, cc::hexColor(0xcfc8bb));
  // The menu on the back wall over the oven: a chalk board of pizzas and prices.
  {
    cc::GameObject* board = kit.box("Menu board", shop, {0.0f, 2.75f, depth - 0.22f}, {3.4f, 1.1f, 0.04f},
                                    cc::colors::white);
    board->getComponent<cc::MeshRenderer>()->setSharedMaterial(looks.menuPaint);
  }
  {
    const glm::vec3 size{3.0f, 2.0f, 1.2f};
    auto* oven = kit.box("Oven", shop, {0.0f, 1.0f, depth - 0.9f}, size, cc::colors::white, true)
                     ->getComponent<cc::MeshRenderer>();
    oven->mesh = kit.tiledCube(size, {0.5f, 0.5f});
    oven->setSharedMaterial(looks.brickPaint);
  }
  town.counter = kit.zone("Counter pickup", "ToSnack", shop, {0.0f, 1.0f, depth - 4.3f}, {3.0f, 2.0f, 1.6f});
  // The row of boxes waiting on the counter: one per delivery of the level.
  auto* row = kit.object("Counter pizzas", shop, {0.0f, 1.14f, depth - 3.0f})->addComponent<PizzaOnOff>();
  for (int i = 0; i < kCounterPizzas; ++i) {
    const float x = (static_cast<float>(i) - (kCounterPizzas - 1) * 0.5f) * 0.85f;
    row->pizzas.push_back(kit.box("Counter pizza " + std::to_string(i + 1), &row->gameObject(), {x, 0.0f, 0.0f},
                                  {0.6f, 0.07f, 0.6f}, kCardboard));
  }
  buildShopCorners(kit, shop, halfW, depth);

  // Two serving sets: the guest (shown when serving begins), the put-down point on the table and
  // the serving trigger in front of it (hidden until then).
  for (float side : {-1.0f, 1.0f}) {
    cc::GameObject* set = kit.object(side < 0 ? "Serving set A" : "Serving set B", shop,
                                     {side * halfW * 0.6f, 0.0f, depth * 0.45f});
    cc::GameObject* guest = figure(kit, "Guest", set, cc::hexColor(0x8e44ad), side < 0 ? 2001 : 2002, 1.6f);
    guest->transform().setLocalPosition({0.0f, kShopFloorTop, 1.3f});
    guest->transform().setLocalRotation(yaw(180.0f));
    auto* anim = guest->getComponent<cc::Animator>();
    anim->addState("Idle", 3.0f).motion = cc::HumanoidMotion::Idle;
    guest->setActive(false);
    cc::GameObject* putDown = kit.object("Put-down point", set, {0.0f, 0.82f, -0.2f});
    cc::GameObject* trigger = kit.zone("Serving trigger", "ToChair", set, {0.0f, 1.0f, -1.5f}, {2.2f, 2.0f, 1.4f});
    trigger->setActive(false);
    kit.box("Table", set, {0.0f, 0.4f, 0.0f}, {1.8f, 0.8f, 1.2f}, kWood, true);
    town.servingSets.push_back({set, {guest, putDown, trigger}});
  }

  // Guidance from the counter to the street (and back) leads through the door.
  auto* doorway = kit.object("Doorway", shop)->addComponent<Doorway>();
  doorway->width = halfW * 2.0f;
  doorway->depth = depth;

  // Boundaries in front of the door, up to the pickup: the rider leaves with the pizza only.
  town.boundaries = kit.object("Shop boundaries", shop);
  kit.box("Fence front", town.boundaries, {0.0f, 0.55f, -1.6f}, {8.4f, 1.1f, 0.2f}, kFence, true);
  for (float side : {-1.0f, 1.0f})
    kit.box("Fence side", town.boundaries, {side * 4.1f, 0.55f, -0.8f}, {0.2f, 1.1f, 1.6f}, kFence, true);
}

void buildEdges(Kit& kit, cc::GameObject* parent, const Extent& e) {
  // Checkpoints on the outer roads; past the outer roads the vehicle is put back.
  cc::GameObject* zones = kit.object("Route zones", parent);
  const float midX = (e.minX + e.maxX) * 0.5f, midZ = (e.minZ + e.maxZ) * 0.5f;
  int n = 0;
  auto checkpoint = [&](glm::vec3 at, float heading) {
    cc::GameObject* c = kit.object("Checkpoint " + std::to_string(++n), zones, at, heading);
    c->setTag("checkpoint");
    triggerBox(c, {10.0f, 3.0f, 1.0f}, {0.0f, 1.5f, 0.0f});
  };
  checkpoint({midX + 24.0f, 0.0f, e.minZ}, 90.0f);
  checkpoint({e.maxX, 0.0f, midZ + 24.0f}, 0.0f);
  checkpoint({midX - 24.0f, 0.0f, e.maxZ}, 270.0f);
  checkpoint({e.minX, 0.0f, midZ - 24.0f}, 180.0f);
  const float margin = 14.0f, w = e.maxX - e.minX + 2 * margin + 40.0f, d = e.maxZ - e.minZ + 2 * margin + 40.0f;
  kit.zone("Respawn north", "Respawn", zones, {midX, 1.0f, e.maxZ + margin + 10.0f}, {w, 4.0f, 20.0f});
  kit.zone("Respawn south", "Respawn", zones, {midX, 1.0f, e.minZ - margin - 10.0f}, {w, 4.0f, 20.0f});
  kit.zone("Respawn east", "Respawn", zones, {e.maxX + margin + 10.0f, 1.0f, midZ}, {20.0f, 4.0f, d});
  kit.zone("Respawn west", "Respawn", zones, {e.minX - margin - 10.0f, 1.0f, midZ}, {20.0f, 4.0f, d});
}

// Trees on one side of every street, between the junctions, each with its shadow.
void buildTrees(Kit& kit, const Looks& looks, cc::GameObject* parent, const LevelFile& file) {
  cc::GameObject* trees = kit.object("Trees", parent);
  const float off = file.roadWidth * 0.5f + file.pavementWidth - 0.6f;
  Scatter rng{99173u};
  for (std::size_t i = 0; i < file.roadSegments.size(); ++i) {
    const glm::vec3 a = file.roadNodes[static_cast<std::size_t>(file.roadSegments[i].first)];
    const glm::vec3 b = file.roadNodes[static_cast<std::size_t>(file.roadSegments[i].second)];
    const float len = glm::length(b - a);
    if (len < 30.0f) continue;
    const glm::vec3 along = (b - a) / len, side = glm::vec3(along.z, 0.0f, -along.x) * (i % 2 == 0 ? 1.0f : -1.0f);
    for (float t = 14.0f; t < len - 14.0f; t += 22.0f) {
      const glm::vec3 at = a + along * t + side * off;
      const glm::vec3 spot{at.x, kPavementTop, at.z};
      if (glm::length(spot - file.shop.pose.position) < 14.0f) continue;  // the shop's front stays clear
      cc::GameObject* tree = kit.object("Tree", trees, spot, rng.next() * 360.0f);
      const float scale = 0.85f + rng.next() * 0.35f;
      tree->transform().setLocalScale(glm::vec3(scale));
      tree->addComponent<cc::MeshRenderer>(looks.treeMesh, looks.tree);
      blobShadow(kit, tree, 3.6f, 3.6f);
      // The crown hides what is behind it from the chase view, which keeps in front of it or
      // over it; nothing else meets it (the trunk, like a lamp's pole, is looked past).
      cc::GameObject* crown = kit.engine.create("Tree crown", trees);
      crown->transform().setPosition(spot + glm::vec3(0.0f, 3.5f * scale, 0.0f));
      auto* sight = crown->addComponent<cc::SphereCollider>(1.6f * scale);
      sight->setTrigger(true);
      sight->setLayer(cc::kSightLayer);
    }
  }
}

// Lamps at the kerb of the road segments nearest the shop; the few nearest it carry a light of
// their own that their glass glows with, the rest glow on their own.
void buildLamps(Kit& kit, cc::GameObject* parent, const LevelFile& file) {
  cc::GameObject* lamps = kit.object("Street lamps", parent);
  const glm::vec3 shop = file.shop.pose.position;
  struct Spot {
    glm::vec3 at;
    float distance;
  };
  std::vector<std::pair<float, std::size_t>> nearest;
  for (std::size_t i = 0; i < file.roadSegments.size(); ++i) {
    const glm::vec3 a = file.roadNodes[static_cast<std::size_t>(file.roadSegments[i].first)];
    const glm::vec3 b = file.roadNodes[static_cast<std::size_t>(file.roadSegments[i].second)];
    nearest.emplace_back(glm::length((a + b) * 0.5f - shop), i);
  }
  std::sort(nearest.begin(), nearest.end());
  if (nearest.size() > static_cast<std::size_t>(kLampSegments)) nearest.resize(kLampSegments);
  std::vector<Spot> spots;
  const float kerb = file.roadWidth * 0.5f + 0.5f;
  for (const auto& [d, i] : nearest) {
    (void)d;
    const glm::vec3 a = file.roadNodes[static_cast<std::size_t>(file.roadSegments[i].first)];
    const glm::vec3 b = file.roadNodes[static_cast<std::size_t>(file.roadSegments[i].second)];
    const glm::vec3 along = glm::normalize(b - a);
    const glm::vec3 side{along.z, 0.0f, -along.x};
    // One lamp on each side, staggered, so the two light the road between them.
    for (float k : {0.25f, 0.75f}) {
      const glm::vec3 at = a + (b - a) * k + side * (k < 0.5f ? kerb : -kerb);
      spots.push_back({glm::vec3(at.x, 0.0f, at.z), glm::length(at - shop)});
    }
  }
  std::sort(spots.begin(), spots.end(), [](const Spot& x, const Spot& y) { return x.distance < y.distance; });
  auto glass = cc::Material::create("Standard", "Lamp glass");
  glass->setColor(kLampGlow);
  glass->enableKeyword("_EMISSION");
  glass->setColor("_EmissionColor", kLampGlow);
  int n = 0;
  for (const Spot& s : spots) {
    cc::GameObject* lamp = kit.object("Street lamp " + std::to_string(++n), lamps, s.at);
    kit.shape("Pole", lamp, kit.cylinder(), {0.0f, 2.5f, 0.0f}, {0.18f, 5.0f, 0.18f}, kLampPole);
    cc::GameObject* head = kit.object("Lamp head", lamp, {0.0f, 5.2f, 0.0f});
    head->transform().setLocalScale(glm::vec3(0.7f));
    auto* body = head->addComponent<cc::MeshRenderer>(kit.sphere(), glass);
    if (n > kLitLamps) continue;
    auto* light = head->addComponent<cc::Light>(cc::Light::Type::Point, kLampGlow, 1.4f);
    light->range = 14.0f;
    auto* glow = head->addComponent<LightEmission>();
    glow->lightRenderer = body;
    glow->noTexture = true;
    glow->multiplier = 0.5f;  // warm, not blown out to white
  }
}

// Paces between a and b along the pavement, pausing at each end; the body's movement is what
// turns the figure's walk on and off.
// Walks to and fro by the game clock, not by frames: each leg ends when its time is up and the
// pause is counted from then, so the walkers are where they would be at any frame rate and the
// traffic they make for the player is the same on every device.
cc::Routine pace(cc::Transform* who, glm::vec3 a, glm::vec3 b, float speed) {
  double legStart = cc::Time::time();
  for (;;) {
    const glm::vec3 d = b - a;
    who->setRotation(yaw(glm::degrees(std::atan2(d.x, d.z))));
    const double legEnd = legStart + glm::length(d) / std::max(speed, 0.01f);
    while (cc::Time::time() < legEnd) {
      const float t = static_cast<float>((cc::Time::time() - legStart) / (legEnd - legStart));
      who->setPosition(a + d * std::clamp(t, 0.0f, 1.0f));
      co_await cc::NextFrame();
    }
    who->setPosition(b);
    const double pauseEnd = legEnd + 2.0;
    co_await cc::WaitForSeconds(static_cast<float>(std::max(0.0, pauseEnd - cc::Time::time())));
    legStart = pauseEnd;
    std::swap(a, b);
  }
}

void buildPedestrians(Kit& kit, Town& town, const Extent& e, const LevelFile& file) {
  town.pedestrians = kit.object("Pedestrians", nullptr);
  const float off = file.roadWidth * 0.5f + file.pavementWidth * 0.5f;
  const float up = kPavementTop;
  struct Walk {
    glm::vec3 at;
    glm::vec3 along;  // the pavement's direction; zero stands still
  };
  const glm::vec3 x{1.0f, 0.0f, 0.0f}, z{0.0f, 0.0f, 1.0f}, still{0.0f};
  const Walk walks[] = {{{e.minX + 20.0f, up, -off}, x}, {{e.maxX - 30.0f, up, off}, x},
                        {{off, up, e.minZ + 30.0f}, z},  {{-off, up, e.maxZ - 20.0f}, still},
                        {{60.0f, up, 48.0f + off}, x},   {{-60.0f, up, -48.0f - off}, still}};
  constexpr float kReach = 7.0f;  // metres either side of the spot, well short of the junctions
  int n = 0;
  for (const Walk& w : walks) {
    ++n;
    cc::GameObject* who = figure(
        kit, "Pedestrian " + std::to_string(n), town.pedestrians,
        kFacades[static_cast<std::size_t>(n) % std::size(kFacades)] * 0.8f + cc::Color(0, 0, 0, 0.2f), 100 + n);
    who->transform().setPosition(w.at);
    who->transform().setRotation(yaw(static_cast<float>(n) * 67.0f));
    auto* anim = who->getComponent<cc::Animator>();
    anim->addState("Idle", 3.0f + static_cast<float>(n) * 0.2f).motion = cc::HumanoidMotion::Idle;
    anim->addState("Walk", 1.1f).motion = cc::HumanoidMotion::Walk;
    // Moved by its Transform and meeting nothing: no collider, so no vehicle trips on it.
    auto* body = who->addComponent<cc::Rigidbody>();
    body->setKinematic(true);
    body->setUseGravity(false);
    who->addComponent<KerbStep>()->pavements = town.pavements;
    auto* npc = who->addComponent<street_npcs>();
    if (w.along != still)
      npc->startRoutine(pace(&who->transform(), w.at - w.along * kReach, w.at + w.along * kReach, 1.3f));
  }
}

}  // namespace

std::shared_ptr<cc::Material> textured(const cc::Color& color, std::shared_ptr<cc::Texture> texture, float gloss,
                                       const char* shader) {
  auto m = cc::Material::create(shader, "Painted");
  m->setColor(color);
  m->setMainTexture(std::move(texture));
  if (gloss > 0) m->setFloat("_Glossiness", gloss);
  return m;
}

cc::GameObject* blobShadow(Kit& kit, cc::GameObject* parent, float width, float length) {
  cc::GameObject* s = kit.engine.create("Blob shadow", parent);
  s->transform().setLocalPosition({0.0f, kShadowLift, 0.0f});
  s->transform().setLocalScale({width, 1.0f, length});
  s->addComponent<cc::MeshRenderer>(kit.plane(), kit.painted("Blob shadow", [] {
    auto t = painted("Blob shadow", 64, 64, cc::colors::clear);
    t->mipmaps = false;
    t->wrap = cc::Texture::Wrap::Clamp;
    cc::icons::blob(*t, {32, 32}, 64, cc::Color(0, 0, 0, 0.5f));
    t->markChanged();
    return textured(cc::colors::white, std::move(t), 0.0f, "Unlit/Transparent");
  }));
  return s;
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

Pavements::Pavements(const LevelFile& file)
    : roadHalfWidth_(file.roadWidth * 0.5f), pavementWidth_(file.pavementWidth) {
  for (const auto& [from, to] : file.roadSegments) {
    const glm::vec3 a = file.roadNodes[static_cast<std::size_t>(from)];
    const glm::vec3 b = file.roadNodes[static_cast<std::size_t>(to)];
    const glm::vec2 d(b.x - a.x, b.z - a.z);
    const float len = glm::length(d);
    if (len <= 0.0f) continue;
    strips_.push_back({glm::vec2(a.x + b.x, a.z + b.z) * 0.5f, d / len, (len - file.roadWidth) * 0.5f});
  }
  const glm::vec3 in = forwardOf(file.shop.pose.yaw);
  const glm::vec3 mid = file.shop.pose.position + in * (file.shop.depth * 0.5f);
  floor_ = {glm::vec2(mid.x, mid.z), glm::vec2(in.x, in.z), file.shop.depth * 0.5f};
  floorHalfWidth_ = file.shop.width * 0.5f;
}

float Pavements::heightAt(const glm::vec3& world) const {
  float top = 0.0f;
  const glm::vec2 inShop = glm::vec2(world.x, world.z) - floor_.mid;
  if (std::abs(glm::dot(inShop, floor_.along)) <= floor_.halfLength &&
      std::abs(glm::dot(inShop, glm::vec2(-floor_.along.y, floor_.along.x))) <= floorHalfWidth_)
    top = kShopFloorTop;
  for (const Strip& s : strips_) {
    const glm::vec2 p = glm::vec2(world.x, world.z) - s.mid;
    const float along = glm::dot(p, s.along);
    const float across = std::abs(glm::dot(p, glm::vec2(-s.along.y, s.along.x))) - roadHalfWidth_;
    if (std::abs(along) > s.halfLength || across < 0.0f || across > pavementWidth_) continue;
    top = std::max(top, across <= kKerbWidth ? kKerbTop : kPavementTop);
  }
  return top;
}

void KerbStep::onLateUpdate() {
  auto* rig = gameObject().getComponent<cc::HumanoidRig>();
  if (!rig || !pavements) return;
  const glm::vec3 at = transform().position();
  const float under = pavements->heightAt(at);
  rig->lift = std::max(0.0f, under - at.y);
  if (cc::GameObject* s = shadow.get()) {
    // Under the feet while they are on something; gone while the body is carried above it (seated).
    s->transform().setLocalPosition({0.0f, rig->lift + kShadowLift, 0.0f});
    s->setActive(at.y - under < kOffTheGround);
  }
}

Town buildTown(Kit& kit, const LevelFile& file) {
  Town town;
  town.pavements = std::make_shared<const Pavements>(file);
  const Extent e = extentOf(file);
  town.environment = kit.object("Environment", nullptr);
  const float margin = 60.0f;
  cc::GameObject* ground = kit.box("Ground", town.environment,
                                   {(e.minX + e.maxX) * 0.5f, -0.5f, (e.minZ + e.maxZ) * 0.5f},
                                   {e.maxX - e.minX + 2 * margin, 1.0f, e.maxZ - e.minZ + 2 * margin}, kGrass, true);
  (void)ground;
  Looks looks = paintLooks(kit);
  buildRoads(kit, looks, town.environment, file);
  cc::GameObject* lake = nullptr;
  buildBlocks(kit, looks, town.environment, file, lake);
  buildShop(kit, looks, town.environment, file, town);
  buildTrees(kit, looks, town.environment, file);
  buildEdges(kit, town.environment, e);
  buildLamps(kit, town.environment, file);

  town.startPoint = kit.object("Level start", town.environment, file.vehicleStart.position, file.vehicleStart.yaw);
  cc::GameObject* riderStart = kit.object("Rider start", town.startPoint);
  riderStart->transform().setPositionAndRotation(file.riderStart.position, yaw(file.riderStart.yaw));

  buildPedestrians(kit, town, e, file);
  for (cc::Transform* who : town.pedestrians->transform().children())
    who->gameObject().getComponent<KerbStep>()->shadow = blobShadow(kit, &who->gameObject(), 0.9f, 0.9f);
  // Road traffic round the blocks; the whole of it is hidden on ramp courses.
  town.traffic = cc::TrafficSystem::build(kit.engine, file.roadGraph(), kTrafficCars);
  return town;
}

}  // namespace mainscene
