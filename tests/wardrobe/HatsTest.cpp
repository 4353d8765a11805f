// Hair under hats, checked on the meshes themselves: whatever a hat leaves showing of a hair
// style stays inside the hat from the hat's lower edge up, so nothing pokes through its crown or
// band, for the rider's meshes and the passers-by's coarser ones alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "tests/support/ShippedContent.h"
#include "tests/wardrobe/WardrobeFixture.h"
#include "wardrobe/BodyShapes.h"
#include "wardrobe/WardrobeFile.h"

namespace {

// A convex mesh placed in the head's space, as the planes of its faces (inside: dot(n, p) <= d).
struct Solid {
  std::vector<glm::vec4> planes;
  float bottom = 1e9f;
};

Solid solidOf(const cc::Mesh& mesh, const glm::mat4& place) {
  Solid s;
  std::vector<glm::vec3> at;
  glm::vec3 centre(0.0f);
  for (const glm::vec3& p : mesh.positions) {
    at.push_back(glm::vec3(place * glm::vec4(p, 1.0f)));
    centre += at.back();
    s.bottom = std::min(s.bottom, at.back().y);
  }
  centre /= static_cast<float>(at.size());
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec3 a = at[mesh.indices[i]], b = at[mesh.indices[i + 1]], c = at[mesh.indices[i + 2]];
    const glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::length(n) < 1e-9f) continue;
    glm::vec3 u = glm::normalize(n);
    if (glm::dot(u, centre - a) > 0.0f) u = -u;  // outward, whatever the winding
    s.planes.emplace_back(u, glm::dot(u, a));
  }
  return s;
}

bool inside(const Solid& s, const glm::vec3& p, float slack) {
  for (const glm::vec4& plane : s.planes)
    if (glm::dot(glm::vec3(plane), p) - plane.w > slack) return false;
  return true;
}

// Whether the segment from a to b runs through the solid (clipped plane by plane).
bool crosses(const Solid& s, const glm::vec3& a, const glm::vec3& b) {
  float in = 0.0f, out = 1.0f;
  const glm::vec3 d = b - a;
  for (const glm::vec4& plane : s.planes) {
    const glm::vec3 n(plane);
    const float along = glm::dot(n, d), gap = plane.w - glm::dot(n, a);
    if (std::abs(along) < 1e-9f) {
      if (gap < 0.0f) return false;
      continue;
    }
    const float t = gap / along;
    if (along < 0.0f)
      in = std::max(in, t);
    else
      out = std::min(out, t);
    if (in > out) return false;
  }
  return true;
}

// The middle of the skull, in the head's space.
const glm::vec3 kHeadMiddle = cc::HumanoidRig::info(cc::HumanBone::Head).shapeCenter;

using Shapes = const std::shared_ptr<cc::Mesh>& (*)(WardrobePart::Shape);

// Where a hair item's shown parts come out through a hat: a point of the hair outside the hat,
// above its lower edge and the middle of the head, with the hat between it and that middle (so
// hair around a small hat perched on top, or hanging below a hat or a helmet, is fine). "part k at (x, y, z)", the
// first such point of each part.
std::vector<std::string> pokes(const WardrobeItem& hair, const WardrobeItem& hat, Shapes shapes, float slack) {
  std::vector<Solid> solids;
  float edge = 1e9f;
  for (const WardrobePart& p : hat.parts) {
    solids.push_back(solidOf(*shapes(p.shape), bodyshapes::placement(p)));
    edge = std::min(edge, solids.back().bottom);
  }
  std::vector<std::string> out;
  for (std::size_t k = 0; k < hair.parts.size(); ++k) {
    const WardrobePart& p = hair.parts[k];
    if (p.hatHides) continue;
    const glm::mat4 place = bodyshapes::placement(p);
    for (const glm::vec3& v : shapes(p.shape)->positions) {
      const glm::vec3 w(place * glm::vec4(v, 1.0f));
      if (w.y <= std::max(edge, kHeadMiddle.y) + slack) continue;  // hair is meant to show there
      bool covered = false, through = false;
      for (const Solid& s : solids) {
        covered = covered || inside(s, w, slack);
        through = through || crosses(s, kHeadMiddle, w);
      }
      if (covered || !through) continue;
      out.push_back("part " + std::to_string(k) + " at (" + std::to_string(w.x) + ", " + std::to_string(w.y) + ", " +
                    std::to_string(w.z) + ")");
      break;
    }
  }
  return out;
}

const WardrobeCategory* named(const WardrobeFile& file, const std::string& name) {
  for (const WardrobeCategory& c : file.categories)
    if (c.name == name) return &c;
  return nullptr;
}

// How far the hair may stand out of a hat, where the two surfaces meet: two millimetres up close,
// five on the coarser passers-by, seen from the road where that is less than a pixel.
struct Detail {
  const char* name;
  Shapes shapes;
  float slack;
};
const Detail kDetails[] = {{"near", &bodyshapes::forPart, 0.002f}, {"far", &bodyshapes::forDistantPart, 0.005f}};

TEST(HairUnderHats, NoHairStylePokesOutOfAnyHat) {
  const testsupport::Shipped<WardrobeFile> shipped;
  const WardrobeFile& file = shipped.get();
  const WardrobeCategory* hair = named(file, "Hair");
  ASSERT_NE(hair, nullptr);
  int hats = 0;
  for (const WardrobeCategory& c : file.categories) {
    if (!c.hat) continue;
    for (std::size_t h = 0; h < c.items.size(); ++h) {
      if (c.items[h].parts.empty()) continue;
      ++hats;
      for (std::size_t j = 0; j < hair->items.size(); ++j)
        for (const auto& [detail, shapes, slack] : kDetails) {
          const std::vector<std::string> out = pokes(hair->items[j], c.items[h], shapes, slack);
          std::string where;
          for (const std::string& o : out) where += "\n  " + o;
          EXPECT_TRUE(out.empty()) << "hair " << j << " pokes out of " << c.name << " " << h << " (" << detail << ")"
                                   << where;
        }
    }
  }
  EXPECT_GT(hats, 0) << "the wardrobe names no hat category";
}

// A rider whose fringe and spikes a hat hides, and whose cap of hair stays under it.
const char* const kHatWardrobe = R"({
  "stage": {"characterView": {"position": [0, 1.2, 3.5], "lookAt": [0, 1, 0]},
            "backView": {"position": [3, 2, 3], "lookAt": [0, 1, 0]}},
  "characters": [{"name": "Ann", "price": 0, "skin": "#e0ac69", "trousers": "#2c3e50", "shoes": "#222222"}],
  "categories": [
    {"name": "Hair", "type": "Object", "camera": {"position": [0, 1.8, 1], "lookAt": [0, 1.6, 0]},
     "colours": ["#4a2c17"],
     "items": [
       {"coins": 0, "bone": "Head", "parts": [
         {"shape": "sphere", "at": [0, 0.18, 0], "size": [0.2, 0.15, 0.22]},
         {"shape": "sphere", "at": [0, 0.21, 0.07], "size": [0.17, 0.06, 0.08], "colour": "#00ff00", "hatHides": true}]},
       {"bone": "Head", "parts": [
         {"shape": "sphere", "at": [0, 0.18, 0], "size": [0.2, 0.15, 0.22]},
         {"shape": "box", "at": [0, 0.27, 0], "size": [0.03, 0.09, 0.03], "hatHides": true}]}
     ]},
    {"name": "Hats", "type": "Object", "hat": true, "camera": {"position": [0, 1.8, 1], "lookAt": [0, 1.6, 0]},
     "items": [
       {"coins": 0, "parts": []},
       {"bone": "Head", "parts": [{"shape": "sphere", "at": [0, 0.23, 0], "size": [0.22, 0.13, 0.23], "colour": "#0000ff"}]},
       {"bone": "Head", "parts": [{"shape": "box", "at": [0, 0.25, 0], "size": [0.21, 0.06, 0.23], "colour": "#ff0000"}]}
     ]}
  ]
})";
constexpr int kHairCategory = 0, kHatCategory = 1;

class HatsOnRiders : public wardrobetest::WardrobeTest {
 protected:
  void SetUp() override {
    engine->layout(
        [&] { rider = RiderModel::build(*engine, file, art, 0, engine->create("Riders"), RiderModel::Options{}); });
  }
  bool partShown(int hair, int part) {
    cc::GameObject* worn = rider.Category[kHairCategory].Item[static_cast<std::size_t>(hair)].Object.get();
    return worn->transform().child(part).gameObject().activeSelf();
  }

  const WardrobeFile file = WardrobeFile::parse(kHatWardrobe, "hat wardrobe");
  const OutfitArt art{file};
  Characters rider;
};

TEST_F(HatsOnRiders, AHatHidesWhatWouldPokeThroughItUntilItComesOff) {
  struct Step {
    int category, item;
    bool fringe, spikes;  // shown afterwards (each on its own hair style's model part)
  };
  const Step steps[] = {
      {kHairCategory, 0, true, true},    // bare-headed: the fringe shows
      {kHatCategory, 1, false, false},   // a beanie on
      {kHatCategory, 2, false, false},   // swapped for a cap: still hidden
      {kHairCategory, 1, false, false},  // another hair style under the cap
      {kHatCategory, 0, true, true},     // the cap off: everything back
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.category) + " " + std::to_string(s.item));
    ASSERT_TRUE(rider.Category[static_cast<std::size_t>(s.category)].wear(s.item));
    EXPECT_EQ(partShown(0, 1), s.fringe);
    EXPECT_EQ(partShown(1, 1), s.spikes);
    EXPECT_TRUE(partShown(0, 0) && partShown(1, 0)) << "the hair under a hat stays";
  }
}

TEST_F(HatsOnRiders, TheSavedOutfitHidesTheFringeUnderTheSavedHat) {
  cc::Prefs::setInt(keys::ItemId(0, kHatCategory), 1);
  std::vector<int> stored(2, 0);
  rider.putOnSavedOutfit(0, stored);
  EXPECT_FALSE(partShown(0, 1));
  EXPECT_TRUE(partShown(0, 0));
}

// Taking the rider away with a hat on: the hat's leaving shows the fringe again, on a part the
// teardown walked past already (hair comes before hats here, as in the game's wardrobe). The
// renderer list the renderer draws from must not keep the fringe, which is freed with the rider.
TEST_F(HatsOnRiders, ARiderTakenAwayInAHatLeavesNoRendererBehind) {
  for (const bool sceneLoad : {false, true}) {
    SCOPED_TRACE(sceneLoad ? "scene load" : "destroyed");
    if (sceneLoad) {
      restart();
      SetUp();
    }
    ASSERT_TRUE(rider.Category[kHatCategory].wear(1));
    ASSERT_FALSE(partShown(0, 1));
    ASSERT_FALSE(cc::MeshRenderer::all().empty());
    if (sceneLoad) {
      engine->scenes().add("Elsewhere", [](cc::Engine&) {});
      engine->scenes().load("Elsewhere");
    } else {
      engine->destroy(engine->find("Riders"));
    }
    engine->runFrames(1);
    EXPECT_EQ(engine->objectCount(), 0u);
    EXPECT_TRUE(cc::MeshRenderer::all().empty()) << cc::MeshRenderer::all().size() << " renderers left";
  }
}

TEST(HairUnderHats, APasserByInAHatHasNoFringeAndOneWithoutHasIt) {
  const WardrobeFile file = WardrobeFile::parse(kHatWardrobe, "hat wardrobe");
  bodyshapes::StreetLooks looks(file);
  const cc::Color fringe = cc::hexColor(0x00ff00);
  int hatted = 0, fringed = 0;
  for (int n = 0; n < 40; ++n) {
    const cc::Mesh& worn = *looks.look(n).worn.front().second;
    const auto has = [&](const cc::Color& c) {
      return std::find(worn.colors.begin(), worn.colors.end(), c) != worn.colors.end();
    };
    const bool hat = has(cc::hexColor(0x0000ff)) || has(cc::hexColor(0xff0000));
    hatted += hat;
    fringed += !hat && has(fringe);
    EXPECT_FALSE(hat && has(fringe)) << n;
  }
  EXPECT_GT(hatted, 0) << "no one in the crowd wears a hat";
  EXPECT_GT(fringed, 0) << "the fringe is gone from bare heads too";
}

}  // namespace
