#pragma once
// The town's builders share these: each builds one part of the town (MainSceneTown.cpp the
// ground, roads, blocks and edges; MainSceneShop.cpp the pizza shop; MainSceneStreets.cpp the
// trees, lamps and passers-by; MainSceneTownLooks.cpp the painted surfaces). Only those include it.
#include <cstdint>
#include <memory>
#include <vector>

#include "scenes/MainSceneParts.h"

namespace mainscene::town {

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

// A texture of the given size and fill, filtered for the town's surfaces.
std::shared_ptr<cc::Texture> painted(const char* name, int w, int h, const cc::Color& fill);
Looks paintLooks(Kit& kit);  // the town's materials over its pictures, painted once a run

Extent extentOf(const LevelFile& file);  // the road network's bounds
void buildRoads(Kit& kit, Looks& looks, cc::GameObject* parent, const LevelFile& file);
void buildBlocks(Kit& kit, Looks& looks, cc::GameObject* parent, const LevelFile& file, cc::GameObject*& lake);
void buildEdges(Kit& kit, cc::GameObject* parent, const Extent& e);
void buildShop(Kit& kit, Looks& looks, cc::GameObject* parent, const LevelFile& file, Town& town);
void buildTrees(Kit& kit, const Looks& looks, cc::GameObject* parent, const LevelFile& file);
void buildLamps(Kit& kit, cc::GameObject* parent, const LevelFile& file);
void buildPedestrians(Kit& kit, Town& town, const LevelFile& file);

}  // namespace mainscene::town
