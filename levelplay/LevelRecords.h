#pragma once
// The play scene's level and vehicle lists: plain records filled in by the scene layout.
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

// The parts of an in-shop serving set, by name.
struct ServingSet {
  cc::Ref<cc::GameObject> guest;    // shown when serving begins
  cc::Ref<cc::GameObject> putDown;  // where the served pizza is put down
  cc::Ref<cc::GameObject> table;    // the serving trigger, tagged "ToChair"; hidden until serving begins
};

// One level of some mode.
struct Level_Info {
  cc::Ref<cc::GameObject> Lv_Object;    // template of the level's world content (with DataOfLevel)
  std::int32_t Delivery_Customers = 0;  // the level has this many customers plus one
  bool ServeInHotel = false;            // a pizza is served inside the shop before the delivery
  cc::Ref<cc::GameObject> Points;       // the in-shop serving set; its parts are in `serving`
  ServingSet serving;
  std::int32_t Time = 100;  // allowance in whole seconds
};

// One selectable vehicle, as the vehicle file describes it.
struct Vehicles {
  cc::Ref<cc::GameObject> Vehicle;                 // rigid body, driver, checker, seat rig
  cc::Ref<cc::GameObject> HandleTrigger;           // get-in zone, tagged "HandleTrigger"
  cc::Ref<cc::GameObject> Pizza_to_vehicle_Point;  // stowing point, tagged "ToBox"
  bool isCar = false;  // a car (car pedals, a door); else a bike. Every rule that tells them apart reads this
};
