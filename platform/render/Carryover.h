#pragma once
// What one scene makes for a scene it may open next, so that scene does not make it again in
// the frame it opens: the menu paints the outfit pictures the character shop dresses its riders
// in, and the window puts their textures on the GPU while the menu is on screen.
//
// A thing kept here lives through the next scene change and is let go once the layout after
// it has run, unless that layout took it (find) or kept it again. A scene that asks for
// nothing (level select on the way into play) therefore leaves nothing behind, and the play
// scene holds no more than it makes itself.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace cc {

class Material;
class Mesh;
class Texture;

class Carryover : public EngineSystem {
 public:
  // What a kept thing draws with, for uploading ahead. `lamps`: the lamps besides the sun that
  // will light `materials` where they are drawn, so the shader variants they need are ready.
  struct Assets {
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::shared_ptr<Texture>> textures;
    std::vector<std::shared_ptr<Material>> materials;
    int lamps = 0;
  };

  // Keeps `thing` under `key` (replacing what was there) through the next scene change.
  template <class T>
  void keep(const std::string& key, std::shared_ptr<T> thing) {
    // An overload, not a default argument: clang (and so the web build) rejects `Assets{}` as a
    // default while this class is still being defined.
    keep(key, std::move(thing), Assets{});
  }
  template <class T>
  void keep(const std::string& key, std::shared_ptr<T> thing, Assets assets) {
    entries_.insert_or_assign(key, Entry{std::const_pointer_cast<void>(std::shared_ptr<const void>(std::move(thing))),
                                         typeid(T), std::move(assets), scene_});
  }
  // The thing kept under `key` if it is a T, else null. Taking it keeps it one scene more.
  template <class T>
  std::shared_ptr<T> find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.type != typeid(T)) return nullptr;
    it->second.scene = scene_;
    return std::static_pointer_cast<T>(it->second.thing);
  }
  bool has(const std::string& key) const { return entries_.count(key) != 0; }

  // Every kept thing's assets, in key order.
  std::vector<const Assets*> assets() const;

  void sceneLoading() override { ++scene_; }
  void sceneLoaded() override;  // lets go of what the scene before kept and this one did not

 private:
  struct Entry {
    std::shared_ptr<void> thing;
    std::type_index type;
    Assets assets;
    std::uint64_t scene;  // the scene on screen or being laid out when it was last kept or taken
  };
  std::map<std::string, Entry> entries_;
  std::uint64_t scene_ = 0;
};

}  // namespace cc
