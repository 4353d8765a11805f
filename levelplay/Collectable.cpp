/*
 * Turns the first matching contact into one report and one destroy request, with collected_
 * latching before either call is made.
 */
#include "levelplay/Collectable.h"

#include "levelplay/PickUps.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

void Collectable::onTriggerEnter(cc::Collider& other) {
  if (collected_ || !(other.compareTag("Player") || other.compareTag("Vehicle"))) return;
  collected_ = true;
  if (PickUps* spot = gameObject().getComponentInParent<PickUps>()) spot->collected();
  engine().destroy(&gameObject());
}
