// The content of every level, as templates the level start copies into the scene: the delivery
// points of a delivery level (parking zone, customer, hand-over walker, stop marker) and the
// ramp courses (decks, ramps, water, checkpoints, respawn zones, goal).
#include <algorithm>
#include <cmath>
#include <memory>

#include "levelplay/CoinPickup.h"
#include "levelplay/Collectable.h"
#include "levelplay/DataOfLevel.h"
#include "levelplay/LevelStart.h"
#include "levelplay/PickUps.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/drive/RoadGraph.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "scenes/MainScenePalette.h"
#include "scenes/MainSceneParts.h"
#include "world/DressedLikeRider.h"
#include "world/IkControll.h"
#include "world/boymovement.h"
#include "world/idlescript.h"

namespace mainscene {

namespace {

// Across the kerb from the parking lane: the walker starts beside the vehicle, the customer
// waits on the pavement, the stop marker stands a pace before the customer.
constexpr float kWalkerSide = 1.5f;
constexpr float kCustomerSide = 4.8f;
constexpr float kMarkerSide = 3.9f;

constexpr int kWalkerLook = 1000;  // past any customer's number: the walker never looks like one

cc::GameObject* customer(Kit& kit, cc::GameObject* anchor, int n, int look, const Pavements& pavements) {
  const cc::Color shirts[] = {cc::hexColor(0x16a085), cc::hexColor(0x8e44ad), cc::hexColor(0xd35400),
                              cc::hexColor(0x2c3e50), cc::hexColor(0x27ae60)};
  cc::GameObject* who = figure(kit, "Customer", anchor, shirts[n % 5], look);
  // On the pavement, not in it; the anchor, the walker's goal, stays on the ground.
  const glm::vec3 spot = anchor->transform().position();
  who->transform().setLocalPosition({0.0f, std::max(0.0f, pavements.heightAt(spot) - spot.y), 0.0f});
  blobShadow(kit, who, 0.9f, 0.9f);
  who->transform().setLocalRotation(yaw(-90.0f));  // facing the road
  auto* anim = who->getComponent<cc::Animator>();
  anim->addState("Idle", 3.0f).motion = cc::HumanoidMotion::Idle;
  anim->addState("receive", 1.2f, false).motion = cc::HumanoidMotion::Reach;
  anim->addEvent("receive", 0.45f, "Take");
  auto* c = who->addComponent<idlescript>();
  auto* rig = who->getComponent<cc::HumanoidRig>();
  if (cc::Transform* hand = rig->bone(cc::HumanBone::RightHand)) c->hand = &hand->gameObject();
  return who;
}

cc::GameObject* walker(Kit& kit, cc::GameObject* group, const std::shared_ptr<const Pavements>& pavements) {
  cc::GameObject* w = figure(kit, "Walker", group, cc::hexColor(0xc0392b), kWalkerLook);
  w->transform().setLocalPosition({kWalkerSide, 0.0f, 0.0f});
  w->transform().setLocalRotation(yaw(90.0f));
  auto* anim = w->getComponent<cc::Animator>();
  anim->addState("walk", 1.0f).motion = cc::HumanoidMotion::Walk;
  anim->addState("handoff", 1.4f, false).motion = cc::HumanoidMotion::Reach;
  anim->addEvent("handoff", 0.5f, "Give");
  walkerBody(w, 0.3f, 1.7f);
  auto* step = w->addComponent<KerbStep>();
  step->pavements = pavements;
  step->shadow = blobShadow(kit, w, 0.9f, 0.9f);
  auto* posture = w->addComponent<IkControll>();
  posture->ikActive = true;
  // The rider carries the pizza to the door: the walker wears the rider's character and outfit.
  w->addComponent<DressedLikeRider>();
  auto* mover = w->addComponent<boymovement>();
  mover->speed = 1.4f;
  mover->piza = pizzaBox(kit, "Pizza", w, {0.0f, 1.05f, 0.4f});
  posture->rightHandObj = &mover->piza->transform().child(0).gameObject();
  posture->leftHandObj = &mover->piza->transform().child(1).gameObject();
  // The hand-over is watched from beside the walker while the play camera is off.
  cc::GameObject* view = kit.object("Hand-over camera", w, {-2.6f, 2.0f, -2.2f});
  view->transform().setLocalRotation(cc::eulerToQuat({14.0f, 40.0f, 0.0f}));
  view->addComponent<cc::Camera>()->depth = 1.0f;
  w->setActive(false);
  return w;
}

cc::GameObject* deliveryPoint(Kit& kit, DataOfLevel& data, cc::GameObject* level, const Pose& pose, int n,
                              const std::shared_ptr<const Pavements>& pavements) {
  cc::GameObject* point = kit.object("Delivery point " + std::to_string(n + 1), level, pose.position, pose.yaw);
  cc::GameObject* anchor = kit.object("Customer anchor", point, {kCustomerSide, 0.0f, 0.0f});
  // The look follows the spot, so the customers of different levels are different people.
  customer(kit, anchor, n, static_cast<int>(std::lround(std::abs(pose.position.x * 7.0f + pose.position.z * 13.0f))),
           *pavements);
  cc::GameObject* group = kit.object("Hand-over", point);
  data.deliveryPoint.push_back(point);
  data.customers.push_back({anchor, group, walker(kit, group, pavements)});
  cc::GameObject* marker = kit.object("Stop marker", group, {kMarkerSide, 0.0f, 0.0f});
  marker->setTag("pizamanstop");
  solidBox(marker, {0.2f, 0.6f, 1.6f}, {0.0f, 0.3f, 0.0f});
  // Unseen, it stands on the pavement beside the bay: solid only while its walker is out, or a
  // vehicle that runs up onto the pavement there stops against nothing the player can see.
  marker->setActive(false);
  data.customers.back().walker->getComponent<boymovement>()->stopMarker = marker;
  // The parking zone covers the lane where the vehicle stops; its marking shows where.
  kit.zone("Parking zone", "Finish", point, {0.0f, 1.5f, 0.0f}, {3.8f, 3.0f, 7.0f});
  // Painted on the road as a bay: a solid yellow outline round a light wash of the same.
  auto* marking = kit.shape("Parking marking", point, kit.plane(), {0.0f, 0.03f, 0.0f}, {3.4f, 1.0f, 6.4f}, kZone)
                      ->getComponent<cc::MeshRenderer>();
  marking->setSharedMaterial(kit.painted("Parking bay", [] {
    auto t = cc::Texture::create("Parking bay", 64, 128, cc::Color(kZone.r, kZone.g, kZone.b, 0.22f));
    t->mipmaps = false;
    t->wrap = cc::Texture::Wrap::Clamp;
    const cc::Color line(kZone.r, kZone.g, kZone.b, 1.0f);
    t->fillRect(0, 0, 64, 5, line);
    t->fillRect(0, 123, 64, 5, line);
    t->fillRect(0, 0, 5, 128, line);
    t->fillRect(59, 0, 5, 128, line);
    t->markChanged();
    return textured(cc::colors::white, std::move(t), 0.0f, "Unlit/Transparent");
  }));
  cc::GameObject* beacon = kit.shape("Beacon", point, kit.cylinder(), {0.0f, 4.0f, 0.0f}, {0.6f, 8.0f, 0.6f}, kZone);
  if (auto* data = level->getComponent<DataOfLevel>()) data->markers.push_back(beacon);
  return point;
}

const cc::Color kCoin = cc::hexColor(0xf1c40f);
const cc::Color kCash = cc::hexColor(0x2ecc71);

// Coins and pick-ups are triggers only: nothing on the road stops a vehicle or the autopilot.
void roadsideCoins(Kit& kit, cc::GameObject* level, const CoinRow& row) {
  for (int i = 0; i < row.count; ++i) {
    const float t = row.count > 1 ? static_cast<float>(i) / static_cast<float>(row.count - 1) : 0.0f;
    cc::GameObject* c = kit.object("Coin", level, row.from + (row.to - row.from) * t);
    cc::GameObject* look = kit.shape("Look", c, kit.cylinder(), glm::vec3(0.0f), {0.7f, 0.1f, 0.7f}, kCoin);
    look->transform().setLocalRotation(cc::eulerToQuat({90.0f, 0.0f, 0.0f}));
    triggerBox(c, glm::vec3(1.6f));
    c->addComponent<CoinPickup>();
  }
}

void pickUpSpot(Kit& kit, cc::GameObject* level, const PickUpSpot& data) {
  cc::GameObject* spot = kit.object("Pick-up spot", level, data.position);
  auto* p = spot->addComponent<PickUps>();
  p->TagName = data.currency;
  cc::GameObject* item = kit.object("Collectable", spot, {0.0f, 1.0f, 0.0f});
  kit.shape("Look", item, data.currency == "cash" ? kit.cube() : kit.sphere(), glm::vec3(0.0f), glm::vec3(0.8f),
            data.currency == "cash" ? kCash : kCoin);
  triggerBox(item, glm::vec3(1.6f));
  item->addComponent<Collectable>();
  item->setActive(false);
  p->PickUp_Prefeb = item;
  cc::GameObject* sparkle = kit.shape("Sparkle", spot, kit.sphere(), {0.0f, 1.2f, 0.0f}, glm::vec3(2.0f),
                                      cc::hexColor(0xffffff, 0.5f));
  sparkle->setActive(false);
  p->AfterCollisionPartical = sparkle;
}

cc::GameObject* deliveryContent(Kit& kit, const DeliveryLevel& data, int index, float heading,
                                const std::shared_ptr<const Pavements>& pavements) {
  cc::GameObject* level = kit.object("Level " + std::to_string(index), nullptr);
  auto* points = level->addComponent<DataOfLevel>();
  level->addComponent<LevelStart>()->yaw = heading;
  for (const CoinRow& row : data.coinRows) roadsideCoins(kit, level, row);
  for (const PickUpSpot& spot : data.pickups) pickUpSpot(kit, level, spot);
  for (std::size_t i = 0; i < data.customers.size(); ++i) {
    cc::GameObject* p = deliveryPoint(kit, *points, level, data.customers[i], static_cast<int>(i), pavements);
    // One customer at a time: the next point is shown when the last one has been served.
    if (i > 0) p->setActive(false);
  }
  return level;
}

// --- ramp courses, laid along +Z from the level's origin at deck height ---

// The course's deck: a dark track with white edge lines and a dashed centre line.
cc::GameObject* deck(Kit& kit, cc::GameObject* parent, const char* name, const glm::vec3& center,
                     const glm::vec3& size) {
  cc::GameObject* d = kit.box(name, parent, center, size, kDeck, true);
  auto* r = d->getComponent<cc::MeshRenderer>();
  r->mesh = kit.tiledCube(size, {size.x, 4.0f});
  r->setSharedMaterial(kit.painted("Track", [] {
    auto t = cc::Texture::create("Track", 64, 64, kDeck * 0.7f + cc::Color(0, 0, 0, 0.3f));
    t->addNoise(0.025f, 3u);
    const cc::Color line = cc::hexColor(0xf2efe6);
    t->fillRect(2, 0, 3, 64, line);
    t->fillRect(59, 0, 3, 64, line);
    t->fillRect(31, 0, 2, 32, line);
    t->markChanged();
    return textured(cc::colors::white, std::move(t));
  }));
  return d;
}

// A hump is ridden over and a jump is flown off: seen down the course they must not look
// alike. A hump is marked as a road hump, in yellow and black bands across; a jump's kicker in
// red and white chevrons pointing the way off its lip.
enum class RampMark { Hump, Kicker };

cc::GameObject* ramp(Kit& kit, cc::GameObject* parent, const glm::vec3& center, const glm::vec3& size, bool down,
                     RampMark mark) {
  cc::GameObject* r = kit.shape(down ? "Ramp down" : "Ramp up", parent, kit.wedge(), center, size, kRamp);
  auto* look = r->getComponent<cc::MeshRenderer>();
  if (mark == RampMark::Hump) {
    look->setSharedMaterial(kit.painted("Hump", [] {
      auto t = cc::Texture::create("Hump", 64, 64, kHump);
      for (int y = 0; y < 64; ++y)
        if (y % 32 < 12) t->fillRect(0, y, 64, 1, cc::hexColor(0x1e1e1e));
      t->markChanged();
      return textured(cc::colors::white, std::move(t));
    }));
  } else {
    look->setSharedMaterial(kit.painted("Kicker", [] {
      auto t = cc::Texture::create("Kicker", 64, 64, kRamp);
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
          if ((63 - y + std::abs(x - 32)) % 32 < 11) t->setPixel(x, y, cc::hexColor(0xf4f1e8));
      t->markChanged();
      return textured(cc::colors::white, std::move(t));
    }));
  }
  if (down) r->transform().setLocalRotation(yaw(180.0f));
  const cc::Mesh& m = *kit.wedge();
  solidMesh(r, m.positions, m.indices);
  return r;
}

void water(Kit& kit, cc::GameObject* parent, const glm::vec3& center, const glm::vec3& size) {
  cc::GameObject* pool = kit.object("Water", parent, center);
  const glm::vec3 surface{size.x, 0.05f, size.z};
  auto* r = kit.box("Surface", pool, {0.0f, size.y * 0.5f, 0.0f}, surface, kWater)->getComponent<cc::MeshRenderer>();
  r->mesh = kit.tiledCube(surface, {6.0f, 6.0f});
  r->setSharedMaterial(waterPaint(kit));
  kit.zone("Water zone", "Water", pool, glm::vec3(0.0f), size);
}

cc::GameObject* rampContent(Kit& kit, const LevelFile& file, const RampLevel& data, int index, int course) {
  const glm::vec3 origin = file.rampOrigin + glm::vec3(static_cast<float>(course) * file.rampSpacing, 0.0f, 0.0f);
  cc::GameObject* level = kit.object("Level " + std::to_string(index), nullptr, origin);
  auto* points = level->addComponent<DataOfLevel>();
  const float w = file.rampWidth;
  float z = -10.0f;
  deck(kit, level, "Start deck", {0.0f, -0.5f, z * 0.5f}, {w, 1.0f, -z});
  points->deliveryPoint.push_back(kit.object("Course start", level, {0.0f, 0.05f, -4.0f}));
  z = 0.0f;
  int checkpoints = 0;
  for (const CoursePiece& p : data.course) {
    switch (p.kind) {
      case CoursePiece::Kind::Flat:
        deck(kit, level, "Deck", {0.0f, -0.5f, z + p.length * 0.5f}, {w, 1.0f, p.length});
        if (p.sideWater)
          for (float side : {-1.0f, 1.0f})
            water(kit, level, {side * (w * 0.5f + 6.0f), -2.5f, z + p.length * 0.5f}, {12.0f, 2.0f, p.length + 4.0f});
        z += p.length;
        break;
      case CoursePiece::Kind::Hump:
        deck(kit, level, "Deck", {0.0f, -0.5f, z + p.length * 0.5f}, {w, 1.0f, p.length});
        ramp(kit, level, {0.0f, p.height * 0.5f, z + p.length * 0.25f}, {w, p.height, p.length * 0.5f}, false,
             RampMark::Hump);
        ramp(kit, level, {0.0f, p.height * 0.5f, z + p.length * 0.75f}, {w, p.height, p.length * 0.5f}, true,
             RampMark::Hump);
        z += p.length;
        break;
      case CoursePiece::Kind::Jump:
        deck(kit, level, "Deck", {0.0f, -0.5f, z + p.length * 0.5f}, {w, 1.0f, p.length});
        ramp(kit, level, {0.0f, p.height * 0.5f, z + p.length * 0.5f}, {w, p.height, p.length}, false,
             RampMark::Kicker);
        // Tall posts stand at the lip, over the edges, so the drop is seen coming from afar.
        for (float side : {-1.0f, 1.0f})
          kit.box("Lip post", level, {side * (w * 0.5f + 0.35f), p.height + 1.0f, z + p.length - 0.2f},
                  {0.3f, p.height * 2.0f + 2.0f, 0.3f}, kRamp);
        z += p.length;
        // The gap's water lies just under the decks and runs out past their edges, so the
        // channel the jump clears shows across the course from its approach; falling short is
        // falling into it.
        water(kit, level, {0.0f, -2.2f, z + p.gap * 0.5f}, {w + 8.0f, 2.0f, p.gap});
        z += p.gap;
        break;
      case CoursePiece::Kind::Checkpoint: {
        cc::GameObject* c = kit.object("Checkpoint " + std::to_string(++checkpoints), level, {0.0f, 0.05f, z});
        c->setTag("checkpoint");
        triggerBox(c, {w, 3.0f, 1.0f}, {0.0f, 1.5f, 0.0f});
        for (float side : {-1.0f, 1.0f})
          kit.box("Post", c, {side * (w * 0.5f + 0.3f), 1.5f, 0.0f}, {0.3f, 3.0f, 0.3f}, kCheckpoint);
        break;
      }
      case CoursePiece::Kind::Goal: {
        kit.zone("Goal", "levelup", level, {0.0f, 2.0f, z + 1.5f}, {w, 4.0f, 3.0f});
        kit.box("Goal arch", level, {0.0f, 4.5f, z + 1.5f}, {w + 1.0f, 0.6f, 0.6f}, kGoal);
        for (float side : {-1.0f, 1.0f})
          kit.box("Goal post", level, {side * (w * 0.5f + 0.3f), 2.2f, z + 1.5f}, {0.4f, 4.4f, 0.4f}, kGoal);
        deck(kit, level, "Finish deck", {0.0f, -0.5f, z + 10.0f}, {w, 1.0f, 20.0f});
        z += 20.0f;
        break;
      }
    }
  }
  // Off the edge: caught and put back at the last checkpoint; a floor far below for safety.
  const float length = z + 20.0f;
  kit.zone("Respawn zone", "Respawn", level, {0.0f, -8.0f, length * 0.5f - 15.0f}, {w + 60.0f, 2.0f, length + 30.0f});
  kit.box("Catch floor", level, {0.0f, -12.0f, length * 0.5f - 15.0f}, {w + 80.0f, 1.0f, length + 50.0f},
          cc::hexColor(0x34495e), true);
  return level;
}

}  // namespace

std::vector<Level_Info> buildLevels(Kit& kit, const LevelFile& file, const Town& town) {
  std::vector<Level_Info> levels;
  const cc::RoadGraph roads = file.roadGraph();
  const std::shared_ptr<const Pavements>& pavements = town.pavements;
  for (std::size_t i = 0; i < file.deliveryLevels.size(); ++i) {
    const DeliveryLevel& d = file.deliveryLevels[i];
    Level_Info info;
    info.Lv_Object = deliveryContent(kit, d, static_cast<int>(i), startHeading(file, roads, d), pavements);
    info.Delivery_Customers = static_cast<std::int32_t>(d.customers.size()) - 1;
    info.ServeInHotel = d.serveInHotel;
    if (!town.servingSets.empty()) {
      const Town::Serving& set = town.servingSets[static_cast<std::size_t>(d.servingSet) % town.servingSets.size()];
      info.Points = set.root;
      info.serving = set.parts;
    }
    info.Time = d.time;
    levels.push_back(info);
  }
  // Indices up to the first ramp course that the file leaves out stay playable, with no customer.
  while (levels.size() < static_cast<std::size_t>(LevelFile::kFirstRampLevel)) {
    Level_Info empty;
    cc::GameObject* content = kit.object("Level " + std::to_string(levels.size()), nullptr);
    content->addComponent<DataOfLevel>()->deliveryPoint.push_back(
        kit.object("Start", content, file.vehicleStart.position));
    empty.Lv_Object = content;
    levels.push_back(empty);
  }
  for (std::size_t i = 0; i < file.rampLevels.size(); ++i) {
    Level_Info info;
    const int index = LevelFile::kFirstRampLevel + static_cast<int>(i);
    info.Lv_Object = rampContent(kit, file, file.rampLevels[i], index, static_cast<int>(i));
    info.Time = file.rampLevels[i].time;
    levels.push_back(info);
  }
  // Templates never run: only their copies, made by the level start, take part.
  for (Level_Info& l : levels) l.Lv_Object->setActive(false);
  return levels;
}

}  // namespace mainscene
