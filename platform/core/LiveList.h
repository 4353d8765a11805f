#pragma once
// The components of one kind that are live (active and enabled), in creation order, for the
// code that visits them every frame (renderers, lights, cameras, canvases, obstacles) without
// searching the scene.
//
// A component holds its Place in the list: it joins in onEnable and leaves in onDisable, and it
// also leaves when it is freed, however that comes about, so the list never points at a
// component that is gone.
#include <algorithm>
#include <vector>

namespace cc {

template <class T>
class LiveList {
 public:
  class Place {
   public:
    Place() = default;
    Place(const Place&) {}  // a copy (a template copied into the scene) joins on its own
    Place& operator=(const Place&) = delete;
    ~Place() { leave(); }

    void join(LiveList& list, T* item) {
      if (list_) return;
      list_ = &list;
      item_ = item;
      list.add(item);
    }
    void leave() {
      if (!list_) return;
      list_->remove(item_);
      list_ = nullptr;
    }

   private:
    LiveList* list_ = nullptr;
    T* item_ = nullptr;
  };

  const std::vector<T*>& items() const { return items_; }

 private:
  void add(T* item) {
    auto at = std::lower_bound(items_.begin(), items_.end(), item,
                               [](const T* a, const T* b) { return a->instanceId() < b->instanceId(); });
    if (at == items_.end() || *at != item) items_.insert(at, item);
  }
  void remove(T* item) { std::erase(items_, item); }

  std::vector<T*> items_;  // sorted by instance id, which grows with creation
};

}  // namespace cc
