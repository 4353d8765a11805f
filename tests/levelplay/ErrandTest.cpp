// The errand on foot: the counter, the serving table on serving levels, the stowing point and
// the get-in zone, walked into as a player would.
#include <gtest/gtest.h>

#include "tests/levelplay/PlayFixture.h"

namespace playtest {
namespace {

// Plays the on-foot part of a delivery by sending the rider into one trigger object after another
// and checking what the game manager and the rider's control show after each visit. The errand is
// followed as a chain: the hands take or release a box, and the rider's target moves from the
// counter to the table or the stowing point, and onward from there. Each test builds its own
// scene, calling choose before build.
IkControll* posture(PlayScene& s) { return s.rider->getComponent<IkControll>(); }

TEST(Errand, WithoutServingTheFirstCounterVisitHandsOverTheDeliveryPizzaAndStartsTheClock) {
  PlayScene s;
  s.choose("PizzaDelivery", 1);
  s.build();
  s.frames(2);
  EXPECT_FALSE(s.riderControl->Pizza->activeSelf());
  EXPECT_FALSE(s.riderControl->Shop_Pizza->activeSelf());

  s.visit(s.gm->Lv_Pizza_point);
  EXPECT_FALSE(s.gm->Lv_Pizza_point->activeSelf());
  EXPECT_TRUE(s.gm->istimeActivate);
  EXPECT_TRUE(s.gm->Timer_Panel->activeSelf());
  // The flag above only says the clock was started. A reading below 100 shows that it has also
  // counted down within the visit's own frames.
  EXPECT_LT(s.gm->time, 100.0f);
  EXPECT_TRUE(s.riderControl->Pizza->activeSelf());
  // The box's first two children are its grips, right hand first and left hand second. Reordering
  // them would swap the hands.
  EXPECT_EQ(posture(s)->rightHandObj.get(), &s.riderControl->Pizza->transform().child(0).gameObject());
  EXPECT_EQ(posture(s)->leftHandObj.get(), &s.riderControl->Pizza->transform().child(1).gameObject());
  // The test chooses no vehicle, so index 5 has to be the one the scene rides by default.
  const Vehicles& v = s.gm->Vehicle[5];
  EXPECT_EQ(s.riderControl->target.get(), v.Pizza_to_vehicle_Point.get());
  EXPECT_TRUE(v.Pizza_to_vehicle_Point->activeSelf());
  EXPECT_FALSE(s.gm->Shop_boundaries->activeSelf());
  EXPECT_TRUE(s.gm->Big_map_button->activeSelf());
  EXPECT_TRUE(s.gm->Calculate_button->activeSelf());
  EXPECT_TRUE(GameManagerTestAccess::starthappiness(*s.gm));
  EXPECT_TRUE(s.gm->Message_Panel->activeSelf());
  EXPECT_EQ(s.text(s.gm->Message), "deliver it");

  // The stowing point: the box goes into the vehicle, the hands let go, the get-in zone shows.
  s.visit(v.Pizza_to_vehicle_Point);
  EXPECT_FALSE(v.Pizza_to_vehicle_Point->activeSelf());
  EXPECT_FALSE(s.riderControl->Pizza->activeSelf());
  EXPECT_FALSE(posture(s)->enabled());
  EXPECT_TRUE(v.HandleTrigger->activeSelf());
  EXPECT_EQ(s.riderControl->target.get(), v.HandleTrigger.get());
}

TEST(Errand, AServingLevelVisitsTheCounterTwiceAndStartsTheClockOnlyOnTheSecond) {
  PlayScene s;
  s.choose("PizzaDelivery", 1);
  s.build({{1, true, 100}});
  s.frames(2);
  cc::GameObject* table = s.serving.table.get();
  cc::GameObject* guest = s.serving.guest.get();
  EXPECT_FALSE(table->activeSelf());

  s.visit(s.gm->Lv_Pizza_point);
  EXPECT_FALSE(s.gm->istimeActivate);
  EXPECT_FALSE(s.gm->Timer_Panel->activeSelf());
  // The full 100 must be left after the serving visit: time spent on the table is not taken from
  // the delivery.
  EXPECT_FLOAT_EQ(s.gm->time, 100.0f);
  EXPECT_TRUE(table->activeSelf());
  EXPECT_TRUE(guest->activeSelf());
  EXPECT_TRUE(s.riderControl->Shop_Pizza->activeSelf());
  EXPECT_FALSE(s.riderControl->Pizza->activeSelf());
  EXPECT_EQ(posture(s)->rightHandObj.get(), &s.riderControl->Shop_Pizza->transform().child(0).gameObject());
  EXPECT_EQ(s.riderControl->target.get(), table);
  EXPECT_EQ(s.text(s.gm->Message), "serve it");
  // Already true while the pizza is still in the rider's hands, so the flag means it was handed
  // out, not that it reached the table.
  EXPECT_TRUE(GameManagerTestAccess::isserved(*s.gm));

  // The table: the pizza is put down and stays there; back to the counter.
  s.visit(table);
  EXPECT_FALSE(table->activeSelf());
  // Here the hands let go by losing their grips, whereas stowing the box switches the whole
  // component off.
  EXPECT_EQ(posture(s)->rightHandObj.get(), nullptr);
  EXPECT_EQ(posture(s)->leftHandObj.get(), nullptr);
  cc::Transform& served = s.riderControl->Shop_Pizza->transform();
  // A box still hanging from the rider would be carried off on the walk back to the counter, and
  // the last distance check would fail.
  EXPECT_EQ(served.parent(), nullptr);
  const glm::vec3 spot = s.serving.putDown->transform().position();
  EXPECT_NEAR(glm::length(served.position() - spot), 0.0f, 1e-4f);
  EXPECT_TRUE(s.gm->Lv_Pizza_point->activeSelf());
  EXPECT_EQ(s.riderControl->target.get(), s.gm->Lv_Pizza_point.get());
  EXPECT_EQ(s.text(s.gm->Message), "to the shop");
  EXPECT_FALSE(s.gm->istimeActivate);

  s.visit(s.gm->Lv_Pizza_point);
  EXPECT_TRUE(s.gm->istimeActivate);
  EXPECT_TRUE(s.gm->Timer_Panel->activeSelf());
  EXPECT_TRUE(s.riderControl->Pizza->activeSelf());
  EXPECT_EQ(s.text(s.gm->Message), "deliver it");
  // The served pizza stays on the table for the rest of the level.
  s.frames(30);
  EXPECT_NEAR(glm::length(served.position() - spot), 0.0f, 1e-4f);
  EXPECT_TRUE(s.riderControl->Shop_Pizza->activeSelf());
}

TEST(Errand, TheRidersArrowPointsAtTheTarget) {
  PlayScene s;
  s.choose("PizzaDelivery", 1);
  s.build();
  s.frames(2);
  const cc::Transform& arrow = s.riderControl->Arrow->transform();
  const glm::vec3 toCounter = glm::normalize(s.gm->Lv_Pizza_point->transform().position() - arrow.position());
  // Both vectors have length 1, so the dot product is the cosine of the angle between them: 0.999
  // allows about 2.6 degrees.
  EXPECT_GT(glm::dot(arrow.forward(), toCounter), 0.999f);
}

}  // namespace
}  // namespace playtest
