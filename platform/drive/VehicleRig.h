#pragma once
// Bullet's raycast vehicle on a Rigidbody's chassis, for the driving kit's own files only.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace cc {
class GameObject;
class PhysicsWorld;
}  // namespace cc

namespace cc::drive_detail {

struct WheelSpec {
  glm::vec3 mount{0.0f};  // in the body's frame (centre of mass at the origin)
  bool front = false;
};

struct RigSpec {
  float wheelRadius = 0.36f;
  float restLength = 0.3f;
  float stiffness = 40.0f;  // per unit of chassis mass (Bullet's convention)
  float dampingCompression = 4.4f;
  float dampingRelaxation = 2.3f;
  float frictionSlip = 3.0f;
  float rollInfluence = 0.05f;
  std::vector<WheelSpec> wheels;
};

class VehicleRig {
 public:
  // The wheel rays see solid colliders only, never the vehicle's own subtree (its rider included).
  VehicleRig(PhysicsWorld& physics, const GameObject& vehicle, btRigidBody& chassis, const RigSpec& setup);
  ~VehicleRig();  // takes the vehicle out of the world
  VehicleRig(const VehicleRig&) = delete;
  VehicleRig& operator=(const VehicleRig&) = delete;

  btRaycastVehicle& vehicle() { return *vehicle_; }
  const btRaycastVehicle& vehicle() const { return *vehicle_; }
  btRigidBody& chassis() { return chassis_; }
  bool isFor(const btDiscreteDynamicsWorld& w, const btRigidBody& b) const { return &w == &world_ && &b == &chassis_; }
  int wheelCount() const { return vehicle_->getNumWheels(); }
  bool front(int i) const { return spec_.wheels[i].front; }
  bool anyContact() const;

 private:
  btDiscreteDynamicsWorld& world_;
  btRigidBody& chassis_;
  RigSpec spec_;
  btRaycastVehicle::btVehicleTuning tuning_;
  std::unique_ptr<btVehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
};

}  // namespace cc::drive_detail
