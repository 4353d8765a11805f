// The 3D pass's order, on a small street seen from a rider's eyes: what stands comes before the
// floors it stands on, floors from the highest down, solid things near to far, blended ones last
// and far to near.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/DrawOrder.h"

namespace app {
namespace {

struct Thing {
  std::string name;
  glm::vec3 min, max;
  bool transparent = false;
};

const glm::vec3 kEye{0.0f, 1.6f, 0.0f};

// The street: a ground box much larger than the view (its centre under the rider), a road slab
// on it, a kerb on the road's edge, a house 20 m ahead and one 40 m ahead, an awning over the
// rider's head, and two panes of glass.
const Thing kGround{"ground", {-150.0f, -1.0f, -150.0f}, {150.0f, 0.0f, 150.0f}};
const Thing kRoad{"road", {-4.0f, 0.0f, -60.0f}, {4.0f, 0.02f, 60.0f}};
const Thing kKerb{"kerb", {4.0f, 0.0f, -60.0f}, {4.3f, 0.15f, 60.0f}};
const Thing kNearHouse{"near house", {6.0f, 0.0f, 15.0f}, {14.0f, 9.0f, 25.0f}};
const Thing kFarHouse{"far house", {6.0f, 0.0f, 35.0f}, {14.0f, 9.0f, 45.0f}};
const Thing kAwning{"awning", {-3.0f, 3.0f, -3.0f}, {3.0f, 3.05f, 3.0f}};
const Thing kNearGlass{"near glass", {-1.0f, 0.5f, 5.0f}, {1.0f, 2.5f, 5.1f}, true};
const Thing kFarGlass{"far glass", {-1.0f, 0.5f, 30.0f}, {1.0f, 2.5f, 30.1f}, true};

DrawRank rank(const Thing& t) { return rankDraw(t.min, t.max, kEye, t.transparent); }

TEST(DrawOrder, PairsComeInTheOrderThatShadesFewestHiddenPixels) {
  const struct {
    const char* why;
    Thing first, second;
  } cases[] = {
      {"a house stands on the ground, whose centre is nearer", kFarHouse, kGround},
      {"the road lies on the ground and covers it", kRoad, kGround},
      {"the kerb stands on the road's edge", kKerb, kRoad},
      {"solid things near to far", kNearHouse, kFarHouse},
      {"an awning over the eye is no floor: near to far like a house", kAwning, kNearHouse},
      {"blended things after every solid one, floors too", kGround, kNearGlass},
      {"blended things far to near", kFarGlass, kNearGlass},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(drawnBefore(rank(c.first), rank(c.second))) << c.why;
    EXPECT_FALSE(drawnBefore(rank(c.second), rank(c.first))) << c.why;
  }
}

TEST(DrawOrder, TheWholeStreetSortsIntoOneOrder) {
  std::vector<Thing> street{kGround, kFarGlass, kRoad, kFarHouse, kNearGlass, kKerb, kAwning, kNearHouse};
  std::sort(street.begin(), street.end(), [](const Thing& a, const Thing& b) { return drawnBefore(rank(a), rank(b)); });
  std::vector<std::string> names;
  for (const Thing& t : street) names.push_back(t.name);
  EXPECT_EQ(names, (std::vector<std::string>{"awning", "near house", "far house", "kerb", "road", "ground", "far glass",
                                             "near glass"}));
}

}  // namespace
}  // namespace app
