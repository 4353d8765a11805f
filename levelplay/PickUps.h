#pragma once
// A pick-up spot by the road: it keeps one collectable (a copy of PickUp_Prefeb, tagged with
// the currency it pays) under its own object. When that one is collected (Triggered), the spot
// pays 50 of the currency, shows its effect for 2.5 s and makes a new collectable spawn_time
// seconds later. The collectable itself starts Triggered and goes away (Collectable.h).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class PickUps : public cc::Component {
 public:
  cc::Ref<cc::GameObject> PickUp_Prefeb;           // the collectable to copy (scene)
  cc::Ref<cc::GameObject> AfterCollisionPartical;  // the effect after a collection (scene)
  float spawn_time = 5.0f;                         // seconds before a new collectable; keep it above 0
  float temp_time = 0.0f;                          // seconds left of the current delay
  std::string TagName;                             // "coin" or "cash": the collectable's tag and the pay

  PickUps();

  void onStart() override;
  void onUpdate() override;  // the respawn countdown
  cc::Routine Triggered();   // the collection: pay, effect for 2.5 s, countdown armed
  void collected();          // starts Triggered(); what a collectable calls

  cc::GameObject* spawned() const { return SpawnedObj.get(); }  // the collectable made last
  bool readyToSpawn() const { return isreadytospawn; }

 private:
  void Spawn();

  cc::Ref<cc::GameObject> SpawnedObj;
  bool isreadytospawn = true;
};
