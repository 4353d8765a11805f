#pragma once
// A pedestrian's animation follows its body: "Walk" while it moves faster than 0.5 m/s, else
// "Idle".
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"

class street_npcs : public cc::Component {
 public:
  cc::Ref<cc::Rigidbody> rb;      // found at start
  cc::Ref<cc::Animator> anim;     // found at start
  std::string animName = "Idle";  // the state asked for last

  void onStart() override;
  void onUpdate() override;
};
