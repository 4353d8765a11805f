// The town of the play scene: ground, roads and pavements from the road graph, buildings in
// the blocks, a lake, the pizza shop with its counter, serving tables and boundaries, the start
// poses, the town's checkpoints and respawn edges, pedestrians and the traffic root.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/anim/Animator.h"
#include "platform/traffic/TrafficSystem.h"
#include "scenes/MainSceneParts.h"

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
constexpr int kTrafficCars = 10;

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

void buildRoads(Kit& kit, cc::GameObject* parent, const LevelFile& file) {
  cc::GameObject* roads = kit.object("Roads", parent);
  const float w = file.roadWidth, p = file.pavementWidth;
  for (std::size_t i = 0; i < file.roadSegments.size(); ++i) {
    const glm::vec3 a = file.roadNodes[static_cast<std::size_t>(file.roadSegments[i].first)];
    const glm::vec3 b = file.roadNodes[static_cast<std::size_t>(file.roadSegments[i].second)];
    const glm::vec3 mid = (a + b) * 0.5f;
    const float len = glm::length(b - a);
    const float heading = glm::degrees(std::atan2(b.x - a.x, b.z - a.z));
    cc::GameObject* road = kit.object("Road " + std::to_string(i), roads, {mid.x, 0.0f, mid.z}, heading);
    kit.box("Asphalt", road, {0.0f, 0.01f, 0.0f}, {w, 0.02f, len + w}, kAsphalt);
    for (float side : {-1.0f, 1.0f})
      kit.box("Pavement", road, {side * (w + p) * 0.5f, 0.04f, 0.0f}, {p, 0.08f, len - w}, kPavement);
    // Dashes down the middle, stopping short of the junctions.
    for (float z = -len * 0.5f + w; z < len * 0.5f - w; z += 6.0f)
      kit.box("Dash", road, {0.0f, 0.025f, z + 1.5f}, {0.2f, 0.01f, 3.0f}, kLine);
  }
}

bool insideShopBlock(const LevelFile& file, float x0, float z0, float x1, float z1) {
  const glm::vec3& s = file.shop.pose.position;
  return s.x > x0 && s.x < x1 && s.z > z0 - 4.0f && s.z < z1;
}

// Buildings fill every block the grid encloses, except the shop's and the lake's.
void buildBlocks(Kit& kit, cc::GameObject* parent, const LevelFile& file, cc::GameObject*& lake) {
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
  const float inset = file.roadWidth * 0.5f + file.pavementWidth + 1.5f;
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
        kit.box("Water surface", lake, {0.0f, 0.03f, 0.0f}, {x1 - x0, 0.02f, z1 - z0}, kWater);
        kit.zone("Water", "Water", lake, {0.0f, 0.6f, 0.0f}, {x1 - x0 - 2.0f, 1.2f, z1 - z0 - 2.0f});
        continue;
      }
      // Two by two lots per block, each a tower or a low house.
      const float lotW = (x1 - x0) * 0.5f, lotD = (z1 - z0) * 0.5f;
      for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 2; ++b) {
          const float h = 5.0f + rng.next() * 16.0f;
          const float w = lotW * (0.65f + rng.next() * 0.25f), d = lotD * (0.65f + rng.next() * 0.25f);
          const glm::vec3 c{x0 + lotW * (a + 0.5f), h * 0.5f, z0 + lotD * (b + 0.5f)};
          const cc::Color facade = kFacades[static_cast<std::size_t>(n++) % std::size(kFacades)];
          cc::GameObject* house = kit.box("Building " + std::to_string(n), buildings, c, {w, h, d}, facade, true);
          (void)house;
          kit.box("Roof", buildings, {c.x, h + 0.15f, c.z}, {w + 0.4f, 0.3f, d + 0.4f}, facade * 0.75f + cc::Color(0, 0, 0, 0.25f));
        }
      }
    }
  }
}

// The shop's own frame: origin at the middle of the door, +Z into the shop.
void buildShop(Kit& kit, cc::GameObject* parent, const LevelFile& file, Town& town) {
  cc::GameObject* shop = kit.object("Pizza Shop", parent, file.shop.pose.position, file.shop.pose.yaw);
  const float halfW = file.shop.width * 0.5f, depth = file.shop.depth, height = 4.0f, wall = 0.4f, door = file.shop.door;
  const float sideLen = halfW - door * 0.5f;
  kit.box("Front wall left", shop, {-(door * 0.5f + sideLen * 0.5f), height * 0.5f, 0.0f}, {sideLen, height, wall}, kShopWall, true);
  kit.box("Front wall right", shop, {door * 0.5f + sideLen * 0.5f, height * 0.5f, 0.0f}, {sideLen, height, wall}, kShopWall, true);
  kit.box("Above door", shop, {0.0f, height - 0.6f, 0.0f}, {door, 1.2f, wall}, kShopWall, true);
  kit.box("Back wall", shop, {0.0f, height * 0.5f, depth}, {halfW * 2.0f, height, wall}, kShopWall, true);
  for (float side : {-1.0f, 1.0f})
    kit.box("Side wall", shop, {side * halfW, height * 0.5f, depth * 0.5f}, {wall, height, depth}, kShopWall, true);
  kit.box("Floor", shop, {0.0f, 0.02f, depth * 0.5f}, {halfW * 2.0f, 0.04f, depth}, cc::hexColor(0xd7ccc8));
  kit.box("Sign", shop, {0.0f, height + 0.8f, -0.1f}, {8.0f, 1.4f, 0.3f}, kShopTrim);
  kit.box("Awning", shop, {0.0f, height - 0.2f, -1.0f}, {halfW * 2.0f, 0.15f, 2.0f}, kShopTrim);

  // The counter, with the pickup trigger on the customer's side of it.
  kit.box("Counter", shop, {0.0f, 0.55f, depth - 3.0f}, {5.0f, 1.1f, 1.0f}, kWood, true);
  kit.box("Oven", shop, {0.0f, 1.0f, depth - 0.9f}, {3.0f, 2.0f, 1.2f}, cc::hexColor(0x5d4037), true);
  town.counter = kit.zone("Counter pickup", "ToSnack", shop, {0.0f, 1.0f, depth - 4.3f}, {3.0f, 2.0f, 1.6f});

  // Two serving sets: the guest (child 0, shown when serving begins), the put-down point on the
  // table (child 1) and the serving trigger in front of it (child 2, hidden until then).
  for (float side : {-1.0f, 1.0f}) {
    cc::GameObject* set = kit.object(side < 0 ? "Serving set A" : "Serving set B", shop, {side * halfW * 0.6f, 0.0f, depth * 0.45f});
    cc::GameObject* guest = figure(kit, "Guest", set, cc::hexColor(0x8e44ad), 1.6f);
    guest->transform().setLocalPosition({0.0f, 0.0f, 1.3f});
    guest->transform().setLocalRotation(yaw(180.0f));
    auto* anim = guest->getComponent<cc::Animator>();
    anim->addState("Idle", 3.0f).motion = cc::HumanoidMotion::Idle;
    guest->setActive(false);
    kit.object("Put-down point", set, {0.0f, 0.82f, -0.2f});
    cc::GameObject* trigger = kit.zone("Serving trigger", "ToChair", set, {0.0f, 1.0f, -1.5f}, {2.2f, 2.0f, 1.4f});
    trigger->setActive(false);
    kit.box("Table", set, {0.0f, 0.4f, 0.0f}, {1.8f, 0.8f, 1.2f}, kWood, true);
    town.servingSets.push_back(set);
  }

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

void buildPedestrians(Kit& kit, Town& town, const Extent& e, const LevelFile& file) {
  town.pedestrians = kit.object("Pedestrians", nullptr);
  const float off = file.roadWidth * 0.5f + file.pavementWidth * 0.5f;
  const glm::vec3 spots[] = {{e.minX + 20.0f, 0.0f, -off}, {e.maxX - 30.0f, 0.0f, off}, {off, 0.0f, e.minZ + 30.0f},
                             {-off, 0.0f, e.maxZ - 20.0f}, {60.0f, 0.0f, 48.0f + off}, {-60.0f, 0.0f, -48.0f - off}};
  int n = 0;
  for (const glm::vec3& p : spots) {
    ++n;
    cc::GameObject* who = figure(kit, "Pedestrian " + std::to_string(n), town.pedestrians,
                                 kFacades[static_cast<std::size_t>(n) % std::size(kFacades)] * 0.8f + cc::Color(0, 0, 0, 0.2f));
    who->transform().setPosition(p);
    who->transform().setRotation(yaw(static_cast<float>(n) * 67.0f));
    who->getComponent<cc::Animator>()->addState("Idle", 3.0f + static_cast<float>(n) * 0.2f).motion = cc::HumanoidMotion::Idle;
  }
}

}  // namespace

Town buildTown(Kit& kit, const LevelFile& file) {
  Town town;
  const Extent e = extentOf(file);
  town.environment = kit.object("Environment", nullptr);
  const float margin = 60.0f;
  cc::GameObject* ground = kit.box("Ground", town.environment, {(e.minX + e.maxX) * 0.5f, -0.5f, (e.minZ + e.maxZ) * 0.5f},
                                   {e.maxX - e.minX + 2 * margin, 1.0f, e.maxZ - e.minZ + 2 * margin}, kGrass, true);
  (void)ground;
  buildRoads(kit, town.environment, file);
  cc::GameObject* lake = nullptr;
  buildBlocks(kit, town.environment, file, lake);
  buildShop(kit, town.environment, file, town);
  buildEdges(kit, town.environment, e);

  town.startPoint = kit.object("Level start", town.environment, file.vehicleStart.position, file.vehicleStart.yaw);
  cc::GameObject* riderStart = kit.object("Rider start", town.startPoint);
  riderStart->transform().setPositionAndRotation(file.riderStart.position, yaw(file.riderStart.yaw));

  buildPedestrians(kit, town, e, file);
  // Road traffic round the blocks; the whole of it is hidden on ramp courses.
  town.traffic = cc::TrafficSystem::build(kit.engine, file.roadGraph(), kTrafficCars);
  return town;
}

}  // namespace mainscene
