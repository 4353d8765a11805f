#pragma once
// Rigidbody: makes its object, and the colliders on it and below it, one simulated body.
//
// Before each physics step a kinematic body is moved to where its Transform is, and a dynamic
// body whose Transform game code moved is put there (a teleport that keeps its velocity); after
// the step a dynamic body writes its pose back to the Transform. The body's frame is its
// object's frame shifted by centerOfMass; scale is not simulated. With FreezeAll the body does
// not move at all, whatever pushes it, until the constraints are cleared (moving its Transform
// still places it).
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

class btRigidBody;

namespace cc {

namespace physics_detail {
struct BodyState;
class WorldImpl;
}  // namespace physics_detail

class Rigidbody : public Component {
 public:
  Rigidbody();
  Rigidbody(const Rigidbody& other);  // settings only, not velocity
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void setMass(float kg);  // values at or below zero are taken as 0.001 kg
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool on);  // moved by its Transform only; pushes dynamic bodies, is not pushed
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  float drag() const { return drag_; }
  void setDrag(float perSecond);  // speed falls by a factor e^-drag each second; 0 for none
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float perSecond);
  RigidbodyConstraints constraints() const { return constraints_; }
  void setConstraints(RigidbodyConstraints c);  // frozen axes also lose their velocity at once
  const glm::vec3& centerOfMass() const { return centerOfMass_; }
  void setCenterOfMass(const glm::vec3& local);  // in the object's axes, unscaled

  glm::vec3 velocity() const;            // world m/s (for a kinematic body, what its last move gave)
  void setVelocity(const glm::vec3& v);  // wakes the body; frozen axes stay 0; ignored if kinematic
  glm::vec3 angularVelocity() const;     // world radians per second
  void setAngularVelocity(const glm::vec3& w);
  float speed() const;                                                       // length of velocity()
  void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);  // world, at the centre of mass
  void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  bool isSleeping() const;  // at rest and no longer simulated until something wakes it
  void wakeUp();
  void sleep();

  // The Bullet body, for the driving kit (a vehicle's chassis). It lives as long as this
  // component; it is in the world only while the component is enabled and its object active.
  btRigidBody* bulletBody();

  void onEnable() override;
  void onDisable() override;

 private:
  friend class physics_detail::WorldImpl;
  physics_detail::BodyState& state() const;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  glm::vec3 centerOfMass_{0.0f};
  mutable std::unique_ptr<physics_detail::BodyState> state_;
};

}  // namespace cc
