/*
 * Turns a vehicle's entry into scene objects: a root with its own paint material, a few merged
 * meshes, a separate door for cars and a ground shadow. The first build of a vehicle name lays its
 * pieces out in an Assembly, grouped by name, then bakes each group into one mesh and keeps the
 * result under that name; later builds skip straight to making the objects. Groups without a
 * material stand for paint, which is filled in per model at the very end, so meshes can be shared
 * while colours stay separate. Pieces are placed in metres in the vehicle's frame, with the ground
 * at y = 0 and the middle of its length at z = 0.
 */
#include "showroom/VehicleModel.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Icons.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "showroom/FinishArt.h"
#include "showroom/PaintFinish.h"

namespace {

const cc::Color kTyre = cc::hexColor(0x1c1c1c);
const cc::Color kChrome = cc::hexColor(0xbdc3c7);
const cc::Color kGlass = cc::hexColor(0x5f86a6);
const cc::Color kHeadlamp = cc::hexColor(0xfff6c8);
const cc::Color kTailLamp = cc::hexColor(0xe3342f);
const cc::Color kRim = cc::hexColor(0x8a9097);

// Darkest in the middle, fading to nothing at the edge.
std::shared_ptr<cc::Texture> blob() {
  auto t = cc::Texture::create("Vehicle shadow", 64, 64, cc::colors::clear);
  t->mipmaps = false;
  // Clamping keeps samples at the border from picking up the opposite edge of the picture.
  t->wrap = cc::Texture::Wrap::Clamp;
  cc::icons::blob(*t, {32, 32}, 64, cc::Color(0, 0, 0, 0.5f));
  t->markChanged();
  return t;
}

}  // namespace

// The cylinder and the sphere are one unit across, so a piece's scale is also its size in metres:
// a cylinder scaled {0.6, 0.12, 0.6} is a disc 60 cm across and 12 cm thick.
VehicleModelBuilder::VehicleModelBuilder(cc::Engine& engine)
    : engine_(engine),
      cube_(std::make_shared<cc::Mesh>(cc::primitive::box())),
      cylinder_(std::make_shared<cc::Mesh>(cc::primitive::cylinder(0.5f, 1.0f, 18))),
      sphere_(std::make_shared<cc::Mesh>(cc::primitive::sphere(0.5f, 16, 10))),
      plane_(std::make_shared<cc::Mesh>(cc::primitive::plane(1.0f, 1.0f, 1))) {
  shadow_ = cc::Material::create("Unlit/Transparent", "Vehicle shadow");
  shadow_->setMainTexture(blob());
}

// The plane is one unit square, so the scale is the blob's footprint. It lies 2 cm above the
// ground, because at the same height the two surfaces would flicker through each other.
void VehicleModelBuilder::shadow(cc::GameObject* root, float width, float length) {
  part("Shadow", root, plane_, {0.0f, 0.02f, 0.0f}, {width, 1.0f, length}, shadow_);
}

// The shader is part of the key, so one colour under two shaders gives two materials. The result
// is shared by all models of this builder: recolouring it for one vehicle would change the others,
// which is why paint never comes from here.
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

// The groups' parts hold bare pointers to meshes, some of them owned by this object, so it has to
// live until they are merged.
struct VehicleModelBuilder::Assembly {
  std::vector<Group> groups;
  std::vector<std::unique_ptr<cc::Mesh>> own;  // meshes made for this model alone

  // Adds a piece to the group of that name, which draws with material (none: the paint).
  void add(const char* name, const std::shared_ptr<cc::Material>& material, const cc::Mesh* mesh,
           const glm::mat4& placed) {
    // The first piece of a name creates the group and sets its material; the material passed with
    // later pieces of that name is not used.
    for (Group& g : groups)
      if (g.name == name) {
        g.parts.push_back({mesh, placed, std::nullopt});
        return;
      }
    groups.push_back({name, material, {{mesh, placed, std::nullopt}}, nullptr});
  }
  // Each mesh has its own heap allocation, so the returned pointer stays valid when the vector
  // grows.
  const cc::Mesh* keep(cc::Mesh m) { return own.emplace_back(std::make_unique<cc::Mesh>(std::move(m))).get(); }
};

namespace {

const cc::Color kEngine = cc::hexColor(0x5a6066);
const cc::Color kDark = cc::hexColor(0x16191c);

// Scale applies first, then the turn, then the move. A scale is therefore given along the piece's
// own axes, before it is turned: a wheel's width is its Y scale although it ends up lying along X.
glm::mat4 place(const glm::vec3& at, const glm::vec3& scale = glm::vec3(1.0f),
                const glm::vec3& turnDegrees = glm::vec3(0.0f)) {
  return glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(cc::eulerToQuat(turnDegrees)) *
         glm::scale(glm::mat4(1.0f), scale);
}

// A cabin seen from the side as a trapezium: its floor `length` long, its top pulled in by
// `front` at the windscreen and `rear` at the back, `width` at the floor and `top` wide at
// the roof. Flat faces, each mapping the whole picture like a box's.
cc::Mesh cabin(float width, float top, float height, float length, float front, float rear) {
  // The cabin's floor lies at y = 0, centred on the origin. Corners 0 to 3 are the floor and 4 to
  // 7 the roof above them. front + rear must stay below length, since at equality the roof has no
  // area and its normal cannot be normalized.
  const float hl = length * 0.5f;
  const glm::vec3 c[8] = {{-width * 0.5f, 0.0f, -hl},        {width * 0.5f, 0.0f, -hl},
                          {width * 0.5f, 0.0f, hl},          {-width * 0.5f, 0.0f, hl},
                          {-top * 0.5f, height, -hl + rear}, {top * 0.5f, height, -hl + rear},
                          {top * 0.5f, height, hl - front},  {-top * 0.5f, height, hl - front}};
  // A point inside the cabin, used to tell outward from inward. The roof's centre is shifted by
  // (rear - front) / 2 from the floor's, and halfway up the shift is half of that.
  const glm::vec3 middle(0.0f, height * 0.5f, (rear - front) * 0.25f);
  cc::Mesh m("Cabin");
  // Corners are given around the face, the first two along its lower edge for the walls. If their
  // order yields an inward normal, both the normal and the winding are reversed, so lighting and
  // culling agree whichever way round they were listed. Each face gets its own four vertices,
  // because shared ones could not carry a separate flat normal per face.
  auto face = [&](int a, int b, int cc_, int d) {
    const glm::vec3 centre = (c[a] + c[b] + c[cc_] + c[d]) * 0.25f;
    glm::vec3 n = glm::normalize(glm::cross(c[b] - c[a], c[cc_] - c[a]));
    const bool flip = glm::dot(n, centre - middle) < 0.0f;
    if (flip) n = -n;
    const std::uint32_t i0 = m.addVertex(c[a], n, {0, 1}), i1 = m.addVertex(c[b], n, {1, 1});
    const std::uint32_t i2 = m.addVertex(c[cc_], n, {1, 0}), i3 = m.addVertex(c[d], n, {0, 0});
    if (flip) {
      m.addTriangle(i0, i2, i1);
      m.addTriangle(i0, i3, i2);
    } else {
      m.addTriangle(i0, i1, i2);
      m.addTriangle(i0, i2, i3);
    }
  };
  face(3, 2, 6, 7);  // windscreen side
  face(1, 0, 4, 5);  // back
  face(2, 1, 5, 6);  // +X side
  face(0, 3, 7, 4);  // -X side
  face(4, 7, 6, 5);  // roof
  face(0, 1, 2, 3);  // floor
  m.recalculateBounds();
  return m;
}

}  // namespace

// The size is built into the mesh instead of being applied as a scale, which would stretch the
// rounded edges unevenly. The map owns the mesh, so the pointer holds as long as the builder does.
const cc::Mesh* VehicleModelBuilder::rounded(const glm::vec3& size, float radius) {
  auto& m = rounded_[std::make_tuple(size.x, size.y, size.z, radius)];
  if (!m) m = std::make_unique<cc::Mesh>(cc::primitive::roundedBox(size, radius, 1));
  return m.get();
}

// Each smaller disc is slightly wider than the one around it, so it shows on both faces instead of
// being buried. With radius 0.3 and width 0.12, the rim is 0.408 across and stands 2.4 mm proud of
// the tyre on each side, the hub 0.168 across and 6 mm proud.
void VehicleModelBuilder::wheel(Assembly& a, const glm::vec3& at, float radius, float width) {
  // The cylinder stands along Y; a quarter turn about Z lays its axle across the vehicle.
  const glm::vec3 axle{0.0f, 0.0f, 90.0f};
  a.add("Tyres", plain(kTyre, "Diffuse"), cylinder_.get(), place(at, {radius * 2.0f, width, radius * 2.0f}, axle));
  // A rim inside the tyre's wall and a chrome hub at its centre, on both faces.
  a.add("Rims", plain(kRim), cylinder_.get(), place(at, {radius * 1.36f, width * 1.04f, radius * 1.36f}, axle));
  a.add("Chrome", plain(kChrome), cylinder_.get(), place(at, {radius * 0.56f, width * 1.1f, radius * 0.56f}, axle));
}

void VehicleModelBuilder::bike(Assembly& a, const VehicleShape& s) {
  const float w = s.size.x, h = s.size.y, l = s.size.z, r = s.wheelRadius;
  // Puts the outer edges of the tyres at the ends of the stated length: with l = 2.0 and r = 0.3
  // the axles are at ±0.7 and the tyres reach ±1.0.
  const float axle = l * 0.5f - r;
  const bool scooter = s.style == VehicleShape::Style::Scooter;
  wheel(a, {0.0f, r, axle}, r, scooter ? 0.13f : 0.12f);
  wheel(a, {0.0f, r, -axle}, r, scooter ? 0.13f : 0.12f);
  const auto trim = plain(s.trim), chrome = plain(kChrome), dark = plain(kDark);
  const float barY = h - 0.08f;
  // The steering end: fork, bars, lamp and the painted front.
  a.add("Chrome", chrome, cube_.get(), place({0.0f, (r + barY) * 0.5f, axle}, {0.06f, barY - r, 0.06f}));
  a.add("Trim", trim, rounded({w, 0.045f, 0.045f}, 0.02f), place({0.0f, barY, axle - 0.05f}));
  // The front mudguard. The tyre's top is at 2r and this piece is 5 cm thick, so its underside
  // clears the tyre by 1.5 cm.
  a.add("Front", nullptr, rounded({0.16f, 0.05f, r * 1.4f}, 0.024f), place({0.0f, 2.0f * r + 0.04f, axle}));
  a.add("Tail lamps", plain(kTailLamp, "Unlit"), rounded({0.12f, 0.06f, 0.04f}, 0.015f),
        place({0.0f, r + 0.42f, -axle - 0.24f}));
  a.add("Trim", trim, cube_.get(),
        place({0.0f, r + (scooter ? 0.52f : 0.44f), -axle}, {0.42f, 0.05f, 0.45f}));  // the rack
  if (scooter) {
    // A step-through: a low floor between the wheels, a shield before the rider's legs and a
    // round shell over the rear wheel that carries the seat.
    a.add("Trim", trim, rounded({w * 0.55f, 0.07f, l * 0.36f}, 0.03f), place({0.0f, r * 0.8f + 0.05f, 0.02f}));
    // The negative turn about X leans the shield's top back toward the rider.
    a.add("Front", nullptr, rounded({w * 0.8f, 0.66f, 0.1f}, 0.05f),
          place({0.0f, r + 0.36f, axle - 0.22f}, glm::vec3(1.0f), {-12.0f, 0.0f, 0.0f}));
    a.add("Front", nullptr, rounded({0.3f, 0.11f, 0.16f}, 0.045f), place({0.0f, barY - 0.02f, axle - 0.05f}));
    a.add("Body", nullptr, rounded({w * 0.62f, 0.4f, l * 0.44f}, 0.15f), place({0.0f, r + 0.26f, -l * 0.19f}));
    a.add("Trim", trim, rounded({0.3f, 0.09f, l * 0.3f}, 0.04f), place({0.0f, r + 0.5f, -l * 0.15f}));  // the seat
    // The quarter turn about X points the cylinder's axis forward, so its Y scale becomes the
    // depth and its Z scale the height: 10 cm wide, 7 cm high and 3 cm deep, standing 2 cm out of
    // the nose.
    a.add("Head lamps", plain(kHeadlamp, "Unlit"), cylinder_.get(),
          place({0.0f, barY - 0.02f, axle + 0.035f}, {0.1f, 0.03f, 0.07f}, {90.0f, 0.0f, 0.0f}));
    return;
  }
  // A motorbike: a frame with the engine in it, a tank before the seat, a tail under it and an
  // exhaust along the right.
  a.add("Trim", dark, rounded({0.12f, 0.12f, l - 2.2f * r}, 0.05f),
        place({0.0f, r + 0.22f, 0.0f}, glm::vec3(1.0f), {-8.0f, 0.0f, 0.0f}));
  a.add("Engine", plain(kEngine), rounded({0.3f, 0.28f, 0.4f}, 0.06f), place({0.0f, r + 0.08f, 0.04f}));
  // The exhaust lies 6 degrees short of flat with its rear end raised: for l = 2.0 it is 0.84 m
  // long and rises about 9 cm.
  a.add("Chrome", chrome, cylinder_.get(),
        place({0.17f, r * 0.85f, -l * 0.2f}, {0.08f, l * 0.42f, 0.08f}, {-84.0f, 0.0f, 0.0f}));
  a.add("Body", nullptr, sphere_.get(), place({0.0f, r + 0.5f, l * 0.1f}, {w * 0.5f, 0.3f, l * 0.3f}));  // the tank
  a.add("Body", nullptr, rounded({w * 0.5f, 0.22f, l * 0.26f}, 0.08f), place({0.0f, r + 0.34f, -l * 0.15f}));
  a.add("Body", nullptr, sphere_.get(), place({0.0f, r + 0.4f, -l * 0.3f}, {w * 0.45f, 0.22f, l * 0.3f}));  // the tail
  a.add("Body", nullptr, rounded({0.15f, 0.05f, r * 1.2f}, 0.022f), place({0.0f, 2.0f * r + 0.03f, -axle - 0.04f}));
  a.add("Trim", trim, rounded({0.3f, 0.1f, l * 0.3f}, 0.045f), place({0.0f, r + 0.55f, -l * 0.12f}));  // the seat
  if (s.fairing) {
    a.add("Front", nullptr, rounded({w * 0.7f, 0.42f, 0.36f}, 0.14f),
          place({0.0f, r + 0.52f, axle - 0.12f}, glm::vec3(1.0f), {-25.0f, 0.0f, 0.0f}));
    a.add("Glass", plain(kGlass), rounded({w * 0.5f, 0.22f, 0.03f}, 0.012f),
          place({0.0f, r + 0.78f, axle - 0.2f}, glm::vec3(1.0f), {-35.0f, 0.0f, 0.0f}));
    a.add("Head lamps", plain(kHeadlamp, "Unlit"), rounded({0.2f, 0.07f, 0.05f}, 0.02f),
          place({0.0f, r + 0.52f, axle + 0.06f}, glm::vec3(1.0f), {-25.0f, 0.0f, 0.0f}));
  } else {
    // The lamp's face is at axle + 0.10 and that of the wider chrome piece at axle + 0.065, so the
    // chrome shows as a ring behind the lamp.
    a.add("Head lamps", plain(kHeadlamp, "Unlit"), cylinder_.get(),
          place({0.0f, barY - 0.18f, axle + 0.07f}, {0.15f, 0.06f, 0.15f}, {90.0f, 0.0f, 0.0f}));
    a.add("Chrome", chrome, cylinder_.get(),
          place({0.0f, barY - 0.18f, axle + 0.03f}, {0.17f, 0.07f, 0.17f}, {90.0f, 0.0f, 0.0f}));
  }
}

void VehicleModelBuilder::car(Assembly& a, const VehicleShape& s) {
  using Style = VehicleShape::Style;
  const float w = s.size.x, h = s.size.y, l = s.size.z, r = s.wheelRadius;
  // The body spans bottom to belt and the cabin stands on belt. With h = 1.5, cabinHeight = 0.6
  // and r = 0.3, the body runs from 0.165 to 0.9.
  const float bottom = r * 0.55f, belt = h - s.cabinHeight;
  const float z = s.cabinOffset, half = s.cabinLength * 0.5f;
  const auto glass = plain(kGlass), trim = plain(s.trim), dark = plain(kDark);
  // The body below the windows, its edges rounded; dark arches over the wheels.
  const float round = std::min(0.18f, (belt - bottom) * 0.4f);
  // The edge radius is at most 0.4 of the body's height, below the half at which the top and
  // bottom roundings would meet.
  a.add("Body", nullptr, rounded({w, belt - bottom, l}, round), place({0.0f, (bottom + belt) * 0.5f, 0.0f}));
  // The lower limit r keeps the front and rear wheels of a very short car from overlapping; at
  // that limit they just touch. For l = 4.0 and r = 0.3 the axles are at ±1.35.
  const float axle = std::max(l * 0.5f - r - 0.35f, r);
  // Each arch is one cylinder right through the body, showing 1 cm on either side. The extra
  // millimetre of height keeps its lowest point off the ground.
  for (float zz : {-axle, axle})
    a.add("Dark", dark, cylinder_.get(),
          place({0.0f, r * 1.2f + 1e-3f, zz}, {r * 2.4f, w + 0.02f, r * 2.4f}, {0.0f, 0.0f, 90.0f}));
  // A tyre's outer face ends at w / 2 + 0.02, 1 cm beyond the arch, so the wheel is seen in front
  // of the dark disc.
  for (float x : {-1.0f, 1.0f})
    for (float zz : {-axle, axle}) wheel(a, {x * (w * 0.5f - 0.1f), r, zz}, r, 0.24f);

  // The cabin: raked windscreen, a hatch or a van's upright back, a roof slab on top.
  const float roof = 0.06f, inside = s.cabinHeight - roof + 0.01f;
  // How far the roof is pulled in at each end, in proportion to the cabin's height. At 0.6 m the
  // windscreen takes 0.36 (a van's 0.24) and a hatchback's rear 0.27, against a nearly upright
  // 0.024 for the others.
  const float front = s.cabinHeight * (s.style == Style::Van ? 0.4f : 0.6f);
  const float rear = s.cabinHeight * (s.style == Style::Hatchback ? 0.45f : 0.04f);
  const float cabinW = w * 0.92f, topW = w * 0.82f;
  // The cabin is made for this layout alone, so the assembly has to keep it alive until the merge.
  // Its walls run 1 cm up into the roof slab, leaving no gap between them.
  a.add("Body", nullptr, a.keep(cabin(cabinW, topW, inside, s.cabinLength, front, rear)), place({0.0f, belt, z}));
  // The slab covers what the two rakes leave. A 2.0 m cabin with rakes 0.36 and 0.27 has a 1.37 m
  // roof, its centre 4.5 cm behind the cabin's.
  const float topLength = s.cabinLength - front - rear, topZ = z + (rear - front) * 0.5f;
  a.add("Body", nullptr, rounded({topW + 0.04f, roof, topLength + 0.06f}, 0.025f),
        place({0.0f, h - roof * 0.5f, topZ}));
  // Windows sit on the cabin's faces, a hair proud of them.
  const float screenTilt = glm::degrees(std::atan2(front, inside)), backTilt = glm::degrees(std::atan2(rear, inside));
  // Panes are measured along the slope, not by height: a rake of 0.36 over 0.55 of height gives a
  // 0.657 m slope tilted about 33 degrees.
  const float screenLength = std::hypot(front, inside), backLength = std::hypot(rear, inside);
  // Perpendicular to the windscreen's slope. Half the pane's 2 cm thickness is added along it, so
  // the pane rests on the face instead of sinking into it.
  const glm::vec3 screenNormal = glm::normalize(glm::vec3(0.0f, front, inside));
  const glm::vec3 backNormal = glm::normalize(glm::vec3(0.0f, rear, -inside));
  a.add("Glass", glass, rounded({topW * 0.92f, screenLength * 0.82f, 0.02f}, 0.008f),
        place(glm::vec3(0.0f, belt + inside * 0.5f, z + half - front * 0.5f) + screenNormal * 0.01f, glm::vec3(1.0f),
              {-screenTilt, 0.0f, 0.0f}));
  if (s.style != Style::Van)
    a.add("Glass", glass,
          rounded({topW * 0.85f, backLength * (s.style == Style::Pickup ? 0.5f : 0.72f), 0.02f}, 0.008f),
          place(glm::vec3(0.0f, belt + inside * 0.55f, z - half + rear * 0.5f) + backNormal * 0.01f, glm::vec3(1.0f),
                {backTilt, 0.0f, 0.0f}));
  // The side walls lean inward because the roof is narrower than the floor. For w = 1.7 that is
  // 8.5 cm over 0.55, about 9 degrees. sideX is the wall's distance at half height plus 1.2 cm,
  // which leaves the pane 2 mm clear of it.
  const float sideTilt = glm::degrees(std::atan2((cabinW - topW) * 0.5f, inside));
  const float sideX = (cabinW + topW) * 0.25f + 0.012f;
  // A van shows side windows by its front seats only; its back is the cargo hold.
  const float sideLength = s.style == Style::Van
                               ? std::min(0.9f, topLength * 0.4f)
                               : s.cabinLength - (front + rear) * 0.5f - 0.12f - std::max(front, rear) * 0.3f;
  // A van's window is set from the windscreen backward, the others' midway between the floor's
  // centre and the roof's. The pane is a rectangle on a tapering wall, hence the lengths taken off
  // it: with a 2.0 m cabin and rakes 0.36 and 0.27 its top front corner is 0.706 ahead of the
  // cabin's centre, just within the wall's 0.708 at that height.
  const float sideZ = s.style == Style::Van ? z + half - front * 0.6f - sideLength * 0.5f - 0.08f
                                            : z + (rear - front) * 0.25f;
  // side both mirrors the position and reverses the tilt, so either window leans toward the
  // middle.
  for (float side : {-1.0f, 1.0f}) {
    a.add("Glass", glass, rounded({0.02f, inside * 0.62f, sideLength}, 0.008f),
          place({side * sideX, belt + inside * 0.5f, sideZ}, glm::vec3(1.0f), {0.0f, 0.0f, side * sideTilt}));
    // The window is a single pane; this strip is slightly taller and stands 6.5 mm further out, so
    // it appears to divide it.
    if (s.style == Style::Hatchback)  // the pillar between the front and the rear side window
      a.add("Body", nullptr, cube_.get(),
            place({side * (sideX + 0.004f), belt + inside * 0.5f, sideZ + sideLength * 0.08f},
                  {0.025f, inside * 0.66f, 0.09f}, {0.0f, 0.0f, side * sideTilt}));
    // A mirror at the front corner of each window.
    a.add("Body", nullptr, rounded({0.1f, 0.08f, 0.06f}, 0.025f),
          place({side * (cabinW * 0.5f + 0.05f), belt + 0.1f, z + half - front * 0.35f}));
  }
  if (s.style == Style::Pickup) {
    // The open bed behind the cabin: a dark floor between painted walls and the tailgate.
    const float bedFront = z - half - 0.03f, bedBack = -l * 0.5f + 0.04f, bedLength = bedFront - bedBack;
    const float wall = 0.3f, bedZ = (bedFront + bedBack) * 0.5f;
    a.add("Dark", dark, cube_.get(), place({0.0f, belt + 0.006f, bedZ}, {w - 0.14f, 0.012f, bedLength}));
    for (float side : {-1.0f, 1.0f})
      a.add("Body", nullptr, rounded({0.07f, wall, bedLength + 0.04f}, 0.025f),
            place({side * (w * 0.5f - 0.035f), belt + wall * 0.5f - 0.02f, bedZ}));
    a.add("Body", nullptr, rounded({w, wall, 0.07f}, 0.025f),
          place({0.0f, belt + wall * 0.5f - 0.02f, -l * 0.5f + 0.035f}));
  }
  // Nose and tail: a grille, bumpers and the lamps.
  a.add("Dark", dark, rounded({w * 0.42f, (belt - bottom) * 0.3f, 0.04f}, 0.015f),
        place({0.0f, belt - (belt - bottom) * 0.42f, l * 0.5f}));
  // Bumpers reach 5 cm past the body at each end, so a car with l = 4.0 measures 4.1 m over them.
  for (float end : {-1.0f, 1.0f})
    a.add("Trim", trim, rounded({w * 0.94f, 0.15f, 0.12f}, 0.05f),
          place({0.0f, bottom + 0.1f, end * (l * 0.5f - 0.01f)}));
  // Puts the lamps' centres 4 cm below the point where the body's top edge starts to round, or
  // lower when the rounding is small.
  const float lampY = belt - std::max(round, 0.12f) - 0.04f;
  for (float side : {-1.0f, 1.0f}) {
    a.add("Head lamps", plain(kHeadlamp, "Unlit"), rounded({0.3f, 0.12f, 0.05f}, 0.03f),
          place({side * w * 0.33f, lampY, l * 0.5f + 0.005f}));
    a.add("Tail lamps", plain(kTailLamp, "Unlit"), rounded({0.2f, 0.14f, 0.05f}, 0.03f),
          place({side * w * 0.38f, lampY, -l * 0.5f - 0.005f}));
  }
}

// The door stays out of the merged meshes, since a piece baked into them could not turn on its
// own.
void VehicleModelBuilder::door(cc::GameObject* root, const VehicleShape& s,
                               const std::shared_ptr<cc::Material>& paint) {
  // The driver's door on the get-in side (+X), hinged at its front edge so boarding can swing it.
  const float w = s.size.x, bottom = s.wheelRadius * 0.55f, belt = s.size.y - s.cabinHeight;
  const float z = s.cabinOffset, half = s.cabinLength * 0.5f;
  // A 2.0 m cabin gives a 1.1 m door; a 1.2 m one would give 0.66 and is held at 0.8.
  const float doorLength = std::clamp(s.cabinLength * 0.55f, 0.8f, 1.3f);
  cc::GameObject* door = engine_.create("Door", root);
  // This object's origin is the hinge. The panel hangs half its length behind it, so turning the
  // object swings the panel about its front edge and not about its middle.
  door->transform().setLocalPosition({w * 0.5f + 0.01f, 0.0f, z + half * 0.6f});
  const glm::vec3 size{0.03f, (belt - bottom) * 0.8f, doorLength};
  // Unlike the pieces for merging, this mesh is drawn directly and so is held by a shared pointer.
  // The edge radius is the same for all doors, so the key's last place is a constant.
  auto& mesh = doorMeshes_[std::make_tuple(size.x, size.y, size.z, 0.0f)];
  if (!mesh) mesh = std::make_shared<cc::Mesh>(cc::primitive::roundedBox(size, 0.012f, 1));
  part("Door panel", door, mesh, {0.0f, (bottom + belt) * 0.5f, -doorLength * 0.5f}, glm::vec3(1.0f), paint);
}

// Merged meshes are looked up by vehicle.name alone. Two entries with one name but different
// shapes would both get the shape built first, and changing an entry's model later does not
// rebuild it. The returned component belongs to the new root and is valid only as long as that is.
VehiclePaint& VehicleModelBuilder::build(const VehicleEntry& vehicle, cc::GameObject* parent, std::string name) {
  cc::GameObject* root = engine_.create(std::move(name), parent);
  auto* paint = root->addComponent<VehiclePaint>();
  paint->material = cc::Material::create(kPlainShader, vehicle.name + " paint");
  paint->material->setColor(vehicle.colour);
  paint->factoryColour = vehicle.colour;
  // The finish's pictures are only stored here; the material keeps the plain shader and the
  // factory colour until something applies them.
  FinishTextures art = paintFinish(vehicle.finish, vehicle.name);
  paint->finishTexture = art.base;
  paint->finishMask = art.mask;
  const bool isBike = vehicle.kind == VehicleEntry::Kind::Bike;
  // An empty list means this name has not been laid out yet. The reference stays valid because map
  // entries do not move.
  std::vector<Group>& groups = merged_[vehicle.name];
  if (groups.empty()) {
    Assembly a;
    if (isBike)
      bike(a, vehicle.model);
    else
      car(a, vehicle.model);
    // Merging bakes each piece's placement into the vertices. It has to happen while the assembly
    // is alive, and the parts are cleared before the groups move into the cache, so no pointer to
    // a destroyed mesh is kept.
    for (Group& g : a.groups) {
      g.mesh = std::make_shared<cc::Mesh>(cc::mergeMeshes(g.parts, vehicle.name + " " + g.name));
      g.parts.clear();  // they point at meshes of the assembly
    }
    groups = std::move(a.groups);
  }
  // Placements are already baked in, so each object sits at the root's origin unscaled. A group
  // without a material takes the paint of this model, not of the one the meshes were first made
  // for.
  for (const Group& g : groups)
    part(g.name.c_str(), root, g.mesh, glm::vec3(0.0f), glm::vec3(1.0f), g.material ? g.material : paint->material);
  const glm::vec3 size = vehicle.model.size;
  if (isBike) {
    // A narrow bike counts as at least 0.6 m wide, so its shadow is never thinner than 0.96 m.
    shadow(root, std::max(size.x, 0.6f) * 1.6f, size.z * 1.2f);
  } else {
    door(root, vehicle.model, paint->material);
    shadow(root, size.x * 1.35f, size.z * 1.15f);
  }
  return *paint;
}
