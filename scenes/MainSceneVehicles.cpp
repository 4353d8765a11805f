// The vehicles of the play scene, one for each entry of vehicles.json and numbered as the
// showroom numbers them. Each is a root object (the boarding code finds a vehicle as the root of
// its get-in zone) with its body, driver, route-trigger checker, seat rig, get-in zone and
// stowing point, the showroom's model of it, and the physics tuned from its driving figures; it
// waits hidden until the level start shows the chosen one. A vehicle's origin is its ground
// point; +Z is its front and the get-in side is its right (+X), toward the kerb when it parks.
#include "levelplay/ArrowLook.h"
#include "levelplay/CollisionChecker.h"
#include "levelplay/PlayGuide.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Time.h"
#include "platform/drive/CharacterComponents.h"
#include "platform/drive/SeatRigs.h"
#include "platform/drive/VehicleDriver.h"
#include "platform/drive/VehiclePhysics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "scenes/MainScenePalette.h"
#include "scenes/MainSceneParts.h"
#include "scenes/PlayVehicles.h"
#include "showroom/PaintFinish.h"
#include "showroom/VehicleFile.h"
#include "showroom/VehicleModel.h"

namespace mainscene {

namespace {

cc::AudioSource* sound(cc::GameObject* on, const char* clip) {
  auto* s = on->addComponent<cc::AudioSource>();
  s->setClip(cc::ClipLibrary::standard().get(clip));
  s->setPlayOnAwake(false);
  return s;
}

cc::CameraSetting cameraOf(const VehicleRig& g) {
  cc::CameraSetting c;
  c.views.clear();
  for (const VehicleRig::View& v : g.views) c.views.push_back({v.distance, v.height, v.angle});
  c.distance = g.views.front().distance;
  c.height = g.views.front().height;
  c.angle = g.views.front().angle;
  return c;
}

// The rig's points, the get-in zone and the stowing point; returns the record.
Vehicles rigged(Kit& kit, cc::GameObject* v, const VehicleRig& g, cc::SeatRigPoints& points) {
  Vehicles record;
  record.Vehicle = v;
  record.HandleTrigger = kit.zone("Get-in zone", "HandleTrigger", v, g.getIn, {1.6f, 2.0f, 2.0f});
  record.Pizza_to_vehicle_Point = kit.zone("Stowing point", "ToBox", v, g.stow, {1.2f, 1.6f, 1.0f});
  // Pads on the ground show a player where to stand; the play guide shows each only while its
  // zone is the step at hand.
  const cc::Color pad = cc::hexColor(0xf1c40f, 0.6f);
  kit.box(PlayGuide::kZonePad, record.HandleTrigger.get(), {0.0f, 0.04f - g.getIn.y, 0.0f}, {1.3f, 0.02f, 1.7f}, pad)
      ->setActive(false);
  kit.box(PlayGuide::kZonePad, record.Pizza_to_vehicle_Point.get(), {0.0f, 0.04f - g.stow.y, 0.0f}, {1.0f, 0.02f, 0.8f},
          pad)
      ->setActive(false);
  points.getInPoint = record.HandleTrigger;
  points.seatPoint = kit.object("Seat", v, g.seat);
  points.rightHand = kit.object("Right hand", v, g.rightHand);
  points.leftHand = kit.object("Left hand", v, g.leftHand);
  points.rightFoot = kit.object("Right foot", v, g.rightFoot);
  points.leftFoot = kit.object("Left foot", v, g.leftFoot);
  points.lookAtTarget = kit.object("Look at", v, g.lookAt);
  points.useLookAt = true;
  points.cameraSetting = cameraOf(g);
  return record;
}

}  // namespace

void tuneVehicle(cc::WheeledVehicle& physics, const VehicleEntry& v) {
  const VehicleRig& g = v.rig;
  const DrivingFigures& d = v.driving;
  cc::VehicleTuning& t = physics.tuning;
  t.mass = g.mass;
  t.maxEngineForce = d.acceleration * g.mass;
  // Full brake on every wheel takes this much speed off in one physics step.
  t.maxBrakeForce = d.braking * g.mass * cc::Time::fixedDeltaTime /
                    static_cast<float>(std::max(physics.wheelCount(), 1));
  t.maxSteerDegrees = d.steerDegrees;
  t.topSpeedKmh = d.topSpeedKmh;
  t.wheelRadius = g.wheelRadius;
  t.wheelBase = g.wheelBase;
  t.trackWidth = g.trackWidth;
  physics.rideHeight = g.mountHeight;
  physics.centerOfMassHeight = g.centerOfMassHeight;
  physics.grip = d.grip;
}

static Vehicles buildOne(Kit& kit, VehicleModelBuilder& models, const VehicleEntry& entry, int number) {
  const bool car = entry.kind == VehicleEntry::Kind::Car;
  const VehicleRig& g = entry.rig;
  cc::GameObject* v = kit.object("Vehicle " + std::to_string(number) + " " + entry.name, nullptr);
  v->setTag("Vehicle");  // roadside coins and pick-ups know the vehicle by it
  v->addComponent<cc::Rigidbody>();
  v->addComponent<cc::BoxCollider>(g.bodySize)->setCenter(g.bodyCenter);
  v->addComponent<cc::VehicleDriver>()->hornSound = sound(v, "horn");

  auto* checker = v->addComponent<CollisionChecker>();
  checker->arrow = guidanceArrow(kit, "Guidance arrow", v, {0.0f, g.arrowHeight, 0.0f}, 1.6f, kVehicleArrow);
  // Shown from the get-in zone on; before that the rider's own arrow is the one to follow.
  checker->arrow->setActive(false);
  // Close by, the customer's pad and beacon show the way; the arrow would only hide them. From
  // the chase view the beacon stands out from well down the last straight.
  checker->arrow->getComponentInChildren<ArrowLook>(true)->clearWithin = 30.0f;
  // The delivery box on the back, left behind on a ramp course.
  checker->tobox = kit.box("Delivery box", v, g.deliveryBox, {0.55f, 0.5f, 0.55f}, kPizzaBox);
  // Every face carries the shop's badge, a pizza on a cream disc, inside a darker rim.
  checker->tobox->getComponent<cc::MeshRenderer>()->setSharedMaterial(kit.painted("Delivery box", [] {
    auto t = cc::Texture::create("Delivery box", 64, 64, kPizzaBox * 0.75f + cc::Color(0, 0, 0, 0.25f));
    t->fillRoundedRect(3, 3, 58, 58, 6, kPizzaBox);
    t->fillCircle({32, 32}, 19, cc::hexColor(0xf4ecd8));
    t->fillCircle({32, 32}, 14, cc::hexColor(0xc68642));
    t->fillCircle({32, 32}, 11.5f, cc::hexColor(0xf6c445));
    for (const glm::vec2 at : {glm::vec2(27, 28), glm::vec2(37, 29), glm::vec2(31, 37), glm::vec2(38, 37)})
      t->fillCircle(at, 2.4f, cc::hexColor(0xb03a2e));
    t->markChanged();
    return textured(cc::colors::white, std::move(t));
  }));

  // The same model the showroom turns, in the paint the player bought for it.
  VehiclePaint& model = models.build(entry, v, "Model");
  applyStoredPaint(number, model.gameObject());

  Vehicles record;
  if (car) {
    auto* rig = v->addComponent<cc::CarSeatRig>();
    record = rigged(kit, v, g, rig->points);
    if (cc::Transform* door = model.transform().find("Door")) rig->door = &door->gameObject();
    auto* physics = v->addComponent<cc::CarPhysics>();
    physics->doorOpenSound = sound(v, "door_open");
    physics->doorCloseSound = sound(v, "door_close");
    tuneVehicle(*physics, entry);
  } else {
    auto* rig = v->addComponent<cc::BikeSeatRig>();
    record = rigged(kit, v, g, rig->points);
    tuneVehicle(*v->addComponent<cc::BikePhysics>(), entry);
  }
  record.isCar = car;
  // Road traffic looks for markers as well as rays: a traffic car whose bumper ray starts
  // inside a parked vehicle would otherwise push it out of its parking zone.
  v->addComponent<cc::NavObstacle>()->radius = g.obstacleRadius;
  return record;
}

Vehicles buildPlayVehicle(cc::Engine& engine, const VehicleEntry& entry, int number) {
  Kit kit(engine);
  VehicleModelBuilder models(engine);
  return buildOne(kit, models, entry, number);
}

std::vector<Vehicles> buildVehicles(Kit& kit, const LevelFile& file) {
  const VehicleFile& catalogue = VehicleFile::current();
  VehicleModelBuilder models(kit.engine);
  std::vector<Vehicles> list;
  for (std::size_t i = 0; i < catalogue.vehicles.size(); ++i)
    list.push_back(buildOne(kit, models, catalogue.vehicles[i], static_cast<int>(i)));
  // Parked at the start, hidden: the level start shows and places the chosen one.
  for (Vehicles& v : list) {
    v.Vehicle->transform().setPositionAndRotation(file.vehicleStart.position, yaw(file.vehicleStart.yaw));
    v.Vehicle->setActive(false);
  }
  return list;
}

}  // namespace mainscene
