/*
 * Holds the material slots of a drawn mesh and makes private copies on demand. A flag in owned_
 * runs parallel to each slot and tells whether its material is this renderer's own instance, so
 * both vectors must change size together. The shared setters clear the flags, and material() sets
 * them.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Transform.h"

namespace cc {
namespace {
LiveList<MeshRenderer>& live() {
  static LiveList<MeshRenderer> list;
  return list;
}
}  // namespace

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> material) : mesh(std::move(m)) {
  if (material) setSharedMaterial(std::move(material));
}

// place_ is left out, so the copy starts with a fresh one instead of the original's place in the
// list.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other),
      mesh(other.mesh),
      castShadows(other.castShadows),
      slots_(other.slots_),
      owned_(other.slots_.size(), false) {}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
  static const std::shared_ptr<Material> none;
  return slots_.empty() ? none : slots_.front();
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
  if (slots_.empty()) {
    slots_.push_back(nullptr);
    owned_.push_back(false);
  }
  slots_[0] = std::move(m);
  // Without this reset, material() would hand out the shared material itself, and edits would show
  // on its other users.
  owned_[0] = false;
}

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> ms) {
  slots_ = std::move(ms);
  owned_.assign(slots_.size(), false);
}

std::shared_ptr<Material> MeshRenderer::material(std::size_t slot) {
  // material(2) on a renderer without slots makes three: 0 and 1 stay null and unowned, and 2 gets
  // a default instance.
  if (slot >= slots_.size()) {
    slots_.resize(slot + 1);
    owned_.resize(slot + 1, false);
  }
  if (!owned_[slot]) {
    std::shared_ptr<Material> instance = slots_[slot] ? std::make_shared<Material>(*slots_[slot])
                                                      : Material::create("Standard", "Default-Material");
    instance->setName(instance->name() + " (Instance)");
    slots_[slot] = std::move(instance);
    owned_[slot] = true;
  }
  return slots_[slot];
}

std::vector<std::shared_ptr<Material>> MeshRenderer::materials() {
  std::vector<std::shared_ptr<Material>> out;
  for (std::size_t i = 0; i < slots_.size(); ++i) out.push_back(material(i));
  return out;
}

Bounds MeshRenderer::worldBounds() const {
  // Without a mesh the result is a default box that ignores the object's position.
  if (!mesh) return Bounds{};
  return mesh->bounds().transformed(transform().localToWorld());
}

const std::vector<MeshRenderer*>& MeshRenderer::all() { return live().items(); }
void MeshRenderer::onEnable() { place_.join(live(), this); }
void MeshRenderer::onDisable() { place_.leave(); }

}  // namespace cc
