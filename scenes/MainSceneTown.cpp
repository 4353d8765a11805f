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
#include "scenes/MainScenePalette.h"
#include "scenes/MainSceneParts.h"
#include "scenes/MainSceneTownParts.h"
#include "world/LightEmission.h"
#include "world/PizzaOnOff.h"
#include "world/RandomOrder.h"
#include "world/street_npcs.h"

namespace mainscene::town {

namespace {

bool insideShopBlock(const LevelFile& file, float x0, float z0, float x1, float z1) {
  const glm::vec3& s = file.shop.pose.position;
  return s.x > x0 && s.x < x1 && s.z > z0 - 4.0f && s.z < z1;
}

}  // namespace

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

}  // namespace mainscene::town

namespace mainscene {

namespace {

constexpr int kTrafficCars = 10;

}  // namespace

using namespace town;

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

  buildPedestrians(kit, town, file);
  for (cc::Transform* who : town.pedestrians->transform().children())
    who->gameObject().getComponent<KerbStep>()->shadow = blobShadow(kit, &who->gameObject(), 0.9f, 0.9f);
  // Road traffic round the blocks; the whole of it is hidden on ramp courses.
  town.traffic = cc::TrafficSystem::build(kit.engine, file.roadGraph(), kTrafficCars);
  return town;
}

}  // namespace mainscene
