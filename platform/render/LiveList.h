#pragma once
// The components of one kind that are active and enabled, in creation order, for the systems
// that visit them every frame (renderers, lights, cameras, canvases) without searching the
// scene. A component adds itself in onEnable and removes itself in onDisable.
#include <algorithm>
#include <vector>

namespace cc {

template <class T>
class LiveList {
 public:
  void add(T* item) {
    auto at = std::lower_bound(items_.begin(), items_.end(), item,
                               [](const T* a, const T* b) { return a->instanceId() < b->instanceId(); });
    if (at == items_.end() || *at != item) items_.insert(at, item);
  }
  void remove(T* item) { std::erase(items_, item); }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;  // sorted by instance id, which grows with creation
};

}  // namespace cc
