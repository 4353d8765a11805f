#pragma once
// On every vehicle: reacts to the zones of the route the vehicle drives into. A customer's
// parking zone ("Finish") fills the parking bar over 101 ticks of 1/60 s of real time (1.68 s
// at any frame rate, paused or not) of standing in it and then
// starts the hand-over; water ("Water") fails the level; a goal ("levelup") wins it; a
// checkpoint ("checkpoint") records where a respawn zone ("Respawn") puts the vehicle back. It
// also turns the vehicle's guidance arrow toward the current customer while the rider drives.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class CollisionChecker : public cc::Component {
 public:
  CollisionChecker();

  cc::Ref<cc::GameObject> arrow;  // the vehicle's guidance arrow
  cc::Ref<cc::GameObject> tobox;  // a part of the vehicle hidden on a ramp course

  void onStart() override;
  void onUpdate() override;
  void onTriggerEnter(cc::Collider& other) override;
  void onTriggerExit(cc::Collider& other) override;

  void UnFreez();  // releases the vehicle's body after a respawn; run by name

  bool isFilling() const { return stay; }  // the vehicle stands in a parking zone, bar filling
  const glm::vec3& respawnPosition() const { return position; }
  const glm::quat& respawnRotation() const { return rotation; }

 private:
  cc::Routine after_few_Seconds();  // the end of the parking fill

  bool stay = false;
  static constexpr double kTick = 1.0 / 60.0;  // real seconds per hundredth of the bar
  float val = 0;                               // the fill being built up, 0.01 a tick
  double ticks_ = 0;                           // real time since the last tick
  cc::Ref<cc::GameObject> dummy;               // the parking zone being filled
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};
