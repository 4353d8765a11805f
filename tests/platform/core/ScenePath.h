#pragma once
// Finds a scene's object by its path from a root object ("Canvas/Panel/Button"), hidden ones
// included, as the scene tests name what they tap and look at.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace cc::test {

// The object at path below the first root with the path's first name; nullptr if none.
inline GameObject* objectAt(const Engine& engine, const std::string& path) {
  for (GameObject* root : engine.roots()) {
    if (root->name() == path) return root;
    const auto slash = path.find('/');
    if (slash != std::string::npos && root->name() == path.substr(0, slash))
      if (Transform* t = root->transform().find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

}  // namespace cc::test
