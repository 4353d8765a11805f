#include "levelplay/CollisionChecker.h"

#include "levelplay/ArrowLook.h"
#include "levelplay/Bodies.h"
#include "levelplay/DataOfLevel.h"
#include "levelplay/GameManager.h"
#include "levelplay/RouteGuide.h"
#include "levelplay/Screen.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"

namespace {

DataOfLevel* currentLevel() {
  GameManager* gm = GameManager::Ins.get();
  return gm && gm->InsLevel ? gm->InsLevel->getComponent<DataOfLevel>() : nullptr;
}

// Null for an index outside the list as well as for an empty entry: with three points, index 3
// gives null and the arrow is simply not turned that frame.
cc::GameObject* deliveryPoint(int index) {
  DataOfLevel* data = currentLevel();
  if (!data || index < 0 || index >= static_cast<int>(data->deliveryPoint.size())) return nullptr;
  return data->deliveryPoint[static_cast<std::size_t>(index)].get();
}

void fail(GameManager& gm) { gm.startRoutine(gm.LevelFail()); }

}  // namespace

// invoke() finds the method by this name, so the string must match the one used for the respawn
// zone.
CollisionChecker::CollisionChecker() { expose("UnFreez", &CollisionChecker::UnFreez); }

void CollisionChecker::onStart() {
  GameManager* gm = GameManager::Ins.get();
  if (GameManager::isRampsMode()) {
    if (arrow) arrow->setActive(false);
    if (tobox) tobox->setActive(false);
    if (gm) screen::setFill(gm->ParkingImage, 0.0f);
    stay = false;
  }
  // Without this seed, a respawn before any checkpoint would put the vehicle at the world origin.
  if (cc::GameObject* first = deliveryPoint(0)) {
    position = first->transform().position();
    rotation = first->transform().rotation();
  }
}

void CollisionChecker::onUpdate() {
  GameManager* gm = GameManager::Ins.get();
  if (!gm) return;
  if (stay) {
    // A hundredth of the bar for each 1/60 s of real time, so parking takes as long on every
    // device (101 ticks, 1.68 s) and, being real time, it still fills while the game is paused.
    ticks_ += static_cast<double>(cc::Time::unscaledDeltaTime());
    for (; ticks_ >= kTick - 1e-6; ticks_ -= kTick) val += 0.01f;
    screen::setFill(gm->ParkingImage, val);
  }
  if (screen::fillOf(gm->ParkingImage) >= 1.0f && stay) {
    startRoutine(after_few_Seconds());
    stay = false;
    gm->Freeze();
    screen::setFill(gm->ParkingImage, 0.0f);
    if (dummy)
      if (auto* zone = dummy->getComponent<cc::BoxCollider>()) zone->setEnabled(false);
  }
  // Along the way by road where the scene has one, so the arrow never points through buildings.
  if (gm->driving && arrow)
    if (cc::GameObject* point = deliveryPoint(gm->current_delivery)) {
      const glm::vec3 target = point->transform().position();
      RouteGuide* guide = RouteGuide::Ins.get();
      const glm::vec3 from = transform().position();
      // Its speed over the ground as it is driven: a fall or a bounce does not hurry the arrow
      // round a corner, nor does a body moved by hand (kinematic), whose "speed" is its last jump.
      const auto* body = gameObject().getComponent<cc::Rigidbody>();
      const glm::vec3 v = body && !body->isKinematic() ? body->velocity() : glm::vec3(0.0f);
      const glm::vec3 aim = guide ? guide->aimFor(from, target, glm::length(glm::vec2(v.x, v.z))) : target;
      // On the last straight the customer's beacon shows the way: the arrow gives way to it
      // rather than hang in front of it; round a corner the arrow still leads on.
      ArrowLook::point(*arrow, aim,
                       !guide || guide->straightOn(from) ? std::optional<glm::vec3>(target) : std::nullopt);
    }
}

cc::Routine CollisionChecker::after_few_Seconds() {
  co_await cc::WaitForSeconds(0.5f);
  GameManager* gm = GameManager::Ins.get();
  if (!gm) co_return;
  if (cc::GameObject* frame = screen::parentOf(gm->ParkingImage)) frame->setActive(false);
  gm->Instantiate_Pizza_player();
}

void CollisionChecker::onTriggerEnter(cc::Collider& other) {
  GameManager* gm = GameManager::Ins.get();
  if (!gm) return;
  cc::GameObject& zone = other.gameObject();
  if (zone.compareTag("Finish")) {
    stay = true;
    ticks_ = 0;
    val = screen::fillOf(gm->ParkingImage);
    cc::Log::debug("Triggered!!!");
    if (cc::GameObject* frame = screen::parentOf(gm->ParkingImage)) frame->setActive(true);
    if (gm->ParkingImage) gm->ParkingImage->gameObject().setActive(true);
    dummy = &zone;
    gm->advanceErrand(Errand::Event::ParkingBegan);
  } else if (zone.compareTag("Water")) {
    gm->Message_panel_fun(GameManager::isRampsMode() ? "Level Failed: You've been drowned"
                                                     : "Level Failed: You are droped from ramp");
    other.setEnabled(false);
    fail(*gm);
  } else if (zone.compareTag("levelup")) {
    cc::Log::debug("Triggered!!!");
    gm->levelomplete();
  } else if (zone.compareTag("checkpoint")) {
    if (gm->CheckPointSound) gm->CheckPointSound->play();
    cc::Log::debug(" CheckPoint Hit " + zone.name());
    zone.setActive(false);
    position = zone.transform().position();
    rotation = zone.transform().rotation();
  } else if (zone.compareTag("Respawn")) {
    bodies::place(gameObject(), position, rotation);
    bodies::freezeAll(gameObject());
    invoke("UnFreez", 1.0f);
  }
}

void CollisionChecker::onTriggerExit(cc::Collider& other) {
  GameManager* gm = GameManager::Ins.get();
  if (!gm) return;
  cc::GameObject& zone = other.gameObject();
  if (zone.compareTag("Finish")) {
    stay = false;
    val = 0;
    screen::setFill(gm->ParkingImage, 0.0f);
    if (cc::GameObject* frame = screen::parentOf(gm->ParkingImage)) {
      cc::Log::debug(frame->name());
      frame->setActive(false);
    }
    if (gm->ParkingImage) gm->ParkingImage->gameObject().setActive(false);
    gm->advanceErrand(Errand::Event::ParkingLeft);
  }
  if (zone.compareTag("Water")) {
    cc::Log::debug("exit");
    gm->Message_panel_fun("Level Failed: You've been drowned");
    other.setEnabled(false);
    fail(*gm);
  }
}

void CollisionChecker::UnFreez() { bodies::unfreeze(gameObject()); }
