// The corner map follows the player through a level: the rider on foot, the vehicle once the
// rider is seated, and the dot on whatever the guidance arrow points at (the rider's on foot,
// the vehicle's once riding).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/drive/Minimap.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTree.h"
#include "tests/levelplay/PlayFixture.h"
#include "world/MinimapFollower.h"

namespace playtest {
namespace {

TEST(MinimapFollower, FollowsTheRiderOnFootThenTheVehicleOnceSeatedAndTheGuidanceTarget) {
  for (int v : {5, 2}) {  // a car seats the rider at once, a bike after its mount
    SCOPED_TRACE(v);
    PlayScene s;
    s.choose("PizzaDelivery", 1, v);
    cc::Minimap* map = nullptr;
    s.build({LevelSpec{}}, [&](GameManager&) {
      cc::GameObject* o = s.engine.create("Minimap");
      o->addComponent<cc::Image>();
      map = o->addComponent<cc::Minimap>();
      o->addComponent<MinimapFollower>();
    });
    s.frames(2);
    EXPECT_EQ(map->player.get(), s.rider);
    EXPECT_EQ(map->target.get(), s.riderControl->target.get());

    // The rider as its own target (before any errand step) shows no dot under the arrow.
    s.riderControl->setTarget(s.rider);
    s.frames(1);
    EXPECT_EQ(map->target.get(), nullptr);

    s.visit(s.gm->Lv_Pizza_point);
    s.visit(s.gm->Vehicle[static_cast<std::size_t>(v)].Pizza_to_vehicle_Point);
    const Vehicles& vehicle = s.gm->Vehicle[static_cast<std::size_t>(v)];
    EXPECT_EQ(map->target.get(), vehicle.HandleTrigger.get());
    EXPECT_EQ(map->player.get(), s.rider);

    s.placeRider(vehicle.HandleTrigger->transform().position());
    s.gm->ControlUI->getIn();
    s.frames(3);
    // Walking to the get-in point and mounting is still on foot.
    if (v == 2) {
      EXPECT_EQ(map->player.get(), s.rider);
    }
    EXPECT_TRUE(s.runUntil([&] { return map->player.get() == s.vehicle(); }, 600, "the map follows the vehicle"));
    // Riding, the dot is the customer the vehicle's arrow points at.
    EXPECT_EQ(map->target.get(), s.point(0));
    EXPECT_TRUE(s.riderControl->playerCarStatus == PlayerCarStatus::Sit ||
                s.riderControl->playerBikeStatus == PlayerBikeStatus::Sit);
  }
}

// Seats the rider in vehicle v of a fresh level, with the corner map on a canvas of its own.
cc::Minimap* seatedWithMap(PlayScene& s, int v) {
  s.choose("PizzaDelivery", 1, v);
  cc::Minimap* map = nullptr;
  s.build({LevelSpec{}}, [&](GameManager&) {
    cc::GameObject* canvas = cc::ui::canvas(s.engine, "Map canvas", 5);
    cc::GameObject* o = s.engine.create("Minimap", canvas);
    auto* rt = o->addComponent<cc::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(1.0f);
    rt->sizeDelta = glm::vec2(252.0f);
    o->addComponent<cc::Image>();
    map = o->addComponent<cc::Minimap>();
    map->roads = std::make_shared<cc::RoadGraph>(cc::RoadGraph::grid(5, 5, 48, {-96, 0, -96}, 10));
    o->addComponent<MinimapFollower>();
  });
  s.frames(2);
  const Vehicles& vehicle = s.gm->Vehicle[static_cast<std::size_t>(v)];
  s.visit(s.gm->Lv_Pizza_point);
  s.visit(vehicle.Pizza_to_vehicle_Point);
  s.placeRider(vehicle.HandleTrigger->transform().position());
  s.gm->ControlUI->getIn();
  EXPECT_TRUE(s.runUntil([&] { return map->player.get() == s.vehicle(); }, 600, "the map follows the vehicle"));
  return map;
}

// What the screen shows of the player's arrow: the painted pixels of the sprite the drawing pass
// draws for it, each as its offset from the arrow's middle on the screen (x right, y down).
std::vector<glm::vec2> drawnArrow(const cc::Minimap& map) {
  std::vector<cc::UiElement> drawn;
  cc::UiTree::collect(cc::Canvas::screenSize(), drawn);
  for (const cc::UiElement& e : drawn) {
    if (&e.graphic->gameObject() != map.arrow()) continue;
    const auto& sprite = *static_cast<const cc::Image&>(*e.graphic).sprite;
    const cc::PixelRect r = sprite.rect();
    std::vector<glm::vec2> painted;
    for (int y = 0; y < r.height; ++y)
      for (int x = 0; x < r.width; ++x)
        if (sprite.texture()->getPixel(r.x + x, r.y + y).a > 0.5f)
          painted.emplace_back((x + 0.5f) / r.width * e.rect.width() - e.rect.width() / 2,
                               (y + 0.5f) / r.height * e.rect.height() - e.rect.height() / 2);
    return painted;
  }
  ADD_FAILURE() << "the arrow is not drawn";
  return {};
}

// Turning the vehicle turns the drawn arrow with it, and nothing of the arrow but its nose sticks
// out: a marker with corners all round reads as pointing along any of them.
TEST(MinimapFollower, TheDrawnArrowPointsWhereTheVehicleHeads) {
  PlayScene s;
  cc::Minimap* map = seatedWithMap(s, 5);
  // Right turns from west, as a player makes them: west, north, east, south, and the diagonals.
  for (float yaw : {270.0f, 315.0f, 0.0f, 22.5f, 45.0f, 90.0f, 135.0f, 180.0f, 225.0f}) {
    SCOPED_TRACE(yaw);
    s.vehicle()->transform().setEulerAngles({0.0f, yaw, 0.0f});
    s.frames(1);
    const float a = glm::radians(yaw);
    const glm::vec2 heading{std::sin(a), -std::cos(a)};  // north is up the screen
    const std::vector<glm::vec2> painted = drawnArrow(*map);
    ASSERT_FALSE(painted.empty());
    float reach = 0;
    for (const glm::vec2& p : painted) reach = std::max(reach, glm::length(p));
    int out = 0, astray = 0;
    for (const glm::vec2& p : painted) {
      if (glm::length(p) < reach * 0.7f) continue;
      ++out;
      if (glm::dot(glm::normalize(p), heading) < std::cos(glm::radians(30.0f))) ++astray;
    }
    EXPECT_GT(out, 0);
    EXPECT_EQ(astray, 0) << "of " << out << " pixels far out from the arrow's middle";
  }
}

}  // namespace
}  // namespace playtest
