/*
 * Gathers values from the running game into one JSON object and writes it to a file as indented
 * text. stateSnapshot fills the keys that suit any scene, sets the level's keys to null, and lets
 * playScene overwrite them only when a GameManager exists and the active scene is MainScene.
 * Readers therefore find the same top-level keys whatever the scene. Everything is read from live
 * engine objects, so the result describes the moment of the call.
 */
#include "app/StateSnapshot.h"

#include "levelplay/DriveVehicle.h"
#include "levelplay/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SafeFile.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "platform/store/Wallet.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ShownControls.h"
#include "state/Keys.h"

namespace app {

namespace {

using nlohmann::json;

// The rider's middle inside the active camera's view (in front of it and on the screen).
bool riderInView(const GameManager& gm) {
  const cc::Camera* cam = cc::Camera::main();
  if (!cam || !gm.ActivePlayer) return false;
  const glm::vec2 screen = cc::Canvas::screenSize();
  // The point tested is one unit above the player's position. A point behind the camera can still
  // project to an x and y within the screen, so its depth is checked against the near plane too.
  const glm::vec3 p = cam->worldToScreenPoint(gm.ActivePlayer->transform().position() + glm::vec3(0, 1, 0), screen);
  return p.z > cam->nearClipPlane && p.x >= 0 && p.x <= screen.x && p.y >= 0 && p.y <= screen.y;
}

void playScene(const GameManager& gm, json& s) {
  const bool ramps = GameManager::isRampsMode();
  // Level_Index counts from zero: index 4 is level 5. In ramps mode the count starts again after
  // 15, so index 15 is level 1.
  s["level"] = gm.Level_Index + 1 - (ramps ? 15 : 0);
  s["level_label"] = gm.levelno ? json(gm.levelno->text) : json(nullptr);
  switch (gm.outcome()) {
    case GameManager::Outcome::Playing: s["result"] = "playing"; break;
    case GameManager::Outcome::Won: s["result"] = "won"; break;
    case GameManager::Outcome::Failed: s["result"] = "failed"; break;
  }
  // Stays false when the index is out of range, the slot's object is gone, or it has no
  // VehicleDriver.
  bool seated = false;
  if (gm.Vehicle_index >= 0 && gm.Vehicle_index < static_cast<int>(gm.Vehicle.size()))
    if (const cc::GameObject* v = gm.Vehicle[static_cast<std::size_t>(gm.Vehicle_index)].Vehicle.get())
      if (const auto* driver = v->getComponent<cc::VehicleDriver>())
        seated = driver->vehicleStatus == cc::VehicleStatus::Player;
  const DriveVehicle* rider = DriveVehicle::Ins.get();
  const auto shown = [](const cc::Ref<cc::GameObject>& o) { return o && o->activeInHierarchy(); };
  s["rider"] = {{"seated", seated}, {"carrying_pizza", rider && (shown(rider->Pizza) || shown(rider->Shop_Pizza))}};
  s["vehicle_index"] = gm.Vehicle_index;
  const int total = gm.totaldeliveries;
  // A won level reports every customer as served, whatever current_delivery says; otherwise the
  // count is capped, so 4 of 3 is written as 3.
  s["customers"] = {
      {"served", std::min(gm.outcome() == GameManager::Outcome::Won ? total : gm.current_delivery, total)},
      {"total", total}};
  s["clock_left"] = gm.time;
  s["camera"] = {{"rider_in_view", riderInView(gm)}};
  s["map"] = {{"open", shown(gm.Big_map)}, {"route", gm.routeShown()}};
}

}  // namespace

json stateSnapshot(cc::Engine& engine) {
  json s;
  s["scene"] = engine.scenes().activeName();
  s["frame"] = cc::Time::frameCount();
  // Only a scale of exactly zero counts as paused; slow motion at 0.5 does not.
  s["paused"] = cc::Time::timeScale() == 0.0f;
  s["time_scale"] = cc::Time::timeScale();
  s["mode"] = cc::Prefs::hasKey(keys::Modeselection) ? json(cc::Prefs::getString(keys::Modeselection)) : json(nullptr);
  for (const char* key :
       {"level", "level_label", "result", "rider", "vehicle_index", "customers", "clock_left", "camera", "map"})
    s[key] = nullptr;
  if (const GameManager* gm = GameManager::Ins.get(); gm && engine.scenes().activeName() == "MainScene")
    playScene(*gm, s);
  s["coins"] = cc::Wallet::getFunds(currency::coins);
  s["cash"] = cc::Wallet::getFunds(currency::cash);
  s["texts"] = cc::shownTexts();
  json buttons = json::array();
  for (const cc::ShownButton& b : cc::shownButtons())
    buttons.push_back({{"text", b.text},
                       {"x", b.rect.min.x},
                       {"y", b.rect.min.y},
                       {"w", b.rect.width()},
                       {"h", b.rect.height()},
                       {"interactable", b.interactable}});
  s["buttons"] = std::move(buttons);
  return s;
}

bool writeStateSnapshot(cc::Engine& engine, const std::filesystem::path& file, std::string& error) {
  std::string why;
  // error is assigned only when the write fails; on success it keeps what the caller had in it.
  if (cc::replaceFile(file, stateSnapshot(engine).dump(2) + '\n', why)) return true;
  error = "cannot write " + file.string() + ": " + why;
  return false;
}

}  // namespace app
