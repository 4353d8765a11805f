/*
 * Keeps a customer in the scene until it is told to leave, and moves the box it was given into its
 * hand.
 */
#include "world/idlescript.h"

#include "platform/core/Engine.h"

idlescript::idlescript() { expose("Take", &idlescript::Take); }

void idlescript::onStart() {
  if (!ins) ins = this;
}

void idlescript::onUpdate() {
  if (!pizza && destroy) engine().destroy(&gameObject());
}

void idlescript::Take() {
  cc::GameObject* box = pizza.get();
  if (!box || !hand) return;
  box->transform().setParent(&hand->transform(), true);
  // Position is relative to the hand, but rotation is set in world space.
  box->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
  box->transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
