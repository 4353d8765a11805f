/*
 * Puts together cars, bikes and riders as object trees, with the components on the root. A
 * vehicle's collision box and boarding points are children placed in its own space, with x to the
 * right, y up and z forward, so they move with it. buildCar and buildBike share the same helpers
 * and differ in measurements, physics component and seat rig; layPoints writes the points straight
 * into the rig it is given.
 */
#include "platform/drive/VehicleBuilder.h"

#include "platform/core/Engine.h"
#include "platform/drive/SeatRigs.h"
#include "platform/drive/VehicleDriver.h"
#include "platform/drive/VehiclePhysics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace cc::drive {

namespace {

GameObject* point(Engine& e, const char* name, GameObject* parent, glm::vec3 local) {
  GameObject* go = e.create(name, parent);
  go->transform().setLocalPosition(local);
  return go;
}

// The points both kinds of seat rig hold, around a seat at `seat` (vehicle space).
void layPoints(Engine& e, GameObject* root, SeatRigPoints& p, glm::vec3 zone, glm::vec3 zoneSize, glm::vec3 seat,
               glm::vec3 hands, float handSpread, glm::vec3 feet, float footSpread) {
  GameObject* handle = point(e, "HandleTrigger", root, zone);
  handle->setTag("HandleTrigger");
  // A trigger reports what enters it without blocking it, so the rider can walk into the zone.
  auto* trigger = handle->addComponent<BoxCollider>(zoneSize);
  trigger->setTrigger(true);
  p.getInPoint = handle;
  p.seatPoint = point(e, "Seat", root, seat);
  p.rightHand = point(e, "RightHand", root, hands + glm::vec3(handSpread, 0, 0));
  p.leftHand = point(e, "LeftHand", root, hands - glm::vec3(handSpread, 0, 0));
  p.rightFoot = point(e, "RightFoot", root, feet + glm::vec3(footSpread, 0, 0));
  p.leftFoot = point(e, "LeftFoot", root, feet - glm::vec3(footSpread, 0, 0));
  // Lies 6 ahead of the seat and 0.5 above it; for the car that is (-0.4, 1.35, 5.9).
  p.lookAtTarget = point(e, "LookAt", root, seat + glm::vec3(0, 0.5f, 6.0f));
}

void addBody(Engine& e, GameObject* root, glm::vec3 size, glm::vec3 centre) {
  GameObject* body = e.create("Body", root);
  body->addComponent<BoxCollider>(size)->setCenter(centre);
}

}  // namespace

GameObject* buildCar(Engine& e, std::string name, GameObject* parent) {
  GameObject* root = e.create(std::move(name), parent);
  root->addComponent<Rigidbody>();
  root->addComponent<VehicleDriver>();
  root->addComponent<CarPhysics>();
  auto* rig = root->addComponent<CarSeatRig>();
  addBody(e, root, {1.8f, 1.1f, 4.2f}, {0.0f, 1.0f, 0.0f});
  // The zone is centred at x -1.7 and is 1.4 wide, so it ends at -1.0, just clear of the body's
  // left side at -0.9. Seat, hands and feet share x -0.4, which puts the driver left of the
  // middle; a change to one belongs in all.
  layPoints(e, root, rig->points, {-1.7f, 1.0f, 0.2f}, {1.4f, 2.0f, 1.8f}, {-0.4f, 0.85f, -0.1f}, {-0.4f, 1.3f, 0.45f},
            0.18f, {-0.4f, 0.6f, 1.0f}, 0.12f);
  // Sits on the body's left side, half its 1.8 width from the middle, since the door turns about
  // this point.
  rig->door = point(e, "Door", root, {-0.9f, 1.0f, 0.6f});
  rig->points.cameraSetting.views = {ChaseView{6.0f, 2.2f, 8.0f}, ChaseView{9.0f, 3.5f, 14.0f},
                                     ChaseView{3.8f, 1.7f, 5.0f}};
  return root;
}

GameObject* buildBike(Engine& e, std::string name, GameObject* parent) {
  GameObject* root = e.create(std::move(name), parent);
  root->addComponent<Rigidbody>();
  root->addComponent<VehicleDriver>();
  root->addComponent<BikePhysics>();
  auto* rig = root->addComponent<BikeSeatRig>();
  addBody(e, root, {0.5f, 0.8f, 1.9f}, {0.0f, 0.8f, 0.0f});
  layPoints(e, root, rig->points, {-1.1f, 1.0f, 0.0f}, {1.2f, 2.0f, 1.6f}, {0.0f, 0.95f, -0.2f}, {0.0f, 1.25f, 0.45f},
            0.3f, {0.0f, 0.45f, 0.1f}, 0.22f);
  rig->points.cameraSetting.distance = 4.5f;
  rig->points.cameraSetting.height = 1.8f;
  rig->points.cameraSetting.angle = 8.0f;
  // The single view holds the same three numbers as the fields set above.
  rig->points.cameraSetting.views = {ChaseView{4.5f, 1.8f, 8.0f}};
  return root;
}

CharacterComponents buildRider(Engine& e, std::string name, GameObject* parent) {
  GameObject* root = e.create(std::move(name), parent);
  CharacterComponents c;
  auto* rb = root->addComponent<Rigidbody>();
  rb->setMass(70.0f);
  c.rigidbody = rb;
  auto* capsule = root->addComponent<CapsuleCollider>(0.3f, 1.8f);
  // Half the capsule's height, so that it stands on the root's origin and the root's position is
  // at the rider's feet.
  capsule->setCenter({0.0f, 0.9f, 0.0f});
  c.collider = capsule;
  c.obstacle = root->addComponent<NavObstacle>();
  c.input = root->addComponent<OnFootInput>();
  auto* motor = root->addComponent<OnFootMotor>();
  // The motor must be given the same input component that is returned in c, as that is the one
  // callers can reach.
  motor->input = c.input.get();
  c.motor = motor;
  return c;
}

}  // namespace cc::drive
