// The minimap shows the roads, the player's arrow and the target where a player expects them,
// without painting anything per frame, and paints nothing at all headless.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/drive/Minimap.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/store/ScratchDir.h"

namespace cc {
namespace {

// Sets a minimap over two crossing roads and reads back what it shows, from the texture's pixels
// and from the anchors of its marker objects. A test moves the player or the target, usually calls
// repaint() so that the map catches up without a frame, and turns world points into map pixels
// with toMap() to know where to look. World +X is east and +Z north, while map pixels count y
// downwards. GoogleTest builds a new fixture for each test, so no position or route carries over.
struct MinimapFixture : ::testing::Test {
  Engine e;
  GameObject* player = e.create("player");
  GameObject* target = e.create("target");
  Minimap* map = nullptr;
  void SetUp() override {
    auto roads = std::make_shared<RoadGraph>();
    const int a = roads->addNode({-200, 0, 40}), b = roads->addNode({200, 0, 40});
    roads->addRoad(a, b, 8.0f);  // an east-west road 40 m north of the player
    // The roads cross at (0, 0, 40) but share no node there: enough for painting, though the graph
    // itself has no junction at that point.
    roads->addRoad(roads->addNode({0, 0, -300}), roads->addNode({0, 0, 300}), 8.0f);  // and one north-south
    e.layout([&] {
      GameObject* go = e.create("minimap");
      go->addComponent<RectTransform>();
      go->addComponent<Image>();
      map = go->addComponent<Minimap>();
      map->roads = roads;
      map->player = player;
      map->target = target;
    });
  }
  // The colour shown at a point of the map as it is now.
  Color at(glm::vec2 p) const {
    // Map pixels count from the corner of the view, not of the texture, so the corner is added
    // before reading.
    const glm::ivec2 c = map->viewCorner();
    return map->texture()->getPixel(c.x + static_cast<int>(p.x), c.y + static_cast<int>(p.y));
  }
  // A marker's centre on the map, in map pixels (y down).
  glm::vec2 markerAt(GameObject* marker) const {
    const auto* rt = marker->getComponent<RectTransform>();
    // Anchors are fractions with y up, hence the flip below: on a 200 pixel map a middle of (0.5,
    // 0.75) gives (100, 50).
    const glm::vec2 mid = (rt->anchorMin + rt->anchorMax) * 0.5f * static_cast<float>(map->pixels);
    return {mid.x, static_cast<float>(map->pixels) - mid.y};
  }
};

TEST_F(MinimapFixture, NorthIsUpAndTheRoadsAreWhereTheyLieAsThePlayerMoves) {
  for (const glm::vec3 standing : {glm::vec3(0), glm::vec3(60, 0, 10), glm::vec3(-150, 0, 250)}) {
    player->transform().setPosition(standing);
    map->repaint();
    const glm::vec2 road = map->toMap({standing.x, 0, 40}, standing);
    const glm::vec2 other = map->toMap({0, 0, standing.z}, standing);
    // A road is checked only when near enough to be in view. The third position is 210 m from this
    // road and 150 m from the other, so it tests the background alone.
    if (std::abs(standing.z - 40) < 80) {
      EXPECT_GT(at(road).r, 0.7f) << "east-west road, from x " << standing.x;
    }
    if (std::abs(standing.x) < 80) {
      EXPECT_GT(at(other).r, 0.7f) << "north-south road, from x " << standing.x;
    }
    EXPECT_LT(at(map->toMap({standing.x + 30, 0, standing.z + 70}, standing)).r, 0.3f) << "background elsewhere";
  }
  EXPECT_LT(map->toMap({0, 0, 40}, {0, 0, 0}).y, map->pixels / 2.0f) << "a road to the north is above the centre";
}

TEST_F(MinimapFixture, MovingThePlayerRepaintsNothing) {
  // Taken before the first move, so a single repaint in the 30 frames, which carry the player 87 m
  // east, would show as a changed revision.
  const auto revision = map->texture()->revision();
  for (int i = 0; i < 30; ++i) {
    player->transform().setPosition({static_cast<float>(i) * 3, 0, 0});
    e.frame(1.0f / 60);
  }
  EXPECT_EQ(map->texture()->revision(), revision);
  EXPECT_NEAR(markerAt(map->arrow()).x, map->pixels / 2.0f, 0.5f) << "the arrow stays in the middle";
}

TEST_F(MinimapFixture, TargetOffTheMapStaysAtItsEdgeAndHidesWithItsObject) {
  target->transform().setPosition({1000, 0, 0});  // far east
  map->repaint();
  // The dot's centre is held 6 pixels inside the border. The target is due east, so only x is
  // clamped and y stays in the middle.
  const float edge = static_cast<float>(map->pixels) - 6.0f;
  EXPECT_NEAR(markerAt(map->dot()).x, edge, 0.5f);
  EXPECT_NEAR(markerAt(map->dot()).y, map->pixels / 2.0f, 0.5f);
  EXPECT_TRUE(map->dot()->activeSelf());
  target->setActive(false);
  map->repaint();
  EXPECT_FALSE(map->dot()->activeSelf());
  target->setActive(true);
  target->transform().setPosition({0, 0, 45});  // just north
  map->repaint();
  EXPECT_NEAR(markerAt(map->dot()).y, map->toMap({0, 0, 45}, {0, 0, 0}).y, 0.5f);
}

TEST_F(MinimapFixture, TheArrowPointsAlongTheHeading) {
  const struct {
    float yaw;
    // Sixteenths of a turn, 22.5 degrees each, rounded and wrapped: -45 is -2, so 14; 350 is 15.6,
    // which rounds to 16 and so to 0.
    int heading;
  } cases[] = {{0, 0}, {90, 4}, {180, 8}, {270, 12}, {-45, 14}, {350, 0}};
  for (const auto& c : cases) {
    player->transform().setEulerAngles({0, c.yaw, 0});
    map->repaint();
    EXPECT_EQ(map->heading(), c.heading) << "yaw " << c.yaw;
  }
}

TEST_F(MinimapFixture, TheWayShowsOverTheRoadsUntilItIsCleared) {
  player->transform().setPosition({0, 0, 0});
  const glm::vec3 corner{0, 0, 40}, along{-60, 0, 40};
  const glm::vec2 onWay = map->toMap((corner + along) * 0.5f, {0, 0, 0});
  const glm::vec2 offWay = map->toMap({60, 0, 40}, {0, 0, 0});  // the same road the other way
  map->setRoute({{0, 0, 0}, corner, along});
  map->repaint();
  const Color way = at(onWay);
  EXPECT_GT(way.r, 0.9f);
  // Red is high for road and way alike, so green tells them apart: about 0.82 on a road.
  EXPECT_LT(way.g, 0.5f) << "the way is not the road's colour";
  EXPECT_LT(std::abs(at(offWay).g - 0.82f), 0.05f) << "the rest of the road stays as it was";
  const auto revision = map->texture()->revision();
  map->setRoute({{0, 0, 0}, corner, along});
  EXPECT_EQ(map->texture()->revision(), revision) << "the same way paints nothing";
  // No repaint() follows, so setRoute() itself has to bring the road's colour back.
  map->setRoute({});
  EXPECT_LT(std::abs(at(onWay).g - 0.82f), 0.05f) << "a cleared way leaves the road";
}

TEST(MinimapWholeTown, ShowsEveryRoadAndThePlayerWhereHeIs) {
  Engine e;
  GameObject* player = e.create("player");
  player->transform().setPosition({90, 0, -90});  // the south-east corner
  Minimap* map = nullptr;
  e.layout([&] {
    GameObject* go = e.create("map");
    go->addComponent<RectTransform>();
    go->addComponent<Image>();
    map = go->addComponent<Minimap>();
    // Junctions lie at -90, 0 and 90 on both axes, which puts the player exactly on a corner one.
    map->roads = std::make_shared<RoadGraph>(RoadGraph::grid(3, 3, 90, {-90, 0, -90}, 10));
    map->wholeTown = true;
    map->pixels = 360;
    map->player = player;
  });
  e.frame(1.0f / 60);
  const glm::ivec2 c = map->viewCorner();
  for (const glm::vec3 junction : {glm::vec3(-90, 0, -90), glm::vec3(90, 0, 90), glm::vec3(0, 0, 0)}) {
    // The view is centred on the town here, not on the player, so toMap() is given centre().
    const glm::vec2 p = map->toMap(junction, map->centre());
    ASSERT_GE(p.x, 0);
    ASSERT_LE(p.x, map->pixels);
    EXPECT_GT(map->texture()->getPixel(c.x + static_cast<int>(p.x), c.y + static_cast<int>(p.y)).r, 0.7f);
  }
  const auto* rt = map->arrow()->getComponent<RectTransform>();
  // Left as anchor fractions with y up, unlike markerAt(), so south is near 0.
  const glm::vec2 mid = (rt->anchorMin + rt->anchorMax) * 0.5f;
  EXPECT_GT(mid.x, 0.9f) << "east is right";
  EXPECT_LT(mid.y, 0.1f) << "south is down";
}

TEST(MinimapHeadless, PaintsNothing) {
  ScratchDir dir;
  AppOptions o;
  o.dataDir = dir.path();
  o.headless = true;
  // Locals are destroyed in reverse order, so the engine and its map go before the scope, the
  // application and the scratch directory.
  Application app(o);
  Application::Scope scope(app);
  Engine e;
  Minimap* map = nullptr;
  e.layout([&] {
    GameObject* go = e.create("minimap");
    go->addComponent<Image>();
    map = go->addComponent<Minimap>();
    map->roads = std::make_shared<RoadGraph>(RoadGraph::grid(3, 3, 60, {0, 0, 0}, 12));
  });
  // The map has roads and a frame to paint them in, so a null texture and arrow come from running
  // headless, not from having nothing to show.
  e.frame(1.0f / 60);
  EXPECT_EQ(map->texture(), nullptr);
  EXPECT_EQ(map->arrow(), nullptr);
}

}  // namespace
}  // namespace cc
