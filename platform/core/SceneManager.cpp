/*
 * Loading only records a request: load and reload set pending_, loadAsync queues an operation, and
 * takePending later turns these into at most one scene name. Scenes stay sorted by build position
 * and are found by linear search. The active name is only read here.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace cc {

void SceneManager::add(std::string name, SceneLayout layout, int buildIndex) {
  // The third scene added without a position gets 2.
  if (buildIndex < 0) buildIndex = static_cast<int>(scenes_.size());
  scenes_.push_back(Entry{std::move(name), std::move(layout), buildIndex});
  std::sort(scenes_.begin(), scenes_.end(), [](auto& a, auto& b) { return a.buildIndex < b.buildIndex; });
}

// The pointer leads into scenes_, so it must not be kept across an add().
const SceneManager::Entry* SceneManager::find(std::string_view name) const {
  for (auto& e : scenes_)
    if (e.name == name) return &e;
  return nullptr;
}

int SceneManager::indexOf(std::string_view name) const {
  const Entry* e = find(name);
  return e ? e->buildIndex : -1;
}

const std::string& SceneManager::nameAt(int buildIndex) const {
  // Gives unknown positions something to refer to; load(int) takes the empty name as not found.
  static const std::string none;
  for (auto& e : scenes_)
    if (e.buildIndex == buildIndex) return e.name;
  return none;
}

void SceneManager::load(std::string_view name) {
  if (!find(name)) {
    Log::line("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build");
    return;
  }
  pending_ = std::string(name);
}

void SceneManager::load(int buildIndex) {
  const std::string& name = nameAt(buildIndex);
  if (name.empty()) {
    Log::line("Scene with build position " + std::to_string(buildIndex) +
              " couldn't be loaded because it is not in the build");
    return;
  }
  pending_ = name;
}

void SceneManager::reload() {
  // Does nothing while no scene is active.
  if (!active_.empty()) pending_ = active_;
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadAsync(std::string_view name) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->sceneName = std::string(name);
  if (!find(name)) {
    Log::line("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build");
    // The caller still gets an operation, already done but with progress 0, and it is not queued.
    op->isDone = true;
    return op;
  }
  async_.push_back(op);
  return op;
}

// Background loads that are held back do not count as pending.
bool SceneManager::hasPending() const {
  return pending_.has_value() ||
         std::any_of(async_.begin(), async_.end(), [](auto& a) { return a->allowSceneActivation; });
}

std::optional<std::string> SceneManager::takePending() {
  // A background load "finishes loading" at once; it switches only when allowed to.
  for (auto& a : async_) a->progress = std::max(a->progress, 0.9f);
  for (auto it = async_.begin(); it != async_.end(); ++it) {
    // A direct load() goes ahead of background ones; among those, the first queued that is allowed
    // to switch wins.
    if ((*it)->allowSceneActivation && !pending_) {
      pending_ = (*it)->sceneName;
      (*it)->progress = 1.0f;
      (*it)->isDone = true;
      async_.erase(it);
      // The erase invalidates the iterator, so the loop must end here.
      break;
    }
  }
  auto p = std::move(pending_);
  // A moved-from optional still holds a value; without the reset, the next call would report a
  // scene again.
  pending_.reset();
  if (p) {
    // Loading a scene abandons the background loads that were held for the old one.
    async_.clear();
  }
  return p;
}

}  // namespace cc
