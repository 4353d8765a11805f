#pragma once
// The hand-over walker: a figure of the rider that, once the errand shows it, walks from the
// parked vehicle to the customer with the pizza, stops at the stop marker ("pizamanstop") and
// holds the box out. Its "handoff" animation calls Give by name; a second later the play view
// returns and the next customer is shown, and at the last customer the level is won.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace cc {
class Animator;
}

class boymovement : public cc::Component {
 public:
  static inline bool stop = false;  // a walker stands at its stop marker; shared by all walkers

  boymovement();

  cc::Ref<cc::GameObject> target;      // the customer anchor walked to; set at start
  float speed = 1.5f;                  // world units per second, a scene setting
  cc::Ref<cc::Animator> anim;          // the first animator in the walker's subtree
  cc::Ref<cc::GameObject> piza;        // the box carried, a scene setting
  cc::Ref<cc::GameObject> stopMarker;  // where it stops; there only while this walker is out
  bool pizzaaway = false;              // at the marker, until the hand-over ends

  void onStart() override;
  void onDestroy() override;
  void onUpdate() override;
  void onCollisionEnter(cc::Collider& other) override;

  void Give();                   // the hand-over moment, fired by the "handoff" animation
  void call_delivery_checker();  // ends the hand-over and moves on to the next customer
  void levelcomplete();          // wins the level and removes the walker
  cc::Routine nexttarget();      // lets the customer go and removes the walker, 2 s later
  void startNexttarget();        // starts nexttarget(); the operation an animation can fire
};
