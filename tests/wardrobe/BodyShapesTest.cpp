// The shapes people are drawn with: a body that stays closed at every joint, and passers-by
// dressed from the wardrobe, the same person for the same number.
#include <gtest/gtest.h>

#include <set>

#include "tests/wardrobe/WardrobeFixture.h"
#include "wardrobe/BodyShapes.h"

namespace wardrobetest {
namespace {

// Boxes that merely touch count as overlapping, because the comparison includes equality: a box
// ending at y 1 meets one starting at y 1. All three axes must agree; a gap along a single one is
// enough to separate them.
bool overlap(const cc::Bounds& a, const cc::Bounds& b) {
  return glm::all(glm::lessThanEqual(a.min, b.max)) && glm::all(glm::lessThanEqual(b.min, a.max));
}

TEST(BodyShapes, EveryPartMeetsItsParentSoNoJointShowsAGap) {
  for (const auto detail : {bodyshapes::Detail::Near, bodyshapes::Detail::Far})
    for (int i = 0; i < cc::kHumanBoneCount; ++i) {
      const auto bone = static_cast<cc::HumanBone>(i);
      const cc::HumanBoneInfo& info = cc::HumanoidRig::info(bone);
      const cc::Mesh& mesh = *bodyshapes::forBone(bone, detail);
      SCOPED_TRACE(std::string(info.name) + (detail == bodyshapes::Detail::Near ? " near" : " far"));
      // An empty text means the mesh is well formed. These two checks stop the test on failure, as
      // the bounds compared further down would mean nothing for a broken or empty mesh.
      ASSERT_EQ(mesh.validate(), "");
      ASSERT_GT(mesh.triangleCount(), 0u);
      EXPECT_TRUE(mesh.colors.empty()) << "the body takes its colours from its materials";
      // The root has no parent to meet. Skipping it here, after the mesh checks, still has its own
      // shape validated.
      if (info.parent < 0) continue;
      const cc::Mesh& parent = *bodyshapes::forBone(static_cast<cc::HumanBone>(info.parent), detail);
      // The part at rest, in its parent's space.
      const cc::Bounds child{mesh.bounds().min + info.offset, mesh.bounds().max + info.offset};
      EXPECT_TRUE(overlap(parent.bounds(), child))
          << "a gap between this part and " << cc::HumanoidRig::info(static_cast<cc::HumanBone>(info.parent)).name;
    }
}

TEST(BodyShapes, APasserByIsTheSamePersonForTheSameNumberAndCrowdsVary) {
  bodyshapes::StreetLooks looks(catalogueFile());
  const bodyshapes::Look& first = looks.look(3);
  // The addresses are compared, not the contents: an equal copy made on the second call would
  // fail.
  EXPECT_EQ(&looks.look(3), &first) << "one look is made once and shared";

  std::set<const cc::Mesh*> heads;
  std::set<std::uint32_t> skins;
  int hatted = 0;
  constexpr int kCrowd = 30;
  for (int n = 0; n < kCrowd; ++n) {
    const bodyshapes::Look& look = looks.look(n);
    const auto rgba = cc::toRgba8(look.skin);
    // Red, green and blue are packed into one number so that a set can count distinct skins, for
    // example 0xe0ac69. Each byte is widened before its shift, and alpha is left out.
    skins.insert((std::uint32_t{rgba[0]} << 16) | (std::uint32_t{rgba[1]} << 8) | rgba[2]);
    // Stops the test if it fails, because front() on an empty list below would be undefined.
    ASSERT_EQ(look.worn.size(), 1u) << "everything of this wardrobe hangs on the head";
    EXPECT_EQ(look.worn.front().first, cc::HumanBone::Head);
    const cc::Mesh& worn = *look.worn.front().second;
    ASSERT_EQ(worn.validate(), "");
    heads.insert(&worn);
    // The mouth is always there, and hair always: the catalogue's hair has no bare item.
    EXPECT_NE(std::find(worn.colors.begin(), worn.colors.end(), bodyshapes::kMouth), worn.colors.end()) << n;
    EXPECT_GT(worn.bounds().max.y, 0.2f) << n << ": no hair on top of the head";
    // A hat (its first item is a bare head) is worn by some and not by all.
    const bool red = std::find(worn.colors.begin(), worn.colors.end(), cc::hexColor(0xc0392b)) != worn.colors.end();
    // Hats are recognised by an exact match of vertex colours, so these three values must stay
    // equal to the hat colours in the catalogue. Changing one there would make its wearers count
    // as bareheaded.
    const bool yellow = std::find(worn.colors.begin(), worn.colors.end(), cc::hexColor(0xf4d03f)) != worn.colors.end();
    const bool purple = std::find(worn.colors.begin(), worn.colors.end(), cc::hexColor(0x8e44ad)) != worn.colors.end();
    hatted += red || yellow || purple;
  }
  EXPECT_GT(hatted, 0);
  // Fewer than 15 of the 30 may wear a hat. A number gives the same person each time, so this does
  // not vary between runs.
  EXPECT_LT(hatted, kCrowd / 2);
  // This holds as long as no two characters in the catalogue share a skin colour; a shared one
  // would leave the set smaller than the cast.
  EXPECT_EQ(skins.size(), catalogueFile().characters.size()) << "every character's skin turns up in a crowd";
  EXPECT_GT(heads.size(), 1u);
}

TEST(BodyShapes, AWardrobeWithoutObjectItemsStillGivesAFace) {
  // The single category changes textures and has no object to hang on the head. With one
  // character, any number must give that character's skin.
  const WardrobeFile bare = WardrobeFile::parse(R"({
    "stage": {"characterView": {"position": [0, 1, 3], "lookAt": [0, 1, 0]},
              "backView": {"position": [3, 2, 3], "lookAt": [0, 1, 0]}},
    "characters": [{"name": "Ann", "price": 0, "skin": "#e0ac69", "trousers": "#2c3e50", "shoes": "#222222"}],
    "categories": [{"name": "Shirts", "type": "Texture", "camera": {"position": [0, 1, 2], "lookAt": [0, 1, 0]},
                    "items": [{"coins": 0, "shirt": {"pattern": "plain", "base": "#c0392b"}}]}]
  })",
                                                "bare wardrobe");
  bodyshapes::StreetLooks looks(bare);
  const bodyshapes::Look& look = looks.look(7);
  EXPECT_EQ(look.skin, cc::hexColor(0xe0ac69));
  ASSERT_EQ(look.worn.size(), 1u);
  // The mouth is all that is left: equal triangle counts show that nothing was added to it.
  EXPECT_EQ(look.worn.front().second->triangleCount(), bodyshapes::mouth()->triangleCount());
}

}  // namespace
}  // namespace wardrobetest
