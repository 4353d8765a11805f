#pragma once
// Delayed calls and timed routines, both counted in game time (Time::time()).
//
// Delayed calls belong to a component: they run even while its object is inactive and are
// dropped when it is destroyed. Routines belong to a component too, and are stopped when its
// object is deactivated or destroyed. A routine may stop itself or its owner mid-run: it is
// then freed once it has returned control, never while its frame is executing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Routine.h"

namespace cc {

class Component;
using RoutineId = std::uint64_t;

class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Delayed calls.
  void invoke(Component& owner, std::string_view op, float delay, float repeat = -1.0f);
  void cancel(const Component& owner, std::string_view op);  // empty op: every call of owner
  bool isInvoking(const Component& owner, std::string_view op) const;
  void runDueCalls();  // step 6: calls whose time has come, in order of due time, then of asking

  // Routines.
  RoutineId start(Component& owner, Routine routine);
  void stop(RoutineId id);
  void stopAll(const Component& owner);
  void resumeDue();                     // step 6: seconds, next-frame and condition waits that are over
  void resumeEndOfFrame();              // step 8
  void forget(const Component& owner);  // owner is being destroyed: drop its calls and routines

  std::size_t routineCount() const;
  std::size_t pendingCallCount() const { return calls_.size(); }

 private:
  struct Call {
    const Component* owner;  // forget() drops the calls of a destroyed owner
    std::string op;
    double due;
    float repeat;
    std::uint64_t order;
  };
  struct Entry {
    Routine::Handle handle;
    Component* owner;
    RoutineId id;
    bool running = false;
    bool cancelled = false;
  };
  void resume(Entry& e);
  void sweep();  // frees finished and cancelled routines that are not running

  std::vector<Call> calls_;
  std::vector<std::unique_ptr<Entry>> routines_;
  std::uint64_t nextOrder_ = 0;
  RoutineId nextId_ = 1;
  int depth_ = 0;  // routines currently executing (a routine can start another)
};

}  // namespace cc
