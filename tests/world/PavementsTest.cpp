// What stands under a point of the town: the road is at ground level, the kerb and the pavement
// beside it a little higher, the pavement stops short of the junctions, and the shop's floor is
// a step of its own.
#include <gtest/gtest.h>

#include "levelplay/LevelFile.h"
#include "world/Pavements.h"

namespace {

// One 100 m street along +X from the origin (10 m of road, 3 m of pavement each side), and a
// shop 20 m wide and 16 m deep whose door faces the street from z = 20.
LevelFile oneStreet() {
  LevelFile f;
  f.roadNodes = {{0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}};
  f.roadSegments = {{0, 1}};
  f.roadWidth = 10.0f;
  f.pavementWidth = 3.0f;
  f.shop.pose = {{50.0f, 0.0f, 20.0f}, 0.0f};
  f.shop.width = 20.0f;
  f.shop.depth = 16.0f;
  return f;
}

TEST(Pavements, TheTopUnderAPointIsTheRoadTheKerbThePavementOrTheShopFloor) {
  const Pavements pavements(oneStreet());
  const struct {
    glm::vec3 at;
    float top;
    const char* what;
  } cases[] = {
      {{50.0f, 0.0f, 0.0f}, 0.0f, "the middle of the road"},
      {{50.0f, 0.0f, 4.9f}, 0.0f, "the road at the kerb's foot"},
      {{50.0f, 0.0f, 5.1f}, kKerbTop, "on the kerb"},
      {{50.0f, 0.0f, -5.1f}, kKerbTop, "on the other side's kerb"},
      {{50.0f, 0.0f, 6.5f}, kPavementTop, "on the pavement"},
      {{50.0f, 0.0f, 8.1f}, 0.0f, "past the pavement, on the grass"},
      {{2.0f, 0.0f, 6.5f}, 0.0f, "beside the road inside the junction's square"},
      {{50.0f, 3.0f, 6.5f}, kPavementTop, "the height of the point itself does not matter"},
      {{50.0f, 0.0f, 28.0f}, kShopFloorTop, "inside the shop"},
      {{61.0f, 0.0f, 28.0f}, 0.0f, "beside the shop"},
      {{50.0f, 0.0f, 37.0f}, 0.0f, "behind the shop"},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(pavements.heightAt(c.at), c.top) << c.what;
}

TEST(Pavements, AStreetOfNoLengthAddsNoPavement) {
  LevelFile f = oneStreet();
  f.roadNodes.push_back({30.0f, 0.0f, 40.0f});
  f.roadSegments.push_back({2, 2});
  const Pavements pavements(f);
  EXPECT_FLOAT_EQ(pavements.heightAt({30.0f, 0.0f, 46.0f}), 0.0f);
}

}  // namespace
