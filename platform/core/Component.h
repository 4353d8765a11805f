#pragma once
// Component: a piece of behaviour on a scene object. The engine calls it back in the order of
// the frame (Engine.h):
//
//   onCreate        once, the first time its object is active in the hierarchy
//   onEnable        each time it becomes active and enabled (after onCreate)
//   onStart         once, at the start of the first frame after it was enabled
//   onFixedUpdate   every physics step          onUpdate      every frame
//   onLateUpdate    every frame, after updates  onAnimatorIK  in the animator's IK pass
//   onTrigger*/onCollisionEnter   after a physics step, with the other collider
//   onDisable       each time it stops being active and enabled
//   onDestroy       once, when it is destroyed (only if onCreate ran)
//
// Components of inactive objects get no callbacks, but their delayed calls still run.
// A component must be copyable: copying a template copies its components with their fields.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Operation.h"
#include "platform/core/Routine.h"

namespace cc {

class Collider;
class Engine;
class GameObject;
class Transform;

using RoutineId = std::uint64_t;

enum FrameCallback : std::uint8_t { kUpdates = 1, kFixedUpdates = 2, kLateUpdates = 4, kAllFrameCallbacks = 7 };

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);  // copies settings and operations, not identity or state
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);         // runs onEnable/onDisable as the state changes
  bool isActiveAndEnabled() const;  // enabled, and its object is active in the hierarchy

  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onUpdate() {}
  virtual void onFixedUpdate() {}
  virtual void onLateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(Collider& /*other*/) {}
  virtual void onAnimatorIK(int /*layer*/) {}

  // Named fields, which a screen's layout file fills with its elements (see exposeField).
  bool hasField(std::string_view name) const;
  // Fills the named field with the element: the object itself, or its component of the field's
  // type (a list field takes one more). False when the element has no such component.
  bool fillField(std::string_view name, GameObject& element);

  // Named operations.
  bool hasOperation(std::string_view name) const;
  bool callOperation(std::string_view name, const OpArg& arg = {});  // false if it has none such

  // Delayed calls of named operations, in game time. They run even while the object is
  // inactive and never after the component is destroyed.
  void invoke(std::string_view operation, float delaySeconds);
  void invokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds);
  void cancelInvoke(std::string_view operation);  // every pending call of that operation
  void cancelInvoke();                            // every pending call of this component
  bool isInvoking(std::string_view operation) const;

  // Timed routines (Routine.h). Starting one on an inactive object logs and does nothing.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

 protected:
  // Exposes a member function as a named operation; call it from the constructor.
  template <class T, class... Args>
  void expose(std::string name, void (T::*fn)(Args...));
  // Exposes a member a layout file fills by name ({"fills": "target.name"} on an element):
  // a Ref<GameObject> or GameObject* takes the element's object, a Ref<C> or C* its component
  // C, and a std::vector of either one more element each time, in the file's order. Call it
  // from the constructor.
  template <class T, class V>
  void exposeField(std::string name, V T::*member);

 private:
  friend class Engine;
  friend class GameObject;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;  // onCreate ran
  bool started_ = false;  // onStart ran
  bool live_ = false;     // onEnable ran and onDisable has not since
  bool startQueued_ = false;
  // Which of onUpdate, onFixedUpdate and onLateUpdate the most-derived type overrides, so the
  // frame visits only the components that do something there; all of them until it is known.
  std::uint8_t frameCallbacks_ = kAllFrameCallbacks;
  std::vector<Operation> operations_;
  struct Field {
    std::string name;
    std::function<bool(Component& self, GameObject& element)> fill;
  };
  std::vector<Field> fields_;
  // Makes a copy of the most-derived type; set when the component is added.
  std::unique_ptr<Component> (*cloner_)(const Component&) = nullptr;
};

namespace detail {
template <class A>
bool argAs(const OpArg& arg, A& out) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, std::string>) {
    if (auto* s = std::get_if<std::string>(&arg)) return out = *s, true;
  } else if constexpr (std::is_same_v<D, int>) {
    if (auto* i = std::get_if<int>(&arg)) return out = *i, true;
  } else if constexpr (std::is_same_v<D, float>) {
    if (auto* f = std::get_if<float>(&arg)) return out = *f, true;
    if (auto* i = std::get_if<int>(&arg)) return out = static_cast<float>(*i), true;
  } else if constexpr (std::is_same_v<D, bool>) {
    if (auto* i = std::get_if<int>(&arg)) return out = *i != 0, true;
  }
  return false;
}
void logBadArgument(std::string_view op);

// How an element fills a member of type V (see Component::exposeField).
template <class V>
struct FieldFill;
template <>
struct FieldFill<GameObject*> {
  template <class G>
  static bool fill(GameObject*& m, G& element) {
    m = &element;
    return true;
  }
};
template <>
struct FieldFill<Ref<GameObject>> {
  template <class G>
  static bool fill(Ref<GameObject>& m, G& element) {
    m = &element;
    return true;
  }
};
template <class C>
struct FieldFill<C*> {
  template <class G>
  static bool fill(C*& m, G& element) {
    C* c = element.template getComponent<C>();
    if (c) m = c;
    return c != nullptr;
  }
};
template <class C>
struct FieldFill<Ref<C>> {
  template <class G>
  static bool fill(Ref<C>& m, G& element) {
    C* c = element.template getComponent<C>();
    if (c) m = c;
    return c != nullptr;
  }
};
template <class V>
struct FieldFill<std::vector<V>> {
  template <class G>
  static bool fill(std::vector<V>& m, G& element) {
    V one{};
    if (!FieldFill<V>::fill(one, element)) return false;
    m.push_back(std::move(one));
    return true;
  }
};

// c as a T, or nullptr, as dynamic_cast<T*> answers. The answer is the same for every component
// of one concrete type, so it is kept per T in a small direct-mapped table keyed by that type:
// the lookups of the frame (getComponent and the like, every frame) pay one cast per type, and a
// collision in the table costs only the cast it stands for.
template <class T>
T* componentAs(Component* c) {
  if constexpr (requires(Component * p) { static_cast<T*>(p); }) {
    if (!c) return nullptr;
    // Each slot holds a type's identity with the answer in its lowest bit (type_info objects
    // are word-aligned).
    static std::uintptr_t table[64];
    // Named first: GCC 12 takes typeid inside reinterpret_cast's operand for the static type.
    const std::type_info& dynamicType = typeid(*c);
    const auto type = reinterpret_cast<std::uintptr_t>(&dynamicType);
    std::uintptr_t& slot = table[(type >> 4) & 63];
    if ((slot & ~std::uintptr_t{1}) != type) slot = type | (dynamic_cast<T*>(c) ? 1u : 0u);
    return (slot & 1u) ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);  // not a component type, or one that derives from it virtually
  }
}
}  // namespace detail

template <class T, class... Args>
void Component::expose(std::string name, void (T::*fn)(Args...)) {
  static_assert(sizeof...(Args) <= 1, "a named operation takes at most one argument");
  Operation op;
  op.name = name;
  op.call = [fn, name](Component& self, const OpArg& arg) {
    T& target = static_cast<T&>(self);
    if constexpr (sizeof...(Args) == 0) {
      (void)arg;
      (target.*fn)();
    } else {
      using A = std::decay_t<std::tuple_element_t<0, std::tuple<Args...>>>;
      A value{};
      if (!detail::argAs(arg, value)) return detail::logBadArgument(name);
      (target.*fn)(value);
    }
  };
  for (auto& existing : operations_)
    if (existing.name == op.name) return void(existing = std::move(op));
  operations_.push_back(std::move(op));
}

template <class T, class V>
void Component::exposeField(std::string name, V T::*member) {
  Field field{std::move(name), [member](Component& self, GameObject& element) {
                return detail::FieldFill<V>::fill(static_cast<T&>(self).*member, element);
              }};
  for (auto& existing : fields_)
    if (existing.name == field.name) return void(existing = std::move(field));
  fields_.push_back(std::move(field));
}

}  // namespace cc
