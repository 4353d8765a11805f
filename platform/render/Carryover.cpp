#include "platform/render/Carryover.h"

namespace cc {

std::vector<const Carryover::Assets*> Carryover::assets() const {
  std::vector<const Assets*> out;
  out.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) out.push_back(&entry.assets);
  return out;
}

// Runs after each layout: what was kept or taken during it carries this scene's number and
// stays; what only the scene before kept goes now.
void Carryover::sceneLoaded() {
  std::erase_if(entries_, [this](const auto& e) { return e.second.scene < scene_; });
}

}  // namespace cc
