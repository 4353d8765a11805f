#pragma once
// Draws a mesh with one material per slot.
//
// Slots hold shared materials: several renderers may draw with the same Material object, and a
// change to it shows on all of them (a vehicle's body parts share one paint). material() is
// how one renderer gets its own: the first call copies the shared material of the slot into an
// instance that only this renderer uses, and later calls return that same instance. A copy of
// the renderer (a template copied into the scene) draws with the same materials but owns none
// of them, so its own material() makes a fresh instance and never changes the original's.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LiveList.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace cc {

class MeshRenderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  bool castShadows = true;

  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> material = nullptr);
  MeshRenderer(const MeshRenderer& other);

  const std::shared_ptr<Material>& sharedMaterial() const;  // slot 0, or null
  void setSharedMaterial(std::shared_ptr<Material> m);      // slot 0; drops its own instance
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return slots_; }
  void setSharedMaterials(std::vector<std::shared_ptr<Material>> ms);
  // This renderer's own instance of a slot, made on first use (a default Standard material if
  // the slot is empty). An index past the slots extends them.
  std::shared_ptr<Material> material(std::size_t slot = 0);
  std::vector<std::shared_ptr<Material>> materials();  // own instances of every slot
  bool ownsMaterial(std::size_t slot) const { return slot < owned_.size() && owned_[slot]; }

  Bounds worldBounds() const;  // the mesh's bounds through the object's transform

  static const std::vector<MeshRenderer*>& all();  // active and enabled, creation order

  void onEnable() override;
  void onDisable() override;

 private:
  std::vector<std::shared_ptr<Material>> slots_;
  std::vector<bool> owned_;
  LiveList<MeshRenderer>::Place place_;
};

}  // namespace cc
