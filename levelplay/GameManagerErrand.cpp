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

cc::GameObject* childOf(const cc::Ref<cc::GameObject>& parent, int i) {
  cc::GameObject* p = parent.get();
  if (!p || i >= p->transform().childCount()) return nullptr;
  return &p->transform().child(i).gameObject();
}

RiderPosture* postureOf(const cc::Ref<cc::GameObject>& rider) {
  return rider ? rider->getComponent<RiderPosture>() : nullptr;
}

// Puts the rider's hands on the two grips of a box.
void holdBox(RiderPosture* ik, const cc::Ref<cc::GameObject>& box) {
  if (ik) ik->setHands(childOf(box, 0), childOf(box, 1));
}

}  // namespace

void GameManager::ToSnack() {
  const Level_Info& level = Levels[static_cast<std::size_t>(Level_Index)];
  const Vehicles& v = Vehicle[static_cast<std::size_t>(Vehicle_index)];
  DriveVehicle* rider = DriveVehicle::Ins.get();
  if (level.ServeInHotel && !isserved) {
    cc::GameObject* table = childOf(level.Points, 2);
    if (rider) rider->target = table;
    if (table) table->setActive(true);
    if (cc::GameObject* shown = childOf(level.Points, 0)) shown->setActive(true);
    if (rider) {
      show(rider->Shop_Pizza, true);
      holdBox(postureOf(ActivePlayer), rider->Shop_Pizza);
    }
    Message_panel_fun(Message_to_serve);
    isserved = true;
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
  istimeActivate = true;
  show(Timer_Panel, true);
  show(Shop_boundaries, false);
  starthappiness = true;
  Map_on_of(true);
}

void GameManager::ToChair() {
  const Level_Info& level = Levels[static_cast<std::size_t>(Level_Index)];
  Message_panel_fun(Message_to_Shop);
  if (RiderPosture* ik = postureOf(ActivePlayer)) ik->setHands(nullptr, nullptr);
  DriveVehicle* rider = DriveVehicle::Ins.get();
  if (rider && rider->Shop_Pizza) {
    cc::Transform& box = rider->Shop_Pizza->transform();
    box.setParent(nullptr, true);
    if (cc::GameObject* spot = childOf(level.Points, 1)) {
      box.setPosition(spot->transform().position());
      box.setRotation(spot->transform().rotation());
    }
  }
  show(Lv_Pizza_point, true);
  if (rider) rider->target = Lv_Pizza_point;
}

void GameManager::PizzaInVehicle() {
  const Vehicles& v = Vehicle[static_cast<std::size_t>(Vehicle_index)];
  if (RiderPosture* ik = postureOf(ActivePlayer)) ik->setEnabled(false);
  if (DriveVehicle* rider = DriveVehicle::Ins.get()) rider->target = v.HandleTrigger;
  show(v.HandleTrigger, true);
}

void GameManager::Instantiate_Pizza_player() {
  starthappiness = false;
  // The town map would come back over the play view with the controls once the hand-over ends.
  Big_Map_on_of(false);
  show(Controls_Canvas, false);
  if (Vehicle_AI) Vehicle_AI->vehicleStatus = cc::VehicleStatus::EmptyOff;
  cc::GameObject* vehicle = Vehicle[static_cast<std::size_t>(Vehicle_index)].Vehicle.get();
  if (vehicle) bodies::freezeAll(*vehicle);
  DataOfLevel* data = levelData();
  const auto at = static_cast<std::size_t>(current_delivery);
  if (data && at < data->deliveryPoint.size()) {
    cc::GameObject* walker = childOf(data->deliveryPoint[at], 1);
    if (walker && walker->transform().childCount() > 0) walker->transform().child(0).gameObject().setActive(true);
  }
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

void GameManager::Map_on_of(bool val) {
  show(Big_map_button, val);
  show(Calculate_button, val);
}
