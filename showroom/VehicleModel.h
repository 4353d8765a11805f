#pragma once
// The look of a vehicle, built from its entry of vehicles.json the same way for the showroom's
// turntable and for the play scene, so both show the same bike or car.
//
//   <name>                 the model's root, standing on the ground at its origin, facing +Z;
//                          carries the VehiclePaint
//     Body, Cabin, ...     painted panels: every one draws with the vehicle's one paint material
//     Wheel, Seat, ...     tyres, trim, chrome, glass and lamps, in materials of their own
//     Door                 cars: the driver's door on the +X side, its pivot on the door's
//                          front edge; boarding swings it about its vertical axis
//
// The meshes are laid out in bike() and car() alone; build() only makes the root and its paint,
// so a new look replaces those two and keeps the parts named above.
//
// The paint material belongs to this one model, so painting it changes no other vehicle.
// The builder shares meshes and the unpainted materials between the models it builds.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "showroom/VehicleFile.h"

// Marks a vehicle model and holds what its paint is made of: the material of its painted
// panels and the two pictures of its custom finish.
class VehiclePaint : public cc::Component {
 public:
  std::shared_ptr<cc::Material> material;
  std::shared_ptr<cc::Texture> finishTexture;  // the custom finish's base texture
  std::shared_ptr<cc::Texture> finishMask;     // the custom finish's paint mask
  cc::Color factoryColour = cc::colors::white;
};

class VehicleModelBuilder {
 public:
  explicit VehicleModelBuilder(cc::Engine& engine);

  // The model of vehicle under parent, in its factory colour and the plain finish.
  VehiclePaint& build(const VehicleEntry& vehicle, cc::GameObject* parent, std::string name);

 private:
  cc::GameObject* part(const char* name, cc::GameObject* parent, const std::shared_ptr<cc::Mesh>& mesh,
                       const glm::vec3& at, const glm::vec3& scale, const std::shared_ptr<cc::Material>& material);
  void wheel(cc::GameObject* parent, const glm::vec3& at, float radius, float width);
  void bike(cc::GameObject* root, const VehicleShape& s, const std::shared_ptr<cc::Material>& paint);
  void car(cc::GameObject* root, const VehicleShape& s, const std::shared_ptr<cc::Material>& paint);
  std::shared_ptr<cc::Material> plain(const cc::Color& c, const char* shader = "Standard");
  void shadow(cc::GameObject* root, float width, float length);  // a soft dark blob on the ground

  cc::Engine& engine_;
  std::shared_ptr<cc::Mesh> cube_, cylinder_, sphere_, plane_;
  std::shared_ptr<cc::Material> shadow_;
  std::map<std::tuple<float, float, float, float, std::string>, std::shared_ptr<cc::Material>> materials_;
};
