#include "world/street_npcs.h"

#include "platform/core/GameObject.h"

void street_npcs::onStart() {
  rb = gameObject().getComponent<cc::Rigidbody>();
  anim = gameObject().getComponent<cc::Animator>();
}

void street_npcs::onUpdate() {
  if (!rb || !anim) return;
  animName = rb->speed() > 0.5f ? "Walk" : "Idle";
  anim->play(animName);  // asking again for the playing state lets it run on
}
