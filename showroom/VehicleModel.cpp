#include "showroom/VehicleModel.h"

#include <algorithm>

#include "platform/render/Icons.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "showroom/FinishArt.h"
#include "showroom/PaintFinish.h"

namespace {

const cc::Color kTyre = cc::hexColor(0x1c1c1c);
const cc::Color kChrome = cc::hexColor(0xbdc3c7);
const cc::Color kGlass = cc::hexColor(0x9fc9e6);
const cc::Color kHeadlamp = cc::hexColor(0xfff6c8);
const cc::Color kTailLamp = cc::hexColor(0xe3342f);
const cc::Color kRim = cc::hexColor(0x8a9097);

// Darkest in the middle, fading to nothing at the edge.
std::shared_ptr<cc::Texture> blob() {
  auto t = cc::Texture::create("Vehicle shadow", 64, 64, cc::colors::clear);
  t->mipmaps = false;
  t->wrap = cc::Texture::Wrap::Clamp;
  cc::icons::blob(*t, {32, 32}, 64, cc::Color(0, 0, 0, 0.5f));
  t->markChanged();
  return t;
}

}  // namespace

VehicleModelBuilder::VehicleModelBuilder(cc::Engine& engine)
    : engine_(engine),
      cube_(std::make_shared<cc::Mesh>(cc::primitive::box())),
      cylinder_(std::make_shared<cc::Mesh>(cc::primitive::cylinder(0.5f, 1.0f, 18))),
      sphere_(std::make_shared<cc::Mesh>(cc::primitive::sphere(0.5f, 16, 10))),
      plane_(std::make_shared<cc::Mesh>(cc::primitive::plane(1.0f, 1.0f, 1))) {
  shadow_ = cc::Material::create("Unlit/Transparent", "Vehicle shadow");
  shadow_->setMainTexture(blob());
}

void VehicleModelBuilder::shadow(cc::GameObject* root, float width, float length) {
  part("Shadow", root, plane_, {0.0f, 0.02f, 0.0f}, {width, 1.0f, length}, shadow_);
}

std::shared_ptr<cc::Material> VehicleModelBuilder::plain(const cc::Color& c, const char* shader) {
  auto key = std::make_tuple(c.r, c.g, c.b, c.a, std::string(shader));
  auto& m = materials_[key];
  if (!m) {
    m = cc::Material::create(shader, "Vehicle trim");
    m->setColor(c);
  }
  return m;
}

cc::GameObject* VehicleModelBuilder::part(const char* name, cc::GameObject* parent,
                                          const std::shared_ptr<cc::Mesh>& mesh, const glm::vec3& at,
                                          const glm::vec3& scale, const std::shared_ptr<cc::Material>& material) {
  cc::GameObject* go = engine_.create(name, parent);
  go->transform().setLocalPosition(at);
  go->transform().setLocalScale(scale);
  go->addComponent<cc::MeshRenderer>(mesh, material);
  return go;
}

void VehicleModelBuilder::wheel(cc::GameObject* parent, const glm::vec3& at, float radius, float width) {
  // The cylinder stands along Y; a quarter turn about Z lays its axle across the vehicle.
  const glm::quat axle = cc::eulerToQuat({0.0f, 0.0f, 90.0f});
  cc::GameObject* tyre = part("Wheel", parent, cylinder_, at, {radius * 2.0f, width, radius * 2.0f},
                              plain(kTyre, "Diffuse"));
  tyre->transform().setLocalRotation(axle);
  // A rim inside the tyre's wall and a chrome hub at its centre, on both faces.
  part("Rim", tyre, cylinder_, {0.0f, 0.0f, 0.0f}, {0.68f, 1.04f, 0.68f}, plain(kRim));
  part("Hub", tyre, cylinder_, {0.0f, 0.0f, 0.0f}, {0.28f, 1.1f, 0.28f}, plain(kChrome));
}

void VehicleModelBuilder::bike(cc::GameObject* root, const VehicleShape& s,
                               const std::shared_ptr<cc::Material>& paint) {
  const float w = s.size.x, h = s.size.y, l = s.size.z, r = s.wheelRadius;
  const float axle = l * 0.5f - r;
  wheel(root, {0.0f, r, axle}, r, 0.12f);
  wheel(root, {0.0f, r, -axle}, r, 0.12f);
  part("Frame", root, cube_, {0.0f, r + 0.12f, 0.0f}, {0.26f, 0.3f, l - 1.4f * r}, paint);
  part("Side panels", root, cube_, {0.0f, r + 0.34f, -l * 0.15f}, {w * 0.55f, 0.3f, l * 0.36f}, paint);
  // A rounded tank between the seat and the bars, and a rounded tail under the seat.
  part("Tank", root, sphere_, {0.0f, r + 0.5f, l * 0.1f}, {w * 0.5f, 0.32f, l * 0.3f}, paint);
  part("Tail", root, sphere_, {0.0f, r + 0.38f, -l * 0.28f}, {w * 0.5f, 0.26f, l * 0.28f}, paint);
  part("Front mudguard", root, cube_, {0.0f, 2.0f * r + 0.04f, axle}, {0.16f, 0.05f, r * 1.4f}, paint);
  if (s.fairing) part("Fairing", root, cube_, {0.0f, r + 0.45f, axle - 0.12f}, {w * 0.6f, 0.45f, 0.22f}, paint);
  part("Seat", root, cube_, {0.0f, r + 0.54f, -l * 0.12f}, {0.3f, 0.1f, l * 0.3f}, plain(s.trim));
  part("Rack", root, cube_, {0.0f, r + 0.44f, -axle}, {0.42f, 0.05f, 0.45f}, plain(s.trim));
  const float barY = h - 0.08f;
  part("Fork", root, cube_, {0.0f, (r + barY) * 0.5f, axle}, {0.07f, barY - r, 0.07f}, plain(kChrome));
  part("Handlebar", root, cube_, {0.0f, barY, axle - 0.05f}, {w, 0.05f, 0.05f}, plain(kChrome));
  part("Headlamp", root, cube_, {0.0f, barY - 0.2f, axle + 0.06f}, {0.14f, 0.1f, 0.05f}, plain(kHeadlamp, "Unlit"));
  part("Tail lamp", root, cube_, {0.0f, r + 0.42f, -axle - 0.24f}, {0.12f, 0.06f, 0.04f}, plain(kTailLamp, "Unlit"));
}

void VehicleModelBuilder::car(cc::GameObject* root, const VehicleShape& s, const std::shared_ptr<cc::Material>& paint) {
  const float w = s.size.x, h = s.size.y, l = s.size.z, r = s.wheelRadius;
  const float bottom = r * 0.55f, top = h - s.cabinHeight;
  const float cabinY = top + s.cabinHeight * 0.5f, z = s.cabinOffset, half = s.cabinLength * 0.5f;
  // The body's box ends in half-round nose and tail (cylinders across the car), so from the
  // side it reads as a rounded shape rather than a crate.
  const float round = std::min((top - bottom) * 0.5f, l * 0.2f);
  part("Body", root, cube_, {0.0f, (bottom + top) * 0.5f, 0.0f}, {w, top - bottom, l - 2.0f * round}, paint);
  for (float end : {-1.0f, 1.0f}) {
    cc::GameObject* cap = part(end > 0 ? "Nose" : "Tail", root, cylinder_,
                               {0.0f, top - round, end * (l * 0.5f - round)}, {round * 2.0f, w, round * 2.0f}, paint);
    cap->transform().setLocalRotation(cc::eulerToQuat({0.0f, 0.0f, 90.0f}));
    if (top - 2.0f * round > bottom + 1e-3f)
      part(end > 0 ? "Front skirt" : "Rear skirt", root, cube_,
           {0.0f, (bottom + top - round) * 0.5f, end * (l * 0.5f - round * 0.5f)}, {w, top - round - bottom, round},
           paint);
  }
  part("Cabin", root, cube_, {0.0f, cabinY, z}, {w * 0.9f, s.cabinHeight, s.cabinLength}, paint);
  const auto glass = plain(kGlass);
  part("Windscreen", root, cube_, {0.0f, cabinY, z + half + 0.01f}, {w * 0.8f, s.cabinHeight * 0.72f, 0.04f}, glass);
  part("Rear window", root, cube_, {0.0f, cabinY, z - half - 0.01f}, {w * 0.8f, s.cabinHeight * 0.6f, 0.04f}, glass);
  for (float side : {-1.0f, 1.0f})
    part("Side window", root, cube_, {side * (w * 0.45f + 0.01f), cabinY + s.cabinHeight * 0.05f, z},
         {0.04f, s.cabinHeight * 0.6f, s.cabinLength * 0.8f}, glass);
  const auto trim = plain(s.trim);
  for (float end : {-1.0f, 1.0f})
    part("Bumper", root, cube_, {0.0f, bottom + 0.08f, end * (l * 0.5f + 0.03f)}, {w * 1.02f, 0.16f, 0.12f}, trim);
  for (float side : {-1.0f, 1.0f}) {
    part("Headlamp", root, cube_, {side * w * 0.32f, top - 0.15f, l * 0.5f + 0.01f}, {0.3f, 0.12f, 0.04f},
         plain(kHeadlamp, "Unlit"));
    part("Tail lamp", root, cube_, {side * w * 0.36f, top - 0.15f, -l * 0.5f - 0.01f}, {0.24f, 0.1f, 0.04f},
         plain(kTailLamp, "Unlit"));
  }
  // The driver's door on the get-in side (+X), hinged at its front edge so boarding can swing it.
  const float doorLength = std::clamp(s.cabinLength * 0.55f, 0.8f, 1.3f);
  cc::GameObject* door = engine_.create("Door", root);
  door->transform().setLocalPosition({w * 0.5f + 0.02f, 0.0f, z + half * 0.6f});
  part("Door panel", door, cube_, {0.0f, (bottom + top) * 0.5f, -doorLength * 0.5f},
       {0.04f, (top - bottom) * 0.85f, doorLength}, paint);
  const float axle = std::max(l * 0.5f - r - 0.35f, r);
  for (float x : {-1.0f, 1.0f})
    for (float zz : {-axle, axle}) wheel(root, {x * (w * 0.5f - 0.1f), r, zz}, r, 0.24f);
}

VehiclePaint& VehicleModelBuilder::build(const VehicleEntry& vehicle, cc::GameObject* parent, std::string name) {
  cc::GameObject* root = engine_.create(std::move(name), parent);
  auto* paint = root->addComponent<VehiclePaint>();
  paint->material = cc::Material::create(kPlainShader, vehicle.name + " paint");
  paint->material->setColor(vehicle.colour);
  paint->factoryColour = vehicle.colour;
  FinishTextures art = paintFinish(vehicle.finish, vehicle.name);
  paint->finishTexture = art.base;
  paint->finishMask = art.mask;
  const glm::vec3 size = vehicle.model.size;
  if (vehicle.kind == VehicleEntry::Kind::Bike) {
    bike(root, vehicle.model, paint->material);
    shadow(root, std::max(size.x, 0.6f) * 1.6f, size.z * 1.2f);
  } else {
    car(root, vehicle.model, paint->material);
    shadow(root, size.x * 1.35f, size.z * 1.15f);
  }
  return *paint;
}
