#pragma once
// The event a UI control raises (a click, a new slider value, the end of an edit).
//
// Two kinds of listener, called in this order when the event is raised:
//   - persistent listeners, set up by the scene layout: a function, or a named operation of a
//     component (Component::expose), optionally with a fixed argument. They are part of the
//     control's settings: a copy of the control (a template copied into the scene) has them
//     too, and a named operation of a component inside the copied tree is redirected to that
//     component's copy. removeAllListeners leaves them alone.
//   - run-time listeners, added by game code while it runs (addListener returns an id for
//     removeListener). A copy of the control does not have them; removeAllListeners removes
//     them all.
// Each raise calls the listeners that were there when it began, even if a listener adds or
// removes listeners meanwhile.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace cc {

namespace detail {
// Counts what may have changed the screen: every raise of an event that has listeners (they
// run game code) and every change a control makes to its own look. The event system keeps its
// hit-test list while the count stands still.
inline std::uint64_t& uiChangeCount() {
  static std::uint64_t count = 0;
  return count;
}

// The event's argument as a named operation takes it; kinds it cannot carry go as none.
template <class... Args>
OpArg toOpArg(const Args&... args) {
  if constexpr (sizeof...(Args) == 1) {
    using A = std::decay_t<std::tuple_element_t<0, std::tuple<Args...>>>;
    const auto& a = std::get<0>(std::tie(args...));
    if constexpr (std::is_same_v<A, bool>)
      return OpArg(a ? 1 : 0);
    else if constexpr (std::is_integral_v<A>)
      return OpArg(static_cast<int>(a));
    else if constexpr (std::is_floating_point_v<A>)
      return OpArg(static_cast<float>(a));
    else if constexpr (std::is_convertible_v<A, std::string>)
      return OpArg(std::string(a));
    else
      return OpArg{};
  } else {
    return OpArg{};
  }
}
}  // namespace detail

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = std::uint64_t;

  UiEvent() = default;
  UiEvent(const UiEvent& other) : persistent_(other.persistent_) {}
  UiEvent& operator=(const UiEvent& other) {
    persistent_ = other.persistent_;
    runtime_.clear();
    return *this;
  }

  // Run-time listeners.
  ListenerId addListener(Listener fn) {
    runtime_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void removeListener(ListenerId id) {
    std::erase_if(runtime_, [id](const Runtime& r) { return r.id == id; });
  }
  void removeAllListeners() { runtime_.clear(); }  // run-time ones only
  std::size_t listenerCount() const { return runtime_.size(); }

  // Persistent listeners (scene layout).
  void addPersistentListener(Listener fn) { persistent_.push_back({std::move(fn), {}, {}, std::nullopt}); }
  // Calls target's named operation with the event's argument (none for an event without one).
  void addPersistentListener(Component* target, std::string operation) {
    persistent_.push_back({{}, Ref<Component>(target), std::move(operation), std::nullopt});
  }
  // Calls target's named operation with a fixed argument, whatever the event carries.
  void addPersistentListener(Component* target, std::string operation, OpArg argument) {
    persistent_.push_back({{}, Ref<Component>(target), std::move(operation), std::move(argument)});
  }
  std::size_t persistentListenerCount() const { return persistent_.size(); }

  // Raises the event: persistent listeners, then run-time ones, each in the order added.
  void invoke(Args... args) {
    if (persistent_.empty() && runtime_.empty()) return;
    ++detail::uiChangeCount();
    const std::vector<Persistent> persistent = persistent_;
    const std::vector<Runtime> runtime = runtime_;
    for (const Persistent& p : persistent) {
      if (p.fn) {
        p.fn(args...);
        continue;
      }
      Component* target = p.target.get();
      if (!target) continue;  // its component was destroyed
      const OpArg arg = p.argument ? *p.argument : detail::toOpArg(args...);
      if (!target->callOperation(p.operation, arg))
        Log::line("UI event: " + target->gameObject().name() + " has no operation " + p.operation);
    }
    for (const Runtime& r : runtime)
      if (r.fn) r.fn(args...);
  }

 private:
  struct Persistent {
    Listener fn;
    Ref<Component> target;
    std::string operation;
    std::optional<OpArg> argument;
  };
  struct Runtime {
    ListenerId id;
    Listener fn;
  };
  std::vector<Persistent> persistent_;
  std::vector<Runtime> runtime_;
  ListenerId lastId_ = 0;
};

}  // namespace cc
