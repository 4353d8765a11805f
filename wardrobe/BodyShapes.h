#pragma once
// The rounded shapes people are drawn with: one mesh per body part, in that part's own space,
// shared by every rider, customer and passer-by of every scene, so a crowd costs no more
// uploads than one person. Limbs are capsules reaching from joint to joint, so elbows and
// knees stay closed whatever the pose; the head carries its neck, nose and ears.
//
// A passer-by (a customer, a pedestrian, a guest in the shop) wears items of the wardrobe too,
// picked from the file by a look number: its head's items, with the mouth, merged into one
// mesh coloured per vertex, so dressing a crowd adds one draw call a person.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/anim/HumanoidRig.h"
#include "platform/render/Color.h"
#include "platform/render/Mesh.h"
#include "wardrobe/WardrobeFile.h"

namespace bodyshapes {

// Near: the rider, seen up close; Far: passers-by, seen from the road, with fewer facets.
enum class Detail { Near, Far };

// Body part bone's mesh in the part's own space (place it at the part's origin, unscaled).
const std::shared_ptr<cc::Mesh>& forBone(cc::HumanBone bone, Detail detail = Detail::Near);
// The unit mesh of a wardrobe part's shape, to be scaled by the part's size.
const std::shared_ptr<cc::Mesh>& forPart(WardrobePart::Shape shape);
// The same with fewer facets, for what passers-by wear: they are seen from the road.
const std::shared_ptr<cc::Mesh>& forDistantPart(WardrobePart::Shape shape);
// The mouth, in the head's space.
const std::shared_ptr<cc::Mesh>& mouth();
inline const cc::Color kMouth = cc::hexColor(0x7a2e2e);

// Part p's placement in its body part's space: at, turn, then size.
glm::mat4 placement(const WardrobePart& p);

// What a passer-by looks like.
struct Look {
  cc::Color skin, trousers, shoes;
  // Per body part that wears something, the merged mesh of what it wears.
  std::vector<std::pair<cc::HumanBone, std::shared_ptr<cc::Mesh>>> worn;
};

// The looks a scene's passers-by wear, made from one wardrobe file and kept, so every person
// of one look shares its meshes.
class StreetLooks {
 public:
  explicit StreetLooks(const WardrobeFile& file) : file_(file) {}
  // Look number n (any number; the same number always gives the same look): a character's
  // skin, trousers and shoes, a hair style in one of its colours, eyes, and now and then a hat
  // or glasses.
  const Look& look(int n);

 private:
  const WardrobeFile& file_;
  std::map<int, Look> made_;
};

}  // namespace bodyshapes
