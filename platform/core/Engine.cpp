#include "platform/core/Engine.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace cc {
namespace {
Engine* g_current = nullptr;

// The subtree of root, parents before children, in layout order.
std::vector<GameObject*> subtree(GameObject& root) {
  std::vector<GameObject*> out;
  std::vector<Transform*> stack{&root.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    out.push_back(&t->gameObject());
    const auto& kids = t->children();
    // Pushed in reverse so the first child is popped first: a root with children A and B yields
    // root, A, A's descendants, then B.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
  return out;
}
}  // namespace

// The engine that was current is remembered and restored by the destructor, so nested engines must
// be destroyed in reverse order of construction.
Engine::Engine() : previous_(g_current) {
  g_current = this;
  Time::state() = Time::State{};
}

Engine::~Engine() {
  // Destroy every object while the systems still exist, so components can unregister. What a
  // callback makes meanwhile never comes to life, so a second round finds it quiet.
  closing_ = true;
  for (std::vector<GameObject*> left = roots(); !left.empty(); left = roots()) destroyRoots(left, true);
  objects_.clear();
  g_current = previous_;
}

Engine* Engine::current() { return g_current; }

// ---- objects --------------------------------------------------------------------------

GameObject* Engine::create(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* go = objects_.back().get();
  if (layoutDepth_ > 0) {
    go->inLayout_ = true;
    layoutObjects_.push_back(go);
  }
  if (parent) {
    go->dying_ = parent->dying_;
    go->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&go->transform_);
    go->activeInHierarchy_ = parent->activeInHierarchy_;
  }
  return go;
}

void Engine::layout(const std::function<void()>& fn) {
  ++layoutDepth_;
  fn();
  // Only the outermost layout runs callbacks. A template copied inside a scene's layout therefore
  // waits for the whole scene.
  if (--layoutDepth_ == 0) finishLayout();
}

GameObject* Engine::instantiate(const GameObject& original, GameObject* parent) {
  GameObject* root = nullptr;
  layout([&] {
    CloneContext ctx;
    const std::vector<GameObject*> originals = subtree(const_cast<GameObject&>(original));
    for (GameObject* o : originals) {
      ctx.expect(o);
      for (auto& c : o->components_) ctx.expect(c.get());
    }
    // Objects first, so that Refs to objects can be redirected while components are copied.
    for (GameObject* o : originals) {
      // Parents precede children in originals, so the parent's copy is already mapped when a child
      // looks it up.
      GameObject* copyParent = o == &original
                                   ? parent
                                   : static_cast<GameObject*>(ctx.find(&o->transform_.parent()->gameObject()));
      GameObject* copy = create(o->name_, copyParent);
      copy->tag_ = o->tag_;
      // The template itself is usually inactive, so its flag is not copied; descendants keep
      // theirs.
      copy->activeSelf_ = o == &original ? true : o->activeSelf_;
      copy->transform_.localPosition_ = o->transform_.localPosition_;
      copy->transform_.localRotation_ = o->transform_.localRotation_;
      copy->transform_.localScale_ = o->transform_.localScale_;
      ctx.map(o, copy);
    }
    root = static_cast<GameObject*>(ctx.find(&original));
    // The copy keeps the template's world placement, whatever its new parent.
    root->transform_.setPosition(original.transform_.position());
    root->transform_.setRotation(original.transform_.rotation());
    for (GameObject* o : originals) {
      auto* copy = static_cast<GameObject*>(ctx.find(o));
      for (auto& c : o->components_) {
        // The cloner is set by addComponent; a component attached without one is left out of the
        // copy.
        if (!c->cloner_) continue;
        std::unique_ptr<Component> cc = c->cloner_(*c);
        ctx.map(c.get(), cc.get());
        // Inside a layout, attaching only registers the component. Its callbacks wait until
        // references are resolved and activity flags are final.
        copy->attach(std::move(cc));
      }
    }
    ctx.resolve();
    // Activity flags for the copied tree, now that it is complete.
    std::vector<std::pair<GameObject*, bool>> stack{{root, parent ? parent->activeInHierarchy_ : true}};
    while (!stack.empty()) {
      auto [go, above] = stack.back();
      stack.pop_back();
      // create() took only the parent's state into account. If a child's own flag is false, it and
      // its grandchildren become inactive here even though the root is active.
      go->activeInHierarchy_ = above && go->activeSelf_;
      for (Transform* t : go->transform_.children_) stack.emplace_back(&t->gameObject(), go->activeInHierarchy_);
    }
  });
  return root;
}

void Engine::destroy(GameObject* object) {
  if (!object || object->destroyQueued_) return;
  object->destroyQueued_ = true;
  destroyQueue_.push_back(object);
}

void Engine::destroy(Component* component) {
  if (!component) return;
  // Components carry no queued flag, so duplicates are found by searching the queue.
  if (std::find(destroyComponentQueue_.begin(), destroyComponentQueue_.end(), component) ==
      destroyComponentQueue_.end())
    destroyComponentQueue_.push_back(component);
}

void Engine::keepAcrossScenes(GameObject* object) {
  // The mark goes on the root because a scene load tests and destroys whole trees by their roots.
  if (object) object->transform_.root().gameObject().persistent_ = true;
}

GameObject* Engine::find(std::string_view name) const {
  for (auto& o : objects_)
    if (o && o->activeInHierarchy_ && o->name_ == name) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::findWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> Engine::roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o && !o->transform_.parent()) out.push_back(o.get());
  return out;
}

void Engine::broadcast(std::string_view operation, const OpArg& arg) {
  // By index over a snapshot: an operation may create or destroy objects.
  const std::vector<Component*> snapshot = components_;
  for (Component* c : snapshot)
    if (c && c->gameObject().activeInHierarchy() && c->hasOperation(operation)) c->callOperation(operation, arg);
}

std::size_t Engine::objectCount() const {
  return static_cast<std::size_t>(
      std::count_if(objects_.begin(), objects_.end(), [](auto& o) { return o != nullptr; }));
}

// ---- lifecycle ------------------------------------------------------------------------

void Engine::attached(Component& c) {
  components_.push_back(&c);
  if (c.frameCallbacks_ & kUpdates) updaters_.push_back(&c);
  if (c.frameCallbacks_ & kFixedUpdates) fixedUpdaters_.push_back(&c);
  if (c.frameCallbacks_ & kLateUpdates) lateUpdaters_.push_back(&c);
  if (!c.owner_->inLayout_) activate(c);
}

void Engine::activate(Component& c) {
  GameObject& go = *c.owner_;
  if (!go.activeInHierarchy_ || go.inLayout_ || go.dying_ || closing_) return;
  if (!c.created_) {
    c.created_ = true;
    c.onCreate();
  }
  if (c.enabled_ && !c.live_ && go.activeInHierarchy_) {
    c.live_ = true;
    c.onEnable();
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(&c);
    }
  }
}

void Engine::deactivate(Component& c) {
  if (c.live_) {
    c.live_ = false;
    c.onDisable();
  }
  // Stops routines even if the component was not live, as a disabled component on an active object
  // can start them. Delayed calls are left pending.
  scheduler_.stopAll(c);
}

// Expects activeInHierarchy_ to be up to date for the whole subtree; it only runs the callbacks
// that follow from it.
void Engine::refresh(GameObject& root) {
  if (root.inLayout_) return;
  for (GameObject* go : subtree(root)) {
    if (go->inLayout_) continue;
    // By index: a callback may add components to the object it runs on.
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      if (go->activeInHierarchy_)
        activate(c);
      else
        deactivate(c);
    }
  }
}

void Engine::finishLayout() {
  // The list is taken over first, so a callback that opens another layout collects its objects
  // separately.
  std::vector<GameObject*> made = std::move(layoutObjects_);
  layoutObjects_.clear();
  std::unordered_set<GameObject*> set(made.begin(), made.end());
  std::vector<GameObject*> tops;
  for (GameObject* go : made) {
    Transform* p = go->transform_.parent();
    // Keeps only objects whose parent was not made in this layout, so each subtree is refreshed
    // from its top. Making A, its child B, and C under an existing object gives A and C.
    if (!p || !set.count(&p->gameObject())) tops.push_back(go);
  }
  // All flags are cleared before the first callback, since refresh() and activate() skip objects
  // still marked.
  for (GameObject* go : made) go->inLayout_ = false;
  for (GameObject* go : tops) refresh(*go);
}

// ---- destruction ----------------------------------------------------------------------

void Engine::destroyNow(Component& c) {
  if (c.live_) {
    c.live_ = false;
    c.onDisable();
  }
  scheduler_.forget(c);
  if (c.created_) c.onDestroy();
  scheduler_.forget(c);  // onDestroy may have scheduled something
  std::replace(components_.begin(), components_.end(), &c, static_cast<Component*>(nullptr));
  for (auto* list : {&updaters_, &fixedUpdaters_, &lateUpdaters_})
    std::replace(list->begin(), list->end(), &c, static_cast<Component*>(nullptr));
  std::erase(startQueue_, &c);
  c.expire();
  needsCompact_ = true;
}

void Engine::destroyNow(GameObject& object) {
  // Rounds: the callbacks of one may hang more under the tree (a child made in onDestroy, an
  // object moved under it), which the next round takes down the same way.
  std::vector<GameObject*> tree;
  std::unordered_set<GameObject*> deadObjects;
  for (;;) {
    std::vector<GameObject*> round;
    for (GameObject* go : subtree(object))
      if (deadObjects.insert(go).second) round.push_back(go);
    if (round.empty()) break;
    for (GameObject* go : round) go->dying_ = true;
    // By index, here and below: a callback may add components to the object it runs on.
    for (GameObject* go : round)
      for (std::size_t i = 0; i < go->components_.size(); ++i)
        if (Component& c = *go->components_[i]; c.live_) {
          c.live_ = false;
          c.onDisable();
        }
    // Children first, so a parent's onDestroy still sees an intact object of its own.
    for (auto it = round.rbegin(); it != round.rend(); ++it) {
      GameObject* go = *it;
      for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component& c = *go->components_[i];
        scheduler_.forget(c);
        if (c.created_) c.onDestroy();
        scheduler_.forget(c);
        c.expire();
      }
    }
    tree.insert(tree.end(), round.begin(), round.end());
  }
  for (GameObject* go : tree) {
    go->freeing_ = true;
    for (auto& c : go->components_) {
      scheduler_.forget(*c);  // one added after its object's pass may have been given a call
      c->expire();
    }
  }
  for (auto* list : {&components_, &updaters_, &fixedUpdaters_, &lateUpdaters_})
    for (auto& p : *list)
      if (p && p->owner_->freeing_) p = nullptr;
  std::erase_if(startQueue_, [](Component* c) { return c->owner_->freeing_; });
  // Whatever of the tree now hangs under a living object (moved out by a callback) lets go of it.
  for (GameObject* go : tree)
    if (Transform* p = go->transform_.parent(); p && !p->gameObject().freeing_) go->transform_.detachFromParent();
  for (GameObject* go : tree) go->expire();
  for (auto& o : objects_)
    if (o && o->freeing_) o.reset();
  needsCompact_ = true;
}

void Engine::destroyRoots(const std::vector<GameObject*>& roots, bool persistentToo) {
  // One root's teardown may take another with it (moved under the dying tree) or hang it
  // under a tree that stays: each is looked at again just before its turn.
  std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
  for (const Ref<GameObject>& r : refs)
    if (GameObject* go = r.get(); go && !go->transform_.parent() && (persistentToo || !go->persistent_))
      destroyNow(*go);
}

void Engine::flushDestroyed() {
  // Queues may grow while we destroy (an onDestroy that destroys something else).
  while (!destroyComponentQueue_.empty() || !destroyQueue_.empty()) {
    std::vector<Component*> comps = std::move(destroyComponentQueue_);
    destroyComponentQueue_.clear();
    for (Component* c : comps) {
      // The component may have been destroyed since it was queued. Looking for its address among
      // the registered ones avoids touching freed memory.
      if (std::find(components_.begin(), components_.end(), c) == components_.end()) continue;
      GameObject* owner = c->owner_;
      destroyNow(*c);
      auto& list = owner->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
    }
    // Destroying one object can free another in the batch. If a parent and its child are both
    // queued, the child's Ref is empty once the parent is gone.
    std::vector<Ref<GameObject>> objs;
    for (GameObject* go : destroyQueue_) objs.emplace_back(go);
    destroyQueue_.clear();
    for (auto& r : objs)
      if (GameObject* go = r.get()) destroyNow(*go);
  }
  compact();
}

void Engine::compact() {
  if (!needsCompact_) return;
  for (auto* list : {&components_, &updaters_, &fixedUpdaters_, &lateUpdaters_}) std::erase(*list, nullptr);
  std::erase_if(objects_, [](auto& o) { return o == nullptr; });
  needsCompact_ = false;
}

// ---- the frame ------------------------------------------------------------------------

void Engine::loadPendingScene() {
  std::optional<std::string> next = scenes_.takePending();
  if (!next) return;
  destroyRoots(roots(), false);
  destroyQueue_.clear();
  destroyComponentQueue_.erase(
      std::remove_if(
          destroyComponentQueue_.begin(), destroyComponentQueue_.end(),
          [&](Component* c) { return std::find(components_.begin(), components_.end(), c) == components_.end(); }),
      destroyComponentQueue_.end());
  compact();
  scenes_.active_ = *next;
  const SceneManager::Entry* entry = scenes_.find(*next);
  for (auto& s : systems_) s->sceneLoading();
  layout([&] { entry->layout(*this); });
  for (auto& s : systems_) s->sceneLoaded();
}

void Engine::runStarts() {
  // What an onStart creates is started in this pass as well: otherwise its bodies would take
  // this frame's physics steps without their controllers, and how many steps a frame has
  // depends on the frame rate. A bounded number of rounds guards against a start that
  // keeps creating.
  constexpr int kRounds = 16;
  for (int round = 0; round < kRounds && !startQueue_.empty(); ++round) {
    // Anything queued by an onStart lands in the emptied queue and is handled next round; what
    // remains after 16 rounds waits for the next frame.
    std::vector<Component*> queue = std::move(startQueue_);
    startQueue_.clear();
    for (Component* c : queue) {
      if (!c) continue;
      c->startQueued_ = false;
      // A component disabled while waiting is skipped. With startQueued_ cleared, enabling it
      // again puts it back in the queue.
      if (c->live_ && !c->started_) {
        c->started_ = true;
        c->onStart();
      }
    }
  }
}

void Engine::fixedSteps() {
  auto& t = Time::state();
  accumulator_ += static_cast<double>(t.delta);
  constexpr double step = Time::fixedDeltaTime;
  int steps = 0;
  while (accumulator_ + 1e-9 >= step) {
    if (steps == maxSteps_) {  // drop the backlog rather than fall further behind
      accumulator_ = 0.0;
      break;
    }
    t.fixed = true;
    ++t.fixedSteps;
    const size_t n = fixedUpdaters_.size();
    for (size_t i = 0; i < n; ++i)
      if (Component* c = fixedUpdaters_[i]; c && c->live_ && c->started_) c->onFixedUpdate();
    for (auto& s : systems_) s->fixedStep(Time::fixedDeltaTime);
    t.fixed = false;
    accumulator_ -= step;
    ++steps;
  }
}

void Engine::frame(float dt) {
  auto& t = Time::state();
  t.frames++;
  t.unscaledDelta = dt;
  t.delta = dt * t.scale;
  t.time += t.delta;
  t.unscaledTime += dt;

  loadPendingScene();                          // 1
  runStarts();                                 // 2
  fixedSteps();                                // 3
  for (auto& s : systems_) s->processInput();  // 4
  const size_t n = updaters_.size();           // 5
  for (size_t i = 0; i < n; ++i)
    if (Component* c = updaters_[i]; c && c->live_ && c->started_) c->onUpdate();
  scheduler_.resumeDue();  // 6
  scheduler_.runDueCalls();
  const size_t m = lateUpdaters_.size();  // 7
  for (size_t i = 0; i < m; ++i)
    if (Component* c = lateUpdaters_[i]; c && c->live_ && c->started_) c->onLateUpdate();
  for (auto& s : systems_) s->animate(t.delta);
  for (auto& s : systems_) s->draw();  // 8
  scheduler_.resumeEndOfFrame();
  flushDestroyed();
}

void Engine::runFrames(int n, float dt) {
  for (int i = 0; i < n; ++i) frame(dt);
}

}  // namespace cc
