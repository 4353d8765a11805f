/*
 * Works out, every frame, which object the corner map centres on and where its dot goes, and
 * writes both to the map when either differs. The two choices are made afresh from the rider and
 * the game manager, so nothing has to announce that he got on or off.
 */
#include "world/MinimapFollower.h"

#include "levelplay/CoinPickup.h"
#include "levelplay/DataOfLevel.h"
#include "levelplay/DriveVehicle.h"
#include "levelplay/GameManager.h"
#include "platform/core/Engine.h"

namespace {

// The flag alone is not enough: until the matching status is Sit, the rider still counts as on
// foot.
bool seated(const DriveVehicle& rider) {
  return (rider.gettingOnBike && rider.playerBikeStatus == PlayerBikeStatus::Sit) ||
         (rider.gettingOnCar && rider.playerCarStatus == PlayerCarStatus::Sit);
}

}  // namespace

cc::GameObject* MinimapFollower::followed() {
  DriveVehicle* rider = DriveVehicle::Ins.get();
  if (!rider) return nullptr;
  const GameManager* gm = GameManager::Ins.get();
  // With three vehicles, an index of -1 or 3 falls through to the rider, and so does an empty
  // entry.
  if (gm && seated(*rider) && gm->Vehicle_index >= 0 && gm->Vehicle_index < static_cast<int>(gm->Vehicle.size()))
    if (cc::GameObject* vehicle = gm->Vehicle[static_cast<std::size_t>(gm->Vehicle_index)].Vehicle.get())
      return vehicle;
  return &rider->gameObject();
}

cc::GameObject* MinimapFollower::guidanceTarget() {
  DriveVehicle* rider = DriveVehicle::Ins.get();
  if (!rider) return nullptr;
  // Once seated, the vehicle's own arrow points at the current delivery point, not the rider's.
  const GameManager* gm = GameManager::Ins.get();
  if (gm && gm->driving && seated(*rider) && gm->InsLevel)
    if (const DataOfLevel* level = gm->InsLevel->getComponent<DataOfLevel>())
      if (gm->current_delivery >= 0 && gm->current_delivery < static_cast<int>(level->deliveryPoint.size()))
        if (cc::GameObject* point = level->deliveryPoint[static_cast<std::size_t>(gm->current_delivery)].get())
          return point;
  cc::GameObject* target = rider->target.get();
  return target == &rider->gameObject() ? nullptr : target;
}

void MinimapFollower::onEnable() {
  if (!minimap) minimap = gameObject().getComponent<cc::Minimap>();
  // The flag outlives hiding, so a map shown a second time does not list its coins twice.
  if (withCoins && minimap && !coinsFound_) {
    coinsFound_ = true;
    for (CoinPickup* coin : engine().findObjectsOfType<CoinPickup>(true))
      minimap->coins.emplace_back(&coin->gameObject());
  }
  onUpdate();
}

void MinimapFollower::onUpdate() {
  cc::Minimap* map = minimap.get();
  if (!map) return;
  cc::GameObject* player = followed();
  // Without a rider (a scene being torn down) the map keeps what it showed last.
  if (!player) return;
  cc::GameObject* target = guidanceTarget();
  // A null target is compared and stored like any other, which clears the old one.
  if (map->player.get() == player && map->target.get() == target) return;
  map->player = player;
  map->target = target;
  map->repaint();  // the switch shows at once rather than at the next timed repaint
}
