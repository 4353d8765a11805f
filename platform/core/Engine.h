#pragma once
// The engine: owns the scene objects and runs the frame.
//
// One frame, always in this order (frame()):
//   1. A pending scene load takes effect: the old scene's objects are deactivated and
//      destroyed (persistent ones stay), then the new scene's layout runs.
//   2. Components enabled since the last frame get onStart, once, before their first update;
//      components that an onStart creates are started in the same step, before any physics.
//   3. Fixed steps: scaled frame time accumulates; for each whole 0.02 s, the components'
//      onFixedUpdate, then each system's fixedStep (the physics world steps and dispatches its
//      contacts). Time scale 0 means no steps.
//   4. Input and UI events (systems' processInput).
//   5. onUpdate of every active, enabled component, in creation order.
//   6. Routines that are due resume, then delayed calls that are due run.
//   7. onLateUpdate, then the systems animate (animator states, events, the IK pass).
//   8. Systems draw, end-of-frame waits resume, deferred destruction is carried out.
//
// An object whose destruction has begun stays dead: what its own callbacks do to the dying
// tree (show a part, switch a component on, add one, make or move a child under it) brings
// nothing back to life, and what joined the tree meanwhile goes with it. So every component
// that was enabled gets onDisable before it is freed, which every list of live components
// (the renderer's, the physics world's, the sound's) relies on.
//
// Objects made inside a layout (a scene's layout, Engine::layout, or a template copy) run
// their creation and activation callbacks only when the layout is done, so the layout can set
// every field first, as a scene file would.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"

namespace cc {

class Engine {
 public:
  Engine();  // also resets game time; one engine runs at a time
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* current();  // the engine that runs now, for static services such as Time

  // Objects.
  GameObject* create(std::string name, GameObject* parent = nullptr);
  // Copies a template tree (usually an inactive prototype); the copy is active and keeps the
  // template's world placement. Refs inside the tree are redirected to the copy.
  GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
  void destroy(GameObject* object);           // at the end of this frame, with its children
  void destroy(Component* component);         // at the end of this frame
  void keepAcrossScenes(GameObject* object);  // its root survives scene loads
  // Runs fn as a layout: callbacks of the objects it makes wait until fn returns.
  void layout(const std::function<void()>& fn);

  GameObject* find(std::string_view name) const;                     // first active object of that name
  std::vector<GameObject*> findWithTag(std::string_view tag) const;  // active objects
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
  std::vector<GameObject*> roots() const;  // in creation order
  // Calls the named operation on every component of every active object that has it (the
  // window uses it to tell the game it went to the background: "OnApplicationPause").
  void broadcast(std::string_view operation, const OpArg& arg = {});
  std::size_t objectCount() const;

  // Systems.
  template <class T>
  T* system() const;
  template <class T, class... Args>
  T* addSystem(Args&&... args);

  SceneManager& scenes() { return scenes_; }
  Scheduler& scheduler() { return scheduler_; }

  // The frame.
  void frame(float dt);                               // one frame of dt real seconds
  void runFrames(int n, float dt = 1.0f / 60.0f);     // the headless loop
  void setMaxStepsPerFrame(int n) { maxSteps_ = n; }  // guards a long hitch from a step storm

 private:
  friend class GameObject;
  friend class Component;

  void attached(Component& c);
  void refresh(GameObject& root);  // brings callbacks of a subtree in line with its flags
  void activate(Component& c);
  void deactivate(Component& c);
  void finishLayout();
  void loadPendingScene();
  void runStarts();
  void fixedSteps();
  void flushDestroyed();
  void destroyNow(GameObject& object);
  void destroyNow(Component& c);
  void destroyRoots(const std::vector<GameObject*>& roots, bool persistentToo);
  void compact();

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null once destroyed
  std::vector<Component*> components_;                // creation order; null once destroyed
  // The components that have each frame callback, in creation order; null once destroyed.
  std::vector<Component*> updaters_;
  std::vector<Component*> fixedUpdaters_;
  std::vector<Component*> lateUpdaters_;
  std::vector<Component*> startQueue_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> destroyComponentQueue_;
  std::vector<GameObject*> layoutObjects_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  int layoutDepth_ = 0;
  int maxSteps_ = 10;
  double accumulator_ = 0.0;
  bool needsCompact_ = false;
  bool closing_ = false;  // the engine is going: nothing comes to life any more
  SceneManager scenes_;
  Scheduler scheduler_;
  Engine* previous_;
};

template <class T>
T* Engine::findObjectOfType(bool includeInactive) const {
  for (Component* c : components_)
    if (c && (includeInactive || c->gameObject().activeInHierarchy()))
      if (auto* t = detail::componentAs<T>(c)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Engine::findObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : components_)
    if (c && (includeInactive || c->gameObject().activeInHierarchy()))
      if (auto* t = detail::componentAs<T>(c)) out.push_back(t);
  return out;
}

template <class T>
T* Engine::system() const {
  for (auto& s : systems_)
    if (auto* t = dynamic_cast<T*>(s.get())) return t;
  return nullptr;
}

template <class T, class... Args>
T* Engine::addSystem(Args&&... args) {
  auto s = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = s.get();
  systems_.push_back(std::move(s));
  return raw;
}

}  // namespace cc
