/*
 * Walks a figure straight to the customer, then lets collision, animation and timers carry the
 * hand-over on. Touching the marker sets the shared stop flag, which changes the state played from
 * walk to handoff; Give passes the box on and schedules call_delivery_checker, which reports the
 * delivery and hides the group. At the last customer the per-frame check also schedules
 * levelcomplete.
 */
#include "world/boymovement.h"

#include <string>

#include "levelplay/DataOfLevel.h"
#include "levelplay/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "world/IkControll.h"
#include "world/idlescript.h"

namespace {

int lastCustomer(const GameManager& gm) {
  return gm.Levels[static_cast<std::size_t>(gm.Level_Index)].Delivery_Customers;
}

}  // namespace

// The invoke and cancelInvoke calls below use these same strings, so they have to stay in step.
// The name nexttarget is bound to its starter because the coroutine has to go through
// startRoutine.
boymovement::boymovement() {
  expose("Give", &boymovement::Give);
  expose("call_delivery_checker", &boymovement::call_delivery_checker);
  expose("levelcomplete", &boymovement::levelcomplete);
  expose("nexttarget", &boymovement::startNexttarget);
}

void boymovement::onStart() {
  if (cc::GameObject* m = stopMarker.get()) m->setActive(true);
  GameManager* gm = GameManager::Ins.get();
  if (gm) gm->walkerSetOff();
  anim = gameObject().getComponentInChildren<cc::Animator>();
  if (const DataOfLevel* data = gm && gm->InsLevel ? gm->InsLevel->getComponent<DataOfLevel>() : nullptr)
    if (const CustomerSpot* spot = data->customer(gm->current_delivery)) target = spot->anchor;
  // Shared by all walkers, it can still be true from an earlier hand-over, and this one would then
  // not set off.
  stop = false;
}

void boymovement::onDestroy() {
  if (cc::GameObject* m = stopMarker.get()) m->setActive(false);
}

void boymovement::onUpdate() {
  const char* state = "handoff";
  if (!stop) {
    state = "walk";
    if (cc::GameObject* to = target.get()) {
      cc::Transform& me = transform();
      const glm::vec3 goal = to->transform().position();
      const glm::vec3 flat(goal.x, me.position().y, goal.z);
      // Facing the goal at the walker's own height keeps the figure upright; directly above or
      // below it there is no direction to face.
      if (glm::length(flat - me.position()) > 1e-6f) me.lookAt(flat);
      const float step = speed * cc::Time::deltaTime();
      const glm::vec3 d = goal - me.position();
      const float len = glm::length(d);
      // At speed 1.5 a frame of 0.02 s moves 0.03; within that distance it lands on the goal,
      // which also keeps a zero length out of the division.
      if (step > 0.0f) me.setPosition(len <= step ? goal : me.position() + d / len * step);
    }
  }
  if (anim) anim->play(state);
  GameManager* gm = GameManager::Ins.get();
  if (gm && gm->current_delivery >= lastCustomer(*gm) && pizzaaway) invoke("levelcomplete", 2.0f);
}

void boymovement::onCollisionEnter(cc::Collider& other) {
  if (!other.gameObject().compareTag("pizamanstop")) return;
  stop = true;
  pizzaaway = true;
}

void boymovement::Give() {
  if (cc::GameObject* customer = target.get()) {
    if (auto* a = customer->getComponentInChildren<cc::Animator>()) a->play("receive");
    // Only the reference is passed on here; the customer attaches the box in its own Take.
    if (auto* c = customer->getComponentInChildren<idlescript>()) c->pizza = piza;
  }
  if (auto* ik = gameObject().getComponentInChildren<IkControll>()) ik->setEnabled(false);
  invoke("call_delivery_checker", 1.0f);
}

void boymovement::call_delivery_checker() {
  cc::Log::debug("Pizaa gaya");
  // The hand-over is done: the hub moves the delivery on.
  if (GameManager* gm = GameManager::Ins.get()) gm->customerServed();
  if (cc::Transform* group = transform().parent()) group->gameObject().setActive(false);
  pizzaaway = false;
}

void boymovement::levelcomplete() {
  // The schedule is renewed every frame at the last marker; the first run is the one that counts.
  cancelInvoke("levelcomplete");
  if (GameManager* gm = GameManager::Ins.get()) gm->levelomplete();
  engine().destroy(&gameObject());
}

cc::Routine boymovement::nexttarget() {
  co_await cc::WaitForSeconds(2.0f);
  // This reaches whichever customer ins holds, without looking at target.
  if (idlescript* customer = idlescript::ins.get()) customer->destroy = true;
  engine().destroy(&gameObject());
}

void boymovement::startNexttarget() { startRoutine(nexttarget()); }
