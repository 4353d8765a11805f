// The vehicles of the play scene, numbered as the showroom numbers them: 0 to 4 are bikes, 5 and
// above cars. Each is a root object (the boarding code finds a vehicle as the root of its get-in
// zone) with its body, driver, route-trigger checker, seat rig, get-in zone and stowing point,
// and waits hidden until the level start shows the chosen one. A vehicle's origin is its ground
// point; +Z is its front and the get-in side is its right (+X), toward the kerb when it parks.
#include <array>

#include "levelplay/CollisionChecker.h"
#include "platform/drive/CharacterComponents.h"
#include "platform/render/MeshRenderer.h"
#include "showroom/FinishArt.h"
#include "showroom/PaintFinish.h"
#include "showroom/VehicleFile.h"
#include "showroom/VehicleModel.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/drive/SeatRigs.h"
#include "platform/drive/VehicleDriver.h"
#include "platform/drive/VehiclePhysics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/MainSceneParts.h"

namespace mainscene {

namespace {

const cc::Color kTyre = cc::hexColor(0x1c1c1c);
const cc::Color kChrome = cc::hexColor(0xbdc3c7);
const cc::Color kGlass = cc::hexColor(0x85c1e9, 0.8f);
const cc::Color kBoxColor = cc::hexColor(0xd35400);
const cc::Color kArrow = cc::hexColor(0x2ecc71);

struct Model {
  const char* name;
  cc::Color paint;
};
const std::array<Model, 5> kBikes = {{{"Scooter", cc::hexColor(0xe74c3c)},
                                       {"Moped", cc::hexColor(0x3498db)},
                                       {"Courier bike", cc::hexColor(0xf39c12)},
                                       {"Street bike", cc::hexColor(0x2ecc71)},
                                       {"Sport bike", cc::hexColor(0x9b59b6)}}};
const std::array<Model, 3> kCars = {{{"Hatchback", cc::hexColor(0xc0392b)},
                                      {"Delivery van", cc::hexColor(0xecf0f1)},
                                      {"Pickup", cc::hexColor(0x16a085)}}};

void wheel(Kit& kit, cc::GameObject* parent, const glm::vec3& at, float radius, float width) {
  cc::GameObject* w = kit.shape("Wheel", parent, kit.cylinder(), at, {radius * 2.0f, width, radius * 2.0f}, kTyre);
  w->transform().setLocalRotation(cc::eulerToQuat({0.0f, 0.0f, 90.0f}));
}

cc::AudioSource* sound(cc::GameObject* on, const char* clip) {
  auto* s = on->addComponent<cc::AudioSource>();
  s->setClip(cc::ClipLibrary::standard().get(clip));
  s->setPlayOnAwake(false);
  return s;
}

// Where a vehicle's boarding points sit, in its own frame.
struct Geometry {
  glm::vec3 bodySize, bodyCenter;
  glm::vec3 getIn, seat, stow, deliveryBox;
  glm::vec3 rightHand, leftHand, rightFoot, leftFoot, lookAt;
  float arrowHeight;
  cc::CameraSetting camera;
};

// What bikes and cars share: body, driver, checker, zones, rig points. Returns the record.
Vehicles common(Kit& kit, cc::GameObject* v, const Geometry& g, cc::SeatRigPoints& points, const cc::Color& paint) {
  v->setTag("Vehicle");  // roadside coins and pick-ups know the vehicle by it
  auto* body = v->addComponent<cc::Rigidbody>();
  auto* hull = v->addComponent<cc::BoxCollider>(g.bodySize);
  hull->setCenter(g.bodyCenter);
  (void)body;
  auto* driver = v->addComponent<cc::VehicleDriver>();
  driver->hornSound = sound(v, "horn");

  auto* checker = v->addComponent<CollisionChecker>();
  checker->arrow = guidanceArrow(kit, "Guidance arrow", v, {0.0f, g.arrowHeight, 0.0f}, 1.6f, kArrow);
  // Shown from the get-in zone on; before that the rider's own arrow is the one to follow.
  checker->arrow->setActive(false);
  // The delivery box on the back, left behind on a ramp course.
  checker->tobox = kit.box("Delivery box", v, g.deliveryBox, {0.55f, 0.5f, 0.55f}, kBoxColor);

  Vehicles record;
  record.Vehicle = v;
  record.HandleTrigger = kit.zone("Get-in zone", "HandleTrigger", v, g.getIn, {1.6f, 2.0f, 2.0f});
  record.Pizza_to_vehicle_Point = kit.zone("Stowing point", "ToBox", v, g.stow, {1.2f, 1.6f, 1.0f});
  points.getInPoint = record.HandleTrigger;
  points.seatPoint = kit.object("Seat", v, g.seat);
  points.rightHand = kit.object("Right hand", v, g.rightHand);
  points.leftHand = kit.object("Left hand", v, g.leftHand);
  points.rightFoot = kit.object("Right foot", v, g.rightFoot);
  points.leftFoot = kit.object("Left foot", v, g.leftFoot);
  points.lookAtTarget = kit.object("Look at", v, g.lookAt);
  points.useLookAt = true;
  points.cameraSetting = g.camera;
  (void)paint;
  return record;
}

Vehicles bike(Kit& kit, const Model& m, int index) {
  cc::GameObject* v = kit.object("Vehicle " + std::to_string(index) + " " + m.name, nullptr);
  Geometry g{};
  g.bodySize = {0.6f, 0.9f, 1.9f};
  g.bodyCenter = {0.0f, 0.75f, 0.0f};
  g.getIn = {1.1f, 1.0f, 0.0f};
  g.seat = {0.0f, 0.78f, -0.15f};
  g.stow = {0.0f, 1.05f, -1.45f};
  g.deliveryBox = {0.0f, 1.08f, -0.95f};
  g.rightHand = {0.32f, 1.12f, 0.55f};
  g.leftHand = {-0.32f, 1.12f, 0.55f};
  g.rightFoot = {0.22f, 0.38f, 0.1f};
  g.leftFoot = {-0.22f, 0.38f, 0.1f};
  g.lookAt = {0.0f, 1.4f, 6.0f};
  g.arrowHeight = 2.6f;
  g.camera.views = {{5.0f, 2.0f, 10.0f}, {7.5f, 3.2f, 16.0f}};
  g.camera.distance = 5.0f;
  g.camera.height = 2.0f;
  g.camera.angle = 10.0f;

  auto* rig = v->addComponent<cc::BikeSeatRig>();
  Vehicles record = common(kit, v, g, rig->points, m.paint);
  v->addComponent<cc::BikePhysics>();

  kit.box("Frame", v, {0.0f, 0.7f, 0.0f}, {0.28f, 0.35f, 1.3f}, m.paint);
  kit.box("Seat cushion", v, {0.0f, 0.92f, -0.2f}, {0.3f, 0.1f, 0.6f}, kTyre);
  kit.box("Front fork", v, {0.0f, 0.8f, 0.58f}, {0.1f, 0.7f, 0.1f}, kChrome);
  kit.box("Handlebar", v, {0.0f, 1.12f, 0.55f}, {0.7f, 0.05f, 0.05f}, kChrome);
  kit.box("Rack", v, {0.0f, 0.8f, -0.95f}, {0.45f, 0.05f, 0.5f}, kChrome);
  wheel(kit, v, {0.0f, 0.32f, 0.7f}, 0.32f, 0.12f);
  wheel(kit, v, {0.0f, 0.32f, -0.7f}, 0.32f, 0.12f);
  return record;
}

Vehicles car(Kit& kit, const Model& m, int index) {
  cc::GameObject* v = kit.object("Vehicle " + std::to_string(index) + " " + m.name, nullptr);
  Geometry g{};
  g.bodySize = {1.8f, 1.1f, 4.0f};
  g.bodyCenter = {0.0f, 0.85f, 0.0f};
  g.getIn = {1.7f, 1.0f, 0.2f};
  g.seat = {0.4f, 0.55f, 0.0f};
  g.stow = {0.0f, 1.0f, -2.5f};
  g.deliveryBox = {0.0f, 1.35f, -1.5f};
  g.rightHand = {0.55f, 1.15f, 0.55f};
  g.leftHand = {0.25f, 1.15f, 0.55f};
  g.rightFoot = {0.5f, 0.45f, 1.0f};
  g.leftFoot = {0.3f, 0.45f, 1.0f};
  g.lookAt = {0.4f, 1.3f, 8.0f};
  g.arrowHeight = 3.0f;
  g.camera.views = {{6.5f, 2.4f, 8.0f}, {9.0f, 3.6f, 14.0f}};
  g.camera.distance = 6.5f;
  g.camera.height = 2.4f;
  g.camera.angle = 8.0f;

  auto* rig = v->addComponent<cc::CarSeatRig>();
  Vehicles record = common(kit, v, g, rig->points, m.paint);
  auto* physics = v->addComponent<cc::CarPhysics>();
  physics->doorOpenSound = sound(v, "door_open");
  physics->doorCloseSound = sound(v, "door_close");

  kit.box("Body", v, {0.0f, 0.75f, 0.0f}, {1.8f, 0.6f, 4.0f}, m.paint);
  kit.box("Cabin", v, {0.0f, 1.3f, -0.2f}, {1.6f, 0.55f, 2.1f}, m.paint * 0.85f + cc::Color(0, 0, 0, 0.15f));
  kit.box("Windscreen", v, {0.0f, 1.3f, 0.87f}, {1.5f, 0.45f, 0.05f}, kGlass);
  // The door turns about its front edge, on the get-in side.
  cc::GameObject* door = kit.object("Door", v, {0.92f, 0.0f, 0.75f});
  kit.box("Door panel", door, {0.0f, 0.95f, -0.6f}, {0.06f, 0.8f, 1.2f}, m.paint * 0.9f + cc::Color(0, 0, 0, 0.1f));
  rig->door = door;
  for (float x : {-0.85f, 0.85f})
    for (float z : {-1.3f, 1.3f}) wheel(kit, v, {x, 0.36f, z}, 0.36f, 0.25f);
  return record;
}

}  // namespace

std::vector<Vehicles> buildVehicles(Kit& kit, const LevelFile& file) {
  std::vector<Vehicles> list;
  int index = 0;
  for (const Model& m : kBikes) list.push_back(bike(kit, m, index++));
  for (const Model& m : kCars) list.push_back(car(kit, m, index++));
  // Each vehicle wears its own paint material, so the paint the showroom sold shows on it
  // (the kit's materials are shared by colour with the rest of the town).
  const VehicleFile& catalogue = VehicleFile::current();
  for (size_t i = 0; i < list.size(); ++i) {
    cc::GameObject& v = *list[i].Vehicle;
    const cc::Color factory = i < kBikes.size() ? kBikes[i].paint : kCars[i - kBikes.size()].paint;
    auto own = cc::Material::create(kPlainShader, "Vehicle paint");
    own->setColor(factory);
    for (cc::MeshRenderer* r : v.getComponentsInChildren<cc::MeshRenderer>(true))
      if (r->sharedMaterial() && r->sharedMaterial()->color() == factory) r->setSharedMaterial(own);
    auto* paint = v.addComponent<VehiclePaint>();
    paint->material = own;
    paint->factoryColour = factory;
    if (i < catalogue.vehicles.size()) {
      const FinishTextures finish = paintFinish(catalogue.vehicles[i].finish, catalogue.vehicles[i].name);
      paint->finishTexture = finish.base;
      paint->finishMask = finish.mask;
    }
    applyStoredPaint(static_cast<int>(i), v);
    // Road traffic looks for markers as well as rays: a traffic car whose bumper ray starts
    // inside a parked vehicle would otherwise push it out of its parking zone.
    v.addComponent<cc::NavObstacle>()->radius = i < kBikes.size() ? 0.9f : 1.6f;
  }
  // Parked at the start, hidden: the level start shows and places the chosen one.
  for (Vehicles& v : list) {
    v.Vehicle->transform().setPositionAndRotation(file.vehicleStart.position, yaw(file.vehicleStart.yaw));
    v.Vehicle->setActive(false);
  }
  return list;
}

}  // namespace mainscene
