#pragma once
// A scene object: a name, a tag, an active flag, a Transform and components.
//
// Objects are made and owned by the Engine (Engine::create, Engine::instantiate) and destroyed
// at the end of the frame in which Engine::destroy was asked. "Active in hierarchy" means the
// object and all its ancestors are active; only such objects' components are called back.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace cc {

class Engine;

class GameObject final : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);  // runs creation/activation or deactivation callbacks of the subtree

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return *engine_; }
  bool isDestroyed() const { return destroyQueued_; }  // destruction asked (done at frame end)
  bool isPersistent() const;                           // survives scene loads (its root does)

  // Components. Adding one to an active object runs its onCreate/onEnable at once, unless the
  // object is still being laid out (then they run when the layout is done).
  template <class T, class... Args>
  T* addComponent(Args&&... args);
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  // Depth-first from this object; inactive objects only when includeInactive.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;  // this object, then its ancestors
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named operation on every component of this object that has it; false if none.
  bool sendMessage(std::string_view operation, const OpArg& arg = {});

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;

  void hierarchyChanged();  // after a re-parent: recompute activity and run callbacks
  Component* attach(std::unique_ptr<Component> c);
  template <class T, class F>
  static void walk(const GameObject& from, bool includeInactive, F&& visit);

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;  // meaningful on roots only
  bool destroyQueued_ = false;
  bool dying_ = false;     // its destruction has begun: no component of it comes back to life
  bool freeing_ = false;   // its destruction is done: it is freed before the engine goes on
  bool inLayout_ = false;  // made during a layout or copy whose callbacks have not run yet
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

namespace detail {
// A callback that T inherits untouched from Component is named by a pointer to Component's own.
template <class T>
constexpr std::uint8_t frameCallbacksOf() {
  using Callback = void (Component::*)();
  std::uint8_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::onUpdate), Callback>) mask |= kUpdates;
  if constexpr (!std::is_same_v<decltype(&T::onFixedUpdate), Callback>) mask |= kFixedUpdates;
  if constexpr (!std::is_same_v<decltype(&T::onLateUpdate), Callback>) mask |= kLateUpdates;
  return mask;
}
}  // namespace detail

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from cc::Component");
  static_assert(std::is_copy_constructible_v<T>, "components are copied with their templates");
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  c->frameCallbacks_ = detail::frameCallbacksOf<T>();
  c->cloner_ = [](const Component& from) -> std::unique_ptr<Component> {
    return std::make_unique<T>(static_cast<const T&>(from));
  };
  return static_cast<T*>(attach(std::move(c)));
}

template <class T>
T* GameObject::getComponent() const {
  for (auto& c : components_)
    if (auto* t = detail::componentAs<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = detail::componentAs<T>(c.get())) out.push_back(t);
  return out;
}

template <class T, class F>
void GameObject::walk(const GameObject& from, bool includeInactive, F&& visit) {
  // Iterative depth-first walk in layout order; visit returns false to stop.
  std::vector<const Transform*> stack;
  stack.reserve(32);  // one allocation for most trees, not one per doubling
  stack.push_back(&from.transform_);
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    const GameObject& go = t->gameObject();
    if (!includeInactive && !go.activeInHierarchy_) continue;
    if (!visit(go)) return;
    const auto& kids = t->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  walk<T>(*this, includeInactive, [&](const GameObject& go) {
    found = go.getComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  walk<T>(*this, includeInactive, [&](const GameObject& go) {
    for (auto& c : go.components_)
      if (auto* t = detail::componentAs<T>(c.get())) out.push_back(t);
    return true;
  });
  return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject().getComponent<T>()) return c;
  return nullptr;
}

}  // namespace cc
