/*
 * Carries out the component side of the engine's lifecycle: flips the enabled state, looks up
 * named fields and operations in per-component tables, and passes delayed calls and routines on to
 * the engine's scheduler. The engine is reached through the owning object, so scheduling needs a
 * component that is already attached.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace cc {

// The owner and the created, started and live flags keep their defaults, so a copy is unattached
// and goes through onCreate, onEnable and onStart itself.
Component::Component(const Component& other)
    : Object(other),
      enabled_(other.enabled_),
      frameCallbacks_(other.frameCallbacks_),
      operations_(other.operations_),
      fields_(other.fields_),
      cloner_(other.cloner_) {}

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // During a layout only the flag changes; finishLayout later activates the component according to
  // it.
  if (!owner_ || owner_->inLayout_) return;
  if (on) {
    engine().activate(*this);
  } else if (live_) {
    // Cleared before the callback, so the component no longer counts as live while onDisable runs.
    // Unlike Engine::deactivate, this path does not stop its routines.
    live_ = false;
    onDisable();
  }
}

bool Component::hasField(std::string_view name) const {
  for (auto& f : fields_)
    if (f.name == name) return true;
  return false;
}

bool Component::fillField(std::string_view name, GameObject& element) {
  for (auto& f : fields_)
    if (f.name == name) return f.fill(*this, element);
  return false;
}

bool Component::hasOperation(std::string_view name) const {
  for (auto& op : operations_)
    if (op.name == name) return true;
  return false;
}

// True means the operation was found, even if its argument had the wrong kind and was merely
// logged.
bool Component::callOperation(std::string_view name, const OpArg& arg) {
  for (auto& op : operations_)
    if (op.name == name) {
      auto call = op.call;  // the operation may replace this component's table
      call(*this, arg);
      return true;
    }
  return false;
}

void Component::invoke(std::string_view operation, float delaySeconds) {
  engine().scheduler().invoke(*this, operation, delaySeconds);
}

void Component::invokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds) {
  engine().scheduler().invoke(*this, operation, delaySeconds, repeatSeconds);
}

void Component::cancelInvoke(std::string_view operation) {
  // An empty name is what the overload below passes to cancel everything, so it is ignored here.
  if (!operation.empty()) engine().scheduler().cancel(*this, operation);
}

void Component::cancelInvoke() { engine().scheduler().cancel(*this, {}); }

bool Component::isInvoking(std::string_view operation) const {
  return engine().scheduler().isInvoking(*this, operation);
}

RoutineId Component::startRoutine(Routine routine) {
  // Tests the object's activity, not enabled_, so a disabled component on an active object can
  // still start one.
  if (!owner_ || !owner_->activeInHierarchy()) {
    Log::line("Coroutine couldn't be started because the game object '" + (owner_ ? owner_->name() : std::string()) +
              "' is inactive!");
    return 0;
  }
  return engine().scheduler().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) { engine().scheduler().stop(id); }
void Component::stopAllRoutines() { engine().scheduler().stopAll(*this); }

namespace detail {
void logBadArgument(std::string_view op) {
  Log::line("The operation " + std::string(op) + " was called with an argument of the wrong kind");
}
}  // namespace detail

}  // namespace cc
