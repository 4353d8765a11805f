/*
 * Keeps two lists for components, named operations to call at a game time and coroutines to resume
 * when their wait is over. Both store absolute times taken from Time::time(), so a time scale of 0
 * holds them back. Stopping a routine only marks its entry; sweep() frees marked and finished
 * entries, and does so only while no routine is executing. Each pass works from a snapshot, so the
 * code it runs may add or drop work freely.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace cc {

void RoutinePromise::unhandled_exception() {
  Log::warn("a timed routine ended with an exception");
  wait = WaitKind::None;
}

Scheduler::~Scheduler() {
  for (auto& e : routines_)
    if (e->handle) e->handle.destroy();
}

// A negative delay counts as 0, and even then the call waits for the next runDueCalls(). A
// negative repeat means it runs once.
void Scheduler::invoke(Component& owner, std::string_view op, float delay, float repeat) {
  calls_.push_back(Call{&owner, std::string(op), Time::time() + std::max(0.0f, delay), repeat, nextOrder_++});
}

void Scheduler::cancel(const Component& owner, std::string_view op) {
  std::erase_if(calls_, [&](const Call& c) { return c.owner == &owner && (op.empty() || c.op == op); });
}

bool Scheduler::isInvoking(const Component& owner, std::string_view op) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return c.owner == &owner && (op.empty() || c.op == op); });
}

void Scheduler::runDueCalls() {
  const double now = Time::time();
  std::vector<std::pair<double, std::uint64_t>> due;  // (due time, order) of calls due now
  // The batch is fixed before anything runs, so calls added by an operation wait for the next
  // pass.
  for (auto& c : calls_)
    if (c.due <= now) due.emplace_back(c.due, c.order);
  std::sort(due.begin(), due.end());
  for (auto [when, order] : due) {
    // Looked up again each time: an earlier call of this batch may have cancelled this one.
    auto it = std::find_if(calls_.begin(), calls_.end(), [o = order](const Call& c) { return c.order == o; });
    if (it == calls_.end()) continue;
    // Taken out of the list before it runs, because the operation may itself change calls_.
    Call c = std::move(*it);
    calls_.erase(it);
    // Queued again before the call, so the operation can cancel its own repetition. The next time
    // counts from now, not from the due time: due at 1.00, run at 1.03 and repeating every 0.5, it
    // comes next at 1.53.
    if (c.repeat >= 0.0f) {
      calls_.push_back(Call{c.owner, c.op, now + std::max(c.repeat, 0.0f), c.repeat, nextOrder_++});
    }
    Component* owner = const_cast<Component*>(c.owner);
    if (!owner->callOperation(c.op))
      Log::line("Trying to invoke " + c.op + " on " + owner->gameObject().name() + ", which has no such operation");
  }
}

RoutineId Scheduler::start(Component& owner, Routine routine) {
  auto e = std::make_unique<Entry>();
  e->handle = routine.release();
  e->owner = &owner;
  e->id = nextId_++;
  // The entry lives on the heap, so this reference holds during resume() even if the routine
  // starts others and routines_ grows.
  Entry& ref = *e;
  routines_.push_back(std::move(e));
  resume(ref);
  sweep();
  return ref.id;
}

void Scheduler::resume(Entry& e) {
  if (e.cancelled || !e.handle || e.handle.done()) return;
  e.running = true;
  ++depth_;
  // Cleared first, so that afterwards the promise holds only a wait set during this run.
  e.handle.promise().wait = WaitKind::None;
  e.handle.resume();
  --depth_;
  e.running = false;
}

void Scheduler::stop(RoutineId id) {
  for (auto& e : routines_)
    if (e->id == id) e->cancelled = true;
  sweep();
}

void Scheduler::stopAll(const Component& owner) {
  for (auto& e : routines_)
    if (e->owner == &owner) e->cancelled = true;
  sweep();
}

void Scheduler::forget(const Component& owner) {
  cancel(owner, {});
  stopAll(owner);
}

void Scheduler::sweep() {
  if (depth_ > 0) return;  // a routine is running: entries may still be held by a caller
  std::erase_if(routines_, [](const std::unique_ptr<Entry>& e) {
    if (e->running) return false;
    if (e->cancelled || !e->handle || e->handle.done()) {
      if (e->handle) e->handle.destroy();
      return true;
    }
    return false;
  });
}

void Scheduler::resumeDue() {
  const double now = Time::time();
  const std::uint64_t frame = Time::frameCount();
  // Routines started while resuming wait for the next pass; the snapshot keeps that so.
  std::vector<Entry*> snapshot;
  for (auto& e : routines_) snapshot.push_back(e.get());
  for (Entry* e : snapshot) {
    if (e->cancelled || e->handle.done()) continue;
    const RoutinePromise& p = e->handle.promise();
    bool due = false;
    switch (p.wait) {
      // A wait never ends in the frame it began, so waiting 0 seconds still costs one frame.
      case WaitKind::Seconds: due = p.sinceFrame < frame && now >= p.until; break;
      case WaitKind::NextFrame: due = p.sinceFrame < frame; break;
      case WaitKind::Until: due = p.sinceFrame < frame && p.condition && p.condition(); break;
      case WaitKind::EndOfFrame:
      case WaitKind::None: break;
    }
    if (due) resume(*e);
  }
  sweep();
}

void Scheduler::resumeEndOfFrame() {
  std::vector<Entry*> snapshot;
  for (auto& e : routines_)
    if (!e->cancelled && !e->handle.done() && e->handle.promise().wait == WaitKind::EndOfFrame)
      snapshot.push_back(e.get());
  // resume() skips entries that an earlier routine of this pass has cancelled.
  for (Entry* e : snapshot) resume(*e);
  sweep();
}

std::size_t Scheduler::routineCount() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return !e->cancelled && !e->handle.done(); }));
}

}  // namespace cc
