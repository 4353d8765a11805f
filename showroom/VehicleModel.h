#pragma once
// The look of a vehicle, built from its entry of vehicles.json the same way for the showroom's
// turntable and for the play scene, so both show the same bike or car.
//
//   <name>                 the model's root, standing on the ground at its origin, facing +Z;
//                          carries the VehiclePaint
//     Body                 the painted panels merged into one mesh, drawn with the vehicle's
//                          one paint material; bikes: "Front" too, the painted steering end
//     Tyres, Glass, ...    one merged mesh per other material: tyres, rims, chrome, trim,
//                          glass, head lamps and tail lamps
//     Door                 cars: the driver's door on the +X side, its pivot on the door's
//                          front edge; boarding swings it about its vertical axis; its
//                          "Door panel" wears the paint
//     Shadow               the soft blob on the ground
//
// Nothing but the door moves, so a model is a handful of draw calls however many pieces it is
// made of. The meshes are laid out in bike() and car() alone, by the model's style (scooter or
// motorbike; hatchback, van or pickup); build() only makes the root and its paint.
//
// The paint material belongs to this one model, so painting it changes no other vehicle.
// The builder shares meshes and the unpainted materials between the models it builds.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshMerge.h"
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
  // The pieces of a model that share one material, and their merged mesh.
  struct Group {
    std::string name;
    std::shared_ptr<cc::Material> material;  // none: the model's paint
    std::vector<cc::MeshPart> parts;
    std::shared_ptr<cc::Mesh> mesh;
  };
  struct Assembly;  // a model's groups before they are merged

  cc::GameObject* part(const char* name, cc::GameObject* parent, const std::shared_ptr<cc::Mesh>& mesh,
                       const glm::vec3& at, const glm::vec3& scale, const std::shared_ptr<cc::Material>& material);
  void wheel(Assembly& a, const glm::vec3& at, float radius, float width);
  void bike(Assembly& a, const VehicleShape& s);
  void car(Assembly& a, const VehicleShape& s);
  void door(cc::GameObject* root, const VehicleShape& s, const std::shared_ptr<cc::Material>& paint);
  std::shared_ptr<cc::Material> plain(const cc::Color& c, const char* shader = "Standard");
  // A box of that size with rounded edges, made once per size.
  const cc::Mesh* rounded(const glm::vec3& size, float radius);
  void shadow(cc::GameObject* root, float width, float length);  // a soft dark blob on the ground

  cc::Engine& engine_;
  std::shared_ptr<cc::Mesh> cube_, cylinder_, sphere_, plane_;
  std::shared_ptr<cc::Material> shadow_;
  std::map<std::tuple<float, float, float, float, std::string>, std::shared_ptr<cc::Material>> materials_;
  std::map<std::tuple<float, float, float, float>, std::unique_ptr<cc::Mesh>> rounded_;
  // Per vehicle name, its merged meshes, so a second model of one vehicle shares them.
  std::map<std::string, std::vector<Group>> merged_;
  std::map<std::tuple<float, float, float, float>, std::shared_ptr<cc::Mesh>> doorMeshes_;
};
