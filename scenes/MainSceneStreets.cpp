// The streets' furniture and life: trees, street lamps, passers-by on their walks, and the soft
// shadows under people.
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

// The shader lights eight things at once; the sun and the lamps by the shop keep well inside.
constexpr int kLitLamps = 4;
constexpr int kLampSegments = 5;  // the road segments nearest the shop carry two lamps each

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

}  // namespace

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

void buildPedestrians(Kit& kit, Town& town, const LevelFile& file) {
  town.pedestrians = kit.object("Pedestrians", nullptr);
  constexpr float kReach = 7.0f;  // metres either side of the spot, well short of the junctions
  int n = 0;
  for (const PavementWalk& walk : file.walks) {
    ++n;
    const glm::vec3 at{walk.spot.x, kPavementTop, walk.spot.z};
    cc::GameObject* who = figure(
        kit, "Pedestrian " + std::to_string(n), town.pedestrians,
        kFacades[static_cast<std::size_t>(n) % std::size(kFacades)] * 0.8f + cc::Color(0, 0, 0, 0.2f), 100 + n);
    who->transform().setPosition(at);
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
    if (walk.along != glm::vec3(0.0f))
      npc->startRoutine(pace(&who->transform(), at - walk.along * kReach, at + walk.along * kReach, 1.3f));
  }
}

}  // namespace mainscene::town

namespace mainscene {

using town::painted;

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

}  // namespace mainscene
