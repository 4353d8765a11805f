/*
 * Builds the meshes that people are drawn with: rounded body parts for each bone, unit shapes for
 * worn items, and complete looks for passers-by. The shared meshes are function statics, made on
 * first use and handed out by reference. A street look is drawn from a hash of the person's
 * number, so the same number gives the same clothes. Its worn parts are then merged into one mesh
 * per bone and the result is cached.
 */
#include "wardrobe/BodyShapes.h"

#include <array>
#include <cstdint>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "platform/render/MeshMerge.h"
#include "platform/render/Primitives.h"

namespace bodyshapes {
namespace {

using cc::HumanBone;

// The matrix product applies from right to left: scale first, then turn, then move. Scale is
// therefore along the shape's own axes, before it is turned.
glm::mat4 at(const glm::vec3& p, const glm::vec3& turnDegrees = glm::vec3(0.0f),
             const glm::vec3& scale = glm::vec3(1.0f)) {
  return glm::translate(glm::mat4(1.0f), p) * glm::mat4_cast(cc::eulerToQuat(turnDegrees)) *
         glm::scale(glm::mat4(1.0f), scale);
}

std::shared_ptr<cc::Mesh> merged(std::initializer_list<cc::MeshPart> parts, const char* name) {
  return std::make_shared<cc::Mesh>(cc::mergeMeshes(std::span<const cc::MeshPart>(parts.begin(), parts.size()), name));
}

// How finely a body is cut: the rider is seen up close (the shop's stage, the chase camera),
// passers-by from the road.
struct Facets {
  int round;  // rounded boxes: facets per eighth of a turn
  int skull;
  int around, caps;  // capsules
  bool ears;
};
// forBone picks a row by the numeric value of Detail, so the order of the rows has to match that
// enum.
constexpr Facets kFacets[] = {{1, 2, 9, 2, true}, {1, 1, 6, 1, false}};

// A limb hanging along -Y from its joint, length to the next joint, round at both ends so
// the joints stay closed when they bend.
std::shared_ptr<cc::Mesh> limb(float radius, float length, const Facets& f, const char* name) {
  // The capsule is asked for two radii longer than the limb and centred halfway down, so its round
  // ends reach past both joints. A length of 0.3 and a radius of 0.05 give a capsule of 0.4
  // centred at -0.15.
  const cc::Mesh m = cc::primitive::capsule(radius, length + 2.0f * radius, f.around, f.caps);
  return merged({{&m, at({0.0f, -length * 0.5f, 0.0f}), std::nullopt}}, name);
}

std::shared_ptr<cc::Mesh> rounded(const glm::vec3& size, float radius, const glm::vec3& centre, int steps,
                                  const char* name) {
  const cc::Mesh m = cc::primitive::roundedBox(size, radius, steps);
  return merged({{&m, at(centre), std::nullopt}}, name);
}

std::shared_ptr<cc::Mesh> head(const Facets& f) {
  const cc::HumanBoneInfo& info = cc::HumanoidRig::info(HumanBone::Head);
  const cc::Mesh skull = cc::primitive::roundedBox(info.shapeSize, 0.075f, f.skull);
  const cc::Mesh neck = cc::primitive::capsule(0.048f, 0.15f, f.around, f.caps);
  // One sphere of diameter 1 serves as nose and ears, so the scales below are full sizes: the nose
  // is 0.032 wide and 0.045 high.
  const cc::Mesh bump = cc::primitive::sphere(0.5f, 7, 5);
  std::vector<cc::MeshPart> parts{
      {&skull, at(info.shapeCenter), std::nullopt},
      {&neck, at({0.0f, 0.0f, -0.005f}), std::nullopt},
      {&bump, at({0.0f, 0.1f, 0.112f}, {-10.0f, 0.0f, 0.0f}, {0.032f, 0.045f, 0.04f}), std::nullopt}};
  if (f.ears)
    for (float side : {-1.0f, 1.0f})
      parts.push_back({&bump, at({side * 0.09f, 0.12f, 0.0f}, glm::vec3(0.0f), {0.03f, 0.055f, 0.04f}), std::nullopt});
  return std::make_shared<cc::Mesh>(cc::mergeMeshes(parts, "Head"));
}

// A mitten with its thumb forward, hanging from the wrist.
std::shared_ptr<cc::Mesh> hand(const Facets& f) {
  // The palm is 0.15 long and is placed 0.075 down, which puts its upper edge at the wrist, the
  // bone's origin.
  const cc::Mesh palm = cc::primitive::roundedBox({0.05f, 0.15f, 0.085f}, 0.024f, f.round);
  const cc::Mesh thumb = cc::primitive::capsule(0.016f, 0.075f, 6, 1);
  return merged({{&palm, at({0.0f, -0.075f, 0.0f}), std::nullopt},
                 {&thumb, at({0.0f, -0.045f, 0.045f}, {-35.0f, 0.0f, 0.0f}), std::nullopt}},
                "Hand");
}

// Sizes and centres come from the rig's own table, so the shapes follow the skeleton if its
// proportions change. Only the small additions and the rounding are set here.
std::shared_ptr<cc::Mesh> make(HumanBone bone, const Facets& f) {
  const cc::HumanBoneInfo& info = cc::HumanoidRig::info(bone);
  const float thick = info.shapeSize.x;
  switch (bone) {
    case HumanBone::Hips:
      // The centre stays where it was, so the extra 0.02 of height reaches 0.01 past the rig's box
      // at each end.
      return rounded(info.shapeSize + glm::vec3(0.0f, 0.02f, 0.0f), 0.07f, info.shapeCenter, f.round, "Hips");
    case HumanBone::Spine:
      return rounded(info.shapeSize + glm::vec3(0.0f, 0.02f, 0.01f), 0.085f, info.shapeCenter, f.round, "Torso");
    case HumanBone::Head: return head(f);
    case HumanBone::LeftUpperArm:
    // Half the thickness would be a factor of 0.5, so 0.58 makes the arm a little fuller than the
    // rig's box: a thickness of 0.1 becomes 0.116 across.
    case HumanBone::RightUpperArm: return limb(thick * 0.58f, info.shapeSize.y, f, "Upper arm");
    case HumanBone::LeftHand:
    case HumanBone::RightHand: return hand(f);
    case HumanBone::LeftLowerArm:
    case HumanBone::RightLowerArm:
    case HumanBone::LeftUpperLeg:
    case HumanBone::RightUpperLeg:
    case HumanBone::LeftLowerLeg:
    case HumanBone::RightLowerLeg: return limb(thick * 0.56f, info.shapeSize.y, f, "Limb");
    case HumanBone::LeftFoot:
    case HumanBone::RightFoot:
      // The shoe grows by 0.01 in height and its centre rises by half of that, so the sole stays
      // at the same level and only the top moves up.
      return rounded(info.shapeSize + glm::vec3(0.0f, 0.01f, 0.0f), 0.032f,
                     info.shapeCenter + glm::vec3(0.0f, 0.005f, 0.0f), f.round, "Shoe");
  }
  return rounded(info.shapeSize, 0.02f, info.shapeCenter, f.round, "Part");
}

// Returns a reference to one of its arguments, so the caller must pass pointers that outlive the
// result. The callers here pass function statics.
const std::shared_ptr<cc::Mesh>& pick(WardrobePart::Shape shape, const std::shared_ptr<cc::Mesh>& box,
                                      const std::shared_ptr<cc::Mesh>& sphere,
                                      const std::shared_ptr<cc::Mesh>& cylinder) {
  switch (shape) {
    case WardrobePart::Shape::Sphere: return sphere;
    case WardrobePart::Shape::Cylinder: return cylinder;
    case WardrobePart::Shape::Box: break;
  }
  return box;
}

// Scrambles two numbers into one with unsigned arithmetic, which wraps on overflow by definition.
// The result depends on nothing but the inputs. The second number acts as a salt that separates
// the different choices made for one person.
std::uint32_t mix(std::uint32_t a, std::uint32_t b) {
  std::uint32_t h = a * 2654435761u ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
  h ^= h >> 15;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  return h;
}

}  // namespace

const std::shared_ptr<cc::Mesh>& forBone(cc::HumanBone bone, Detail detail) {
  using Body = std::array<std::shared_ptr<cc::Mesh>, cc::kHumanBoneCount>;
  // The first call builds every bone at both levels of detail, and later calls only index the
  // table. The returned reference stays valid because the table is never changed.
  static const std::array<Body, 2> bodies = [] {
    std::array<Body, 2> out;
    for (std::size_t d = 0; d < out.size(); ++d)
      for (int i = 0; i < cc::kHumanBoneCount; ++i)
        out[d][static_cast<std::size_t>(i)] = make(static_cast<HumanBone>(i), kFacets[d]);
    return out;
  }();
  return bodies[static_cast<std::size_t>(detail)][static_cast<std::size_t>(bone)];
}

const std::shared_ptr<cc::Mesh>& forPart(WardrobePart::Shape shape) {
  // Boxes keep a slight round so hair, caps and frames catch the light on their edges.
  static const std::shared_ptr<cc::Mesh> box = std::make_shared<cc::Mesh>(
      cc::primitive::roundedBox(glm::vec3(1.0f), 0.2f, 1));
  static const std::shared_ptr<cc::Mesh> sphere = std::make_shared<cc::Mesh>(cc::primitive::sphere(0.5f, 12, 8));
  static const std::shared_ptr<cc::Mesh> cylinder = std::make_shared<cc::Mesh>(cc::primitive::cylinder(0.5f, 1.0f, 16));
  return pick(shape, box, sphere, cylinder);
}

// These have the same unit size as the shapes from forPart, so one placement matrix fits either
// set. They only use fewer facets, such as 10 sides instead of 16 on the cylinder.
const std::shared_ptr<cc::Mesh>& forDistantPart(WardrobePart::Shape shape) {
  static const std::shared_ptr<cc::Mesh> box = std::make_shared<cc::Mesh>(cc::primitive::box());
  static const std::shared_ptr<cc::Mesh> sphere = std::make_shared<cc::Mesh>(cc::primitive::sphere(0.5f, 8, 5));
  static const std::shared_ptr<cc::Mesh> cylinder = std::make_shared<cc::Mesh>(cc::primitive::cylinder(0.5f, 1.0f, 10));
  return pick(shape, box, sphere, cylinder);
}

const std::shared_ptr<cc::Mesh>& mouth() {
  static const std::shared_ptr<cc::Mesh> m = [] {
    const cc::Mesh lips = cc::primitive::capsule(0.5f, 4.0f, 6, 1);
    // The quarter turn lays the capsule across the face after it has been scaled. Its length of
    // 4.0 times 0.016 becomes a width of 0.064, and its diameter of 1 times 0.012 becomes the
    // height.
    return merged({{&lips, at({0.0f, 0.06f, 0.109f}, {0.0f, 0.0f, 90.0f}, {0.012f, 0.016f, 0.008f}), std::nullopt}},
                  "Mouth");
  }();
  return m;
}

glm::mat4 placement(const WardrobePart& p) { return at(p.at, p.turn, p.size); }

// Looks up the person's number in the cache first and builds a look only on a miss. All choices
// below come from that number, so they do not depend on the order in which people are asked for.
const Look& StreetLooks::look(int n) {
  auto found = made_.find(n);
  if (found != made_.end()) return found->second;
  Look look;
  const auto seed = static_cast<std::uint32_t>(n);
  if (!file_.characters.empty()) {
    // Salt 1 is used for the body and the categories start at 17, so clothes do not follow from
    // the body chosen. Without any characters the look keeps its default colours.
    const WardrobeCharacter& body = file_.characters[mix(seed, 1u) % file_.characters.size()];
    look.skin = body.skin;
    look.trousers = body.trousers;
    look.shoes = body.shoes;
  }
  std::map<cc::HumanBone, std::vector<cc::MeshPart>> parts;
  // The mouth goes in before any clothes, so the head has a mesh even for a person who wears
  // nothing.
  parts[HumanBone::Head].push_back({mouth().get(), glm::mat4(1.0f), kMouth});
  struct Worn {
    const WardrobeItem* item;
    cc::Color colour;
  };
  // Items are collected first and turned into parts afterwards. A hat may come in a later category
  // than the hair it hides, so hatted is final only when this loop has ended.
  std::vector<Worn> worn;
  bool hatted = false;
  for (std::size_t k = 0; k < file_.categories.size(); ++k) {
    const WardrobeCategory& c = file_.categories[k];
    if (c.type != Items::Customize_Type::Object || c.items.empty()) continue;
    // The salt is the category's position in the file, so moving a category changes what people
    // wear from it. Shifted bits of the same number decide bareness and colour.
    const std::uint32_t pick = mix(seed, static_cast<std::uint32_t>(k) + 17u);
    // A category whose first item is nothing (a bare head) is worn by one person in three.
    std::size_t j = pick % c.items.size();
    // Those who pass this test can still draw item 0 themselves. With four items, about 1/3 times
    // 3/4, or a quarter of the people, end up wearing something.
    if (c.items.front().parts.empty() && (pick >> 8) % 3 != 0) j = 0;
    const WardrobeItem& item = c.items[j];
    hatted = hatted || (c.hat && !item.parts.empty());
    worn.push_back({&item, c.colourable() ? c.colours[(pick >> 16) % c.colours.size()] : cc::colors::gray});
  }
  // A part's own colour wins over the one drawn for the category. Several items on one bone share
  // a list and so end up in one mesh.
  for (const Worn& w : worn)
    for (const WardrobePart& p : w.item->parts)
      if (!(hatted && p.hatHides))
        parts[w.item->bone].push_back({forDistantPart(p.shape).get(), placement(p), p.colour.value_or(w.colour)});
  for (auto& [bone, list] : parts)
    look.worn.emplace_back(bone, std::make_shared<cc::Mesh>(cc::mergeMeshes(list, "Worn")));
  return made_.emplace(n, std::move(look)).first->second;
}

}  // namespace bodyshapes
