#include "levelplay/SpeedReadout.h"

#include <cmath>
#include <string>

#include "levelplay/GameManager.h"
#include "platform/drive/VehiclePhysics.h"

std::string SpeedReadout::shown(float kmh) {
  // Backing up reads as a speed too; a number that is no speed (a body just made) reads 0.
  const float a = std::isfinite(kmh) ? std::fabs(kmh) : 0.0f;
  return std::to_string(static_cast<int>(std::lround(a))) + " km/h";
}

void SpeedReadout::onUpdate() {
  if (!label) return;
  GameManager* gm = GameManager::Ins.get();
  if (!gm || gm->Vehicle.empty() || gm->Vehicle_index < 0 || gm->Vehicle_index >= static_cast<int>(gm->Vehicle.size()))
    return;
  cc::GameObject* vehicle = gm->Vehicle[static_cast<std::size_t>(gm->Vehicle_index)].Vehicle.get();
  const cc::WheeledVehicle* wheels = vehicle ? vehicle->getComponent<cc::WheeledVehicle>() : nullptr;
  const std::string text = shown(wheels ? wheels->speedKmh() : 0.0f);
  if (label->text != text) label->text = text;
}
