// The minimap paints roads, the player's arrow and the target where a player expects them.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/drive/Minimap.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

namespace cc {
namespace {

// Builds a minimap with one road, a player and a target, then reads single pixels of its texture
// to see what was painted where. Tests that move, turn or hide an object call repaint() before
// they look. The engine is declared first because the initialisers of player and target already
// use it.
struct MinimapFixture : ::testing::Test {
  Engine e;
  GameObject* player = e.create("player");
  GameObject* target = e.create("target");
  Minimap* map = nullptr;
  void SetUp() override {
    auto roads = std::make_shared<RoadGraph>();
    const int a = roads->addNode({-200, 0, 40}), b = roads->addNode({200, 0, 40});
    roads->addRoad(a, b, 8.0f);  // an east-west road 40 m north of the player
    e.layout([&] {
      GameObject* go = e.create("minimap");
      go->addComponent<Image>();
      map = go->addComponent<Minimap>();
      map->roads = roads;
      map->player = player;
      map->target = target;
    });
  }
  Color at(glm::vec2 p) const { return map->texture()->getPixel(static_cast<int>(p.x), static_cast<int>(p.y)); }
};

TEST_F(MinimapFixture, NorthIsUpAndTheRoadIsWhereItLies) {
  // The second argument is the player's position, which lies at the map's centre. Rows count
  // downwards from the top, so north, which is +Z, means a smaller y.
  const glm::vec2 road = map->toMap({0, 0, 40}, {0, 0, 0});
  EXPECT_LT(road.y, map->pixels / 2.0f) << "a road to the north is above the centre";
  EXPECT_GT(at(road).r, 0.7f);
  EXPECT_LT(at({5, 5}).r, 0.3f) << "background elsewhere";
}

TEST_F(MinimapFixture, TargetOffTheMapStaysAtItsEdgeAndHidesWithItsObject) {
  target->transform().setPosition({1000, 0, 0});  // far east
  map->repaint();
  // Six pixels in from the right-hand side, where the marker must be held although the target is
  // 1000 m away.
  const float edge = static_cast<float>(map->pixels) - 6.0f;
  EXPECT_GT(at({edge, map->pixels / 2.0f}).r, 0.9f);
  EXPECT_GT(at({edge, map->pixels / 2.0f}).g, 0.6f);
  target->setActive(false);
  map->repaint();
  // Green tells the marker from what lies beneath it: above 0.6 while the target is shown, below
  // once it is hidden.
  EXPECT_LT(at({edge, map->pixels / 2.0f}).g, 0.6f);
}

TEST_F(MinimapFixture, TheArrowPointsAlongTheHeading) {
  player->transform().setEulerAngles({0, 90, 0});  // facing east
  map->repaint();
  const float c = map->pixels / 2.0f;
  EXPECT_GT(at({c + 4, c}).b, 0.8f) << "the tip is east of the centre";
  // Eight pixels behind the centre the arrow's blue must be gone, so the shape has a direction and
  // is not just a dot.
  EXPECT_LT(at({c - 8, c}).b, 0.8f);
}

}  // namespace
}  // namespace cc
