// The hand-over at a customer: the walker walks to the stop marker, holds the pizza out, the
// customer takes it, and the delivery moves on to the next customer or wins the level.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/levelplay/PlayFixture.h"

namespace playtest {
namespace {

// Parks the vehicle at customer i and runs until the walker appears.
void parkAt(PlayScene& s, int i) {
  s.gm->driving = true;
  s.gm->istimeActivate = true;
  s.placeVehicle(deliveryPosition(i));
  ASSERT_TRUE(s.runUntil([&] { return s.walker(i)->activeSelf(); }, 400, "the walker comes out"));
}

// A delivery level of `customers` customers, started, with no coins in the wallet.
void startLevel(PlayScene& s, int customers) {
  s.choose("PizzaDelivery", 1);
  cc::Wallet::setFunds(currency::coins, 0);
  s.build({{customers, false, 100}});
  s.frames(2);
}

// Counts the hub's win sequence by the payments it makes.
int payments(int before) { return cc::Wallet::getFunds(currency::coins) != before ? 1 : 0; }

TEST(HandOver, TheWalkerStopsAtTheMarkerAndTheCustomerTakesThePizza) {
  PlayScene s;
  startLevel(s, 2);
  parkAt(s, 0);
  cc::GameObject* w = s.walker(0);
  auto* mover = w->getComponent<boymovement>();
  s.frames(1);
  EXPECT_FALSE(s.gm->driving);
  EXPECT_FALSE(s.gm->Timer_Panel->activeSelf());
  EXPECT_EQ(mover->target.get(), s.level()->customer(0)->anchor.get());
  EXPECT_EQ(w->getComponent<cc::Animator>()->currentStateName(), "walk");
  const float startX = w->transform().position().x;
  s.frames(10);
  EXPECT_GT(w->transform().position().x, startX);  // toward the customer, along +X

  ASSERT_TRUE(s.runUntil([] { return boymovement::stop; }, 300, "the walker stops at the marker"));
  EXPECT_TRUE(mover->pizzaaway);
  const glm::vec3 stoppedAt = w->transform().position();
  s.frames(5);
  EXPECT_EQ(w->transform().position(), stoppedAt);
  EXPECT_EQ(w->getComponent<cc::Animator>()->currentStateName(), "handoff");

  // "handoff" fires Give; "receive" fires Take: the pizza ends up in the customer's hand.
  cc::GameObject* customer = &s.level()->customer(0)->anchor->transform().child(0).gameObject();
  auto* taker = customer->getComponent<idlescript>();
  ASSERT_TRUE(s.runUntil([&] { return static_cast<bool>(taker->pizza); }, 120, "the customer takes the pizza"));
  ASSERT_EQ(taker->pizza.get(), mover->piza.get());
  EXPECT_FALSE(w->getComponent<IkControll>()->enabled());
  EXPECT_EQ(customer->getComponent<cc::Animator>()->currentStateName(), "receive");
  s.seconds(0.6f);
  EXPECT_EQ(mover->piza->transform().parent(), &taker->hand->transform());
  EXPECT_NEAR(glm::length(mover->piza->transform().localPosition()), 0.0f, 1e-5f);
  EXPECT_NEAR(std::abs(glm::dot(mover->piza->transform().rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);
}

TEST(HandOver, AFirstCustomerOfTwoAdvancesTheDeliveryAndFreesTheVehicle) {
  PlayScene s;
  startLevel(s, 2);
  parkAt(s, 0);
  cc::Log::Capture log;
  ASSERT_TRUE(s.runUntil([&] { return s.gm->current_delivery != 0; }, 600, "the delivery moves on"));
  EXPECT_TRUE(log.contains("Pizaa gaya"));
  EXPECT_EQ(s.gm->current_delivery, 1);
  EXPECT_EQ(s.gm->currentdeliveytoshow, 2);
  EXPECT_EQ(s.text(s.gm->current_custmernumber), "2");
  EXPECT_FALSE(s.point(0)->activeSelf());
  EXPECT_TRUE(s.point(1)->activeSelf());
  EXPECT_TRUE(s.gm->driving);
  EXPECT_TRUE(s.gm->istimeActivate);
  EXPECT_TRUE(s.gm->Maincamera->activeSelf());
  EXPECT_TRUE(s.gm->Timer_Panel->activeSelf());
  EXPECT_TRUE(s.gm->Controls_Canvas->activeSelf());
  EXPECT_FALSE(bodies::isFrozen(*s.vehicle()));
  // Not the last customer: the level goes on.
  s.seconds(3.0f);
  EXPECT_EQ(s.gm->outcome(), GameManager::Outcome::Playing);
  EXPECT_EQ(cc::Wallet::getFunds(currency::coins), 0);

  parkAt(s, 1);
  ASSERT_TRUE(s.runUntil([&] { return s.gm->outcome() != GameManager::Outcome::Playing; }, 600, "the level ends"));
  EXPECT_EQ(s.gm->outcome(), GameManager::Outcome::Won);
  EXPECT_EQ(s.gm->current_delivery, 1);
  EXPECT_EQ(s.text(s.gm->current_custmernumber), "2");
  EXPECT_GT(cc::Wallet::getFunds(currency::coins), 200);
}

TEST(HandOver, TheLastCustomerWinsOnceThoughTheWinIsScheduledEveryFrame) {
  PlayScene s;
  startLevel(s, 1);
  parkAt(s, 0);
  cc::Ref<cc::GameObject> w = s.walker(0);
  ASSERT_TRUE(s.runUntil([] { return boymovement::stop; }, 300, "the walker stops at the marker"));
  ASSERT_TRUE(w->getComponent<boymovement>()->isInvoking("levelcomplete"));
  int paid = 0, before = 0;
  for (int n = 0; n < 300; ++n) {
    before = cc::Wallet::getFunds(currency::coins);
    s.frames(1);
    paid += payments(before);
  }
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(s.gm->outcome(), GameManager::Outcome::Won);
  EXPECT_TRUE(s.gm->Complete_Panel->activeSelf());
  // One customer: the counter reads 1 of 1 and the delivery index never moved.
  EXPECT_EQ(s.gm->current_delivery, 0);
  EXPECT_EQ(s.text(s.gm->current_custmernumber), "1");
  EXPECT_EQ(s.text(s.gm->totalcustomers), "1");
  EXPECT_FALSE(w);  // the first run removed the walker
}

TEST(HandOver, ALongFrameDueForSeveralScheduledWinsStillPaysOnce) {
  PlayScene s;
  startLevel(s, 1);
  parkAt(s, 0);
  ASSERT_TRUE(s.runUntil([] { return boymovement::stop; }, 300, "the walker stops at the marker"));
  s.frames(30);          // thirty wins scheduled, 2 s from thirty different frames
  s.engine.frame(3.0f);  // one hitch makes every one of them due at once
  s.frames(5);
  EXPECT_EQ(s.gm->outcome(), GameManager::Outcome::Won);
  EXPECT_EQ(std::to_string(cc::Wallet::getFunds(currency::coins)), s.text(s.gm->Total_Coins));
}

TEST(HandOver, AWalkerThatNeverReachesAMarkerKeepsWalking) {
  PlayScene s;
  startLevel(s, 1);
  // No marker: the walker arrives on the customer anchor and stands there in "walk".
  s.level()->customer(0)->handOver->transform().find("Stop marker")->gameObject().setActive(false);
  parkAt(s, 0);
  auto* mover = s.walker(0)->getComponent<boymovement>();
  s.seconds(4.0f);
  EXPECT_FALSE(boymovement::stop);
  EXPECT_NEAR(glm::length(s.walker(0)->transform().position() - mover->target->transform().position()), 0.0f, 1e-4f);
  EXPECT_EQ(s.walker(0)->getComponent<cc::Animator>()->currentStateName(), "walk");
  EXPECT_EQ(s.gm->outcome(), GameManager::Outcome::Playing);
}

// The level names its walker and customer: laid out in another order, the same ones play.
TEST(HandOver, TheWalkerAndCustomerAreTheOnesTheLevelNames) {
  PlayScene s;
  startLevel(s, 1);
  const CustomerSpot& spot = *s.level()->customer(0);
  spot.walker->transform().setSiblingIndex(1);  // behind the stop marker
  spot.anchor->transform().setSiblingIndex(2);  // behind the hand-over group
  parkAt(s, 0);
  s.frames(1);
  EXPECT_EQ(s.walker(0)->getComponent<boymovement>()->target.get(), spot.anchor.get());
  ASSERT_TRUE(s.runUntil([&] { return s.gm->outcome() == GameManager::Outcome::Won; }, 600, "the level is won"));
}

TEST(HandOver, AWalkerWithNoSpeedTurnsButStays) {
  PlayScene s;
  startLevel(s, 1);
  s.walker(0)->getComponent<boymovement>()->speed = 0.0f;
  parkAt(s, 0);
  cc::GameObject* w = s.walker(0);
  w->transform().setRotation(cc::eulerToQuat({0.0f, 180.0f, 0.0f}));
  const glm::vec3 at = w->transform().position();
  s.seconds(1.0f);
  EXPECT_EQ(w->transform().position(), at);
  EXPECT_GT(glm::dot(w->transform().forward(), glm::vec3(1, 0, 0)), 0.999f);
  EXPECT_EQ(w->getComponent<cc::Animator>()->currentStateName(), "walk");
}

TEST(HandOver, ACustomerToldToLeaveGoesOnceItHoldsNoPizza) {
  PlayScene s;
  startLevel(s, 1);
  cc::GameObject* customer = &s.level()->customer(0)->anchor->transform().child(0).gameObject();
  auto* c = customer->getComponent<idlescript>();
  EXPECT_EQ(idlescript::ins.get(), c);  // the first customer that started
  cc::Ref<cc::GameObject> alive = customer;
  c->destroy = true;
  c->pizza = s.riderControl->Pizza;
  s.frames(3);
  EXPECT_TRUE(alive);  // it holds a pizza
  c->pizza = nullptr;
  s.frames(2);
  EXPECT_FALSE(alive);
}

TEST(HandOver, TheWalkersRoutineLetsTheCustomerGoAndRemovesTheWalker) {
  PlayScene t;
  t.choose("PizzaDelivery", 1);
  t.build({{1, false, 100}});
  t.frames(2);
  parkAt(t, 0);
  cc::Ref<cc::GameObject> walker = t.walker(0);
  walker->getComponent<boymovement>()->callOperation("nexttarget");
  t.seconds(1.9f);
  EXPECT_TRUE(walker);
  t.seconds(0.2f);
  EXPECT_FALSE(walker);
  EXPECT_TRUE(idlescript::ins->destroy);
}

}  // namespace
}  // namespace playtest
