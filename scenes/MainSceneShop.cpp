// The pizza shop: floor, walls and windows, the counter with its pizzas, the serving tables and
// the boundaries that keep the rider in.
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

constexpr int kCounterPizzas = 5;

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

}  // namespace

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

}  // namespace mainscene::town
