// The errand's steps on the hub: counter, serving table, stowing point, and the start of a
// customer's hand-over once the vehicle has parked.
#include <string>

#include "levelplay/Bodies.h"
#include "levelplay/DataOfLevel.h"
#include "levelplay/DriveVehicle.h"
#include "levelplay/GameManager.h"
#include "levelplay/RiderPosture.h"
#include "levelplay/Screen.h"
#include "platform/core/Transform.h"
#include "platform/drive/VehicleDriver.h"

using screen::show;

namespace {

// Null stands for an absent parent as well as for a child that isn't there, so callers need one
// test. Just the upper bound is checked: i must not be negative.
cc::GameObject* childOf(const cc::Ref<cc::GameObject>& parent, int i) {
  cc::GameObject* p = parent.get();
  if (!p || i >= p->transform().childCount()) return nullptr;
  return &p->transform().child(i).gameObject();
}

// Null when there is no rider or the rider has no RiderPosture; each caller tests for it.
RiderPosture* postureOf(const cc::Ref<cc::GameObject>& rider) {
  return rider ? rider->getComponent<RiderPosture>() : nullptr;
}

// Puts the rider's hands on the two grips of a box.
void holdBox(RiderPosture* ik, const cc::Ref<cc::GameObject>& box) {
  if (ik) ik->setHands(childOf(box, 0), childOf(box, 1));
}

}  // namespace

// A level with ServeInHotel passes here twice. While isserved is false the rider is sent to the
// table with Shop_Pizza; ToChair then sends the rider back, and with isserved true the delivery
// box is handed out. Without ServeInHotel there is only the second part, and it needs the errand
// to count as served already.
void GameManager::ToSnack() {
  const Level_Info& level = Levels[static_cast<std::size_t>(Level_Index)];
  const Vehicles& v = Vehicle[static_cast<std::size_t>(Vehicle_index)];
  DriveVehicle* rider = DriveVehicle::Ins.get();
  if (level.ServeInHotel && !isserved) {
    cc::GameObject* table = level.serving.table.get();
    if (rider) rider->target = table;
    if (table) table->setActive(true);
    show(level.serving.guest, true);
    if (rider) {
      show(rider->Shop_Pizza, true);
      holdBox(postureOf(ActivePlayer), rider->Shop_Pizza);
    }
    Message_panel_fun(Message_to_serve);
    // Reported last, since an accepted event rewrites isserved, the flag that chose this branch.
    advanceErrand(Errand::Event::AtCounter);
    return;
  }
  if (!isserved) return;
  Message_panel_fun(Message_to_deliver);
  if (rider) {
    rider->target = v.Pizza_to_vehicle_Point;
    show(rider->Pizza, true);
    holdBox(postureOf(ActivePlayer), rider->Pizza);
  }
  show(v.Pizza_to_vehicle_Point, true);
  // The level clock starts with the delivery box in hand, so time spent serving at the table is
  // not counted.
  istimeActivate = true;
  show(Timer_Panel, true);
  show(Shop_boundaries, false);
  advanceErrand(Errand::Event::AtCounter);
  Map_on_of(true);
}

// Frees the rider's hands, leaves the box at the table and makes the counter the target again,
// which leads to the second part of ToSnack.
void GameManager::ToChair() {
  const Level_Info& level = Levels[static_cast<std::size_t>(Level_Index)];
  Message_panel_fun(Message_to_Shop);
  if (RiderPosture* ik = postureOf(ActivePlayer)) ik->setHands(nullptr, nullptr);
  DriveVehicle* rider = DriveVehicle::Ins.get();
  if (rider && rider->Shop_Pizza) {
    cc::Transform& box = rider->Shop_Pizza->transform();
    // The box leaves its parent before it is placed, so it no longer moves with its carrier.
    // Without a putDown spot it gets no new pose.
    box.setParent(nullptr, true);
    if (cc::GameObject* spot = level.serving.putDown.get()) {
      box.setPosition(spot->transform().position());
      box.setRotation(spot->transform().rotation());
    }
  }
  show(Lv_Pizza_point, true);
  if (rider) rider->target = Lv_Pizza_point;
  advanceErrand(Errand::Event::AtTable);
}

// Here the posture component is switched off as a whole, where ToChair only clears the hands
// because ToSnack still has to set them on the next box.
void GameManager::PizzaInVehicle() {
  const Vehicles& v = Vehicle[static_cast<std::size_t>(Vehicle_index)];
  if (RiderPosture* ik = postureOf(ActivePlayer)) ik->setEnabled(false);
  if (DriveVehicle* rider = DriveVehicle::Ins.get()) rider->target = v.HandleTrigger;
  show(v.HandleTrigger, true);
  advanceErrand(Errand::Event::Stowed);
}

// Holds the vehicle, the clock and the play camera while the walker of current_delivery is shown.
// customerServed undoes this, except that after the last customer the vehicle stays frozen.
void GameManager::Instantiate_Pizza_player() {
  advanceErrand(Errand::Event::HandOverBegan);
  // The town map would come back over the play view with the controls once the hand-over ends.
  Big_Map_on_of(false);
  show(Controls_Canvas, false);
  if (Vehicle_AI) Vehicle_AI->vehicleStatus = cc::VehicleStatus::EmptyOff;
  cc::GameObject* vehicle = Vehicle[static_cast<std::size_t>(Vehicle_index)].Vehicle.get();
  if (vehicle) bodies::freezeAll(*vehicle);
  if (const DataOfLevel* data = levelData())
    if (const CustomerSpot* spot = data->customer(current_delivery)) show(spot->walker, true);
  if (vehicle) bodies::stop(*vehicle);
  istimeActivate = false;
  On_instanttiate(false);
}

void GameManager::On_instanttiate(bool val) {
  show(Maincamera, val);
  if (Vehicle_AI) Vehicle_AI->vehicleStatus = val ? cc::VehicleStatus::Player : cc::VehicleStatus::EmptyOff;
}

void GameManager::Message_panel_fun(std::string val) {
  screen::setText(Message, val);
  show(Message_Panel, true);
}

void GameManager::riderInGetInZone() {
  driving = true;
  advanceErrand(Errand::Event::InGetInZone);
}

// The clock was already stopped by Instantiate_Pizza_player; this only hides its panel.
// customerServed restores both the panel and the driving flag.
void GameManager::walkerSetOff() {
  driving = false;
  show(Timer_Panel, false);
}

void GameManager::customerServed() {
  show(Maincamera, true);
  show(Timer_Panel, true);
  show(Controls_Canvas, true);
  show(vehiclecontrols, false);
  istimeActivate = true;
  // Kept from before the event, because advanceErrand overwrites current_delivery. If it goes from
  // 0 to 1, point 0 is hidden and point 1 shown; if it is unchanged, there is no next customer.
  const std::int32_t served = current_delivery;
  advanceErrand(Errand::Event::Served);
  if (current_delivery == served) return;  // the last customer: the walker's schedule wins the level
  DataOfLevel* data = levelData();
  auto pointAt = [data](std::int32_t i) -> cc::GameObject* {
    if (!data || i < 0 || i >= static_cast<std::int32_t>(data->deliveryPoint.size())) return nullptr;
    return data->deliveryPoint[static_cast<std::size_t>(i)].get();
  };
  if (cc::GameObject* point = pointAt(served)) point->setActive(false);
  if (cc::GameObject* next = pointAt(current_delivery)) next->setActive(true);
  driving = true;
  if (cc::GameObject* vehicle = Vehicle[static_cast<std::size_t>(Vehicle_index)].Vehicle.get())
    bodies::unfreeze(*vehicle);
}

// An event the errand refuses changes nothing here, neither flags nor text. The customer text is
// rewritten only when the customer number has moved, after mirrorErrand has refreshed the number
// to show.
void GameManager::advanceErrand(Errand::Event e) {
  const std::int32_t before = errand_.customer();
  if (!errand_.on(e)) return;
  mirrorErrand();
  if (errand_.customer() != before) screen::setText(current_custmernumber, std::to_string(currentdeliveytoshow));
}

// Overwrites all four copies at each accepted event, so a value written to them elsewhere would be
// lost.
void GameManager::mirrorErrand() {
  current_delivery = errand_.customer();
  currentdeliveytoshow = errand_.shownCustomer();
  isserved = errand_.served();
  starthappiness = errand_.pizzaTaken();
}

void GameManager::Map_on_of(bool val) {
  show(Big_map_button, val);
  show(Calculate_button, val);
}
