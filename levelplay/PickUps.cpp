/*
 * Keeps a spot stocked: onStart makes the first collectable, collected starts Triggered, and
 * onUpdate counts down to the next Spawn.
 */
#include "levelplay/PickUps.h"

#include "levelplay/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

PickUps::PickUps() { expose("collected", &PickUps::collected); }

void PickUps::onStart() {
  if (isreadytospawn) Spawn();
}

void PickUps::onUpdate() {
  if (isreadytospawn && temp_time > 0.0f) {
    temp_time -= cc::Time::deltaTime();
  } else if (temp_time <= 0.0f) {
    Spawn();
  }
}

void PickUps::Spawn() {
  temp_time = spawn_time;
  if (const cc::GameObject* original = PickUp_Prefeb.get()) {
    cc::GameObject* copy = engine().instantiate(*original, &gameObject());
    // The template's own placement is its place relative to the spot, wherever the spot stands.
    copy->transform().setLocalPosition(original->transform().localPosition());
    copy->transform().setLocalRotation(original->transform().localRotation());
    SpawnedObj = copy;
  }
  isreadytospawn = false;
  if (SpawnedObj) SpawnedObj->setTag(TagName);
}

cc::Routine PickUps::Triggered() {
  // Armed before the wait, so the delay and the effect overlap: with 5 s the next collectable
  // comes about 2.5 s after the effect ends.
  isreadytospawn = true;
  temp_time = spawn_time;
  if (GameManager* gm = GameManager::Ins.get()) gm->Coin_Cash(TagName);
  if (AfterCollisionPartical && !AfterCollisionPartical->activeSelf()) AfterCollisionPartical->setActive(true);
  co_await cc::WaitForSeconds(2.5f);
  if (AfterCollisionPartical) AfterCollisionPartical->setActive(false);
}

void PickUps::collected() { startRoutine(Triggered()); }
