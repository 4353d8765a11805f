/*
 * Keeps an object's activity flags and component list, and tells the engine whenever either
 * changes. A change of the own flag recomputes the subtree first and only then lets
 * Engine::refresh run callbacks, so these see consistent flags.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

namespace cc {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::isPersistent() const {
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject().persistent_;
}

void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  hierarchyChanged();
}

void GameObject::hierarchyChanged() {
  const Transform* p = transform_.parent();
  const bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
  // Iterative: flags first for the whole subtree, then the callbacks see a settled tree.
  std::vector<std::pair<GameObject*, bool>> stack{{this, parentActive}};
  while (!stack.empty()) {
    auto [go, above] = stack.back();
    stack.pop_back();
    // An inactive ancestor wins: switching a parent off makes an active child inactive in the
    // hierarchy but leaves its own flag, so switching the parent on restores it.
    go->activeInHierarchy_ = above && go->activeSelf_;
    for (Transform* c : go->transform_.children()) stack.emplace_back(&c->gameObject(), go->activeInHierarchy_);
  }
  engine_->refresh(*this);
}

Component* GameObject::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  // Must come last: it may run onCreate and onEnable at once, and they rely on the owner and the
  // stored component.
  engine_->attached(*raw);
  return raw;
}

bool GameObject::sendMessage(std::string_view operation, const OpArg& arg) {
  bool any = false;
  // By index: an operation may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->hasOperation(operation)) any = components_[i]->callOperation(operation, arg) || any;
  return any;
}

}  // namespace cc
