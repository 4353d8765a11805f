// The corner map follows the player through a level: the rider on foot, the vehicle once the
// rider is seated, and the dot on whatever the guidance arrow points at (the rider's on foot,
// the vehicle's once riding).
#include <gtest/gtest.h>

#include "platform/drive/Minimap.h"
#include "platform/ui/Image.h"
#include "tests/play/PlayFixture.h"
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

}  // namespace
}  // namespace playtest
