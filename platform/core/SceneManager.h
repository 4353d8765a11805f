#pragma once
// Scenes by name and build position. A scene is a layout function that builds its objects;
// loading one is deferred to the start of the next frame, and the last request of a frame wins.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cc {

class Engine;

using SceneLayout = std::function<void(Engine&)>;

// A background load whose switch can be held back (allowSceneActivation false).
struct SceneLoadOperation {
  std::string sceneName;
  bool allowSceneActivation = true;
  bool isDone = false;
  float progress = 0.0f;  // 0.9 while the switch is held, 1 once the scene is in
};

class SceneManager {
 public:
  // Registers a scene; build positions are the order of registration unless given.
  void add(std::string name, SceneLayout layout, int buildIndex = -1);
  bool has(std::string_view name) const { return indexOf(name) >= 0; }
  int indexOf(std::string_view name) const;  // -1 when unknown
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  const std::string& nameAt(int buildIndex) const;

  void load(std::string_view name);  // unknown names are logged and ignored
  void load(int buildIndex);         // out-of-range positions are logged and ignored
  void reload();                     // the active scene again
  std::shared_ptr<SceneLoadOperation> loadAsync(std::string_view name);

  const std::string& activeName() const { return active_; }
  int activeIndex() const { return indexOf(active_); }
  bool hasPending() const;

 private:
  friend class Engine;
  struct Entry {
    std::string name;
    SceneLayout layout;
    int buildIndex;
  };
  const Entry* find(std::string_view name) const;
  std::optional<std::string> takePending();  // the scene to switch to this frame, if any

  std::vector<Entry> scenes_;
  std::string active_;
  std::optional<std::string> pending_;
  std::vector<std::shared_ptr<SceneLoadOperation>> async_;
};

}  // namespace cc
