// The errand state on its own: from a state reached by a run of events, one more event leads
// to the next step, with the counters the screen shows. Then the hub in a small scene: its
// operations move the state on, and the named counters, flags and customer label follow it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "levelplay/Errand.h"
#include "tests/levelplay/PlayFixture.h"

namespace {

using Step = Errand::Step;
using Event = Errand::Event;

// The events that bring a level of each kind to a step.
const std::vector<Event> kToStow{Event::AtCounter};
const std::vector<Event> kToGetIn{Event::AtCounter, Event::Stowed};
const std::vector<Event> kGetIn{Event::AtCounter, Event::Stowed, Event::InGetInZone};
const std::vector<Event> kDriving{Event::AtCounter, Event::Stowed, Event::InGetInZone, Event::BoardingBegan,
                                  Event::Seated};
std::vector<Event> then(std::vector<Event> path, std::initializer_list<Event> more) {
  path.insert(path.end(), more);
  return path;
}

struct Case {
  const char* name;
  bool serving;  // the level serves a pizza in the shop first
  int customers;
  std::vector<Event> path;  // from the level's start
  Event event;
  Step next;
  int shownCustomer;  // the "customer k" the screen shows
  bool pizzaTaken;
};

Errand start(const Case& c) { return Errand::delivery(c.serving, c.customers); }

const Case kCases[] = {
    // On foot, before the vehicle.
    {"the counter hands over the delivery pizza", false, 2, {}, Event::AtCounter, Step::ToStow, 1, true},
    {"a serving level's counter gives the pizza to serve", true, 2, {}, Event::AtCounter, Step::ToTable, 1, false},
    {"the table sends the rider back", true, 2, {Event::AtCounter}, Event::AtTable, Step::BackToCounter, 1, false},
    {"the second visit gives the delivery pizza",
     true,
     2,
     {Event::AtCounter, Event::AtTable},
     Event::AtCounter,
     Step::ToStow,
     1,
     true},
    {"stowing leads to the get-in zone", false, 2, kToStow, Event::Stowed, Step::ToGetIn, 1, true},
    {"a zone of a vehicle not yet reached changes no step",
     false,
     2,
     {},
     Event::InGetInZone,
     Step::ToCounter,
     1,
     false},
    // Getting in.
    {"standing in the zone offers getting in", false, 2, kToGetIn, Event::InGetInZone, Step::GetIn, 1, true},
    {"walking out of the zone", false, 2, kGetIn, Event::LeftGetInZone, Step::ToGetIn, 1, true},
    {"the request starts the sequence", false, 2, kGetIn, Event::BoardingBegan, Step::GettingOn, 1, true},
    {"seated, drive to the customer", false, 2, then(kGetIn, {Event::BoardingBegan}), Event::Seated, Step::Drive, 1,
     true},
    {"the zone's stays while on board change nothing", false, 2, kDriving, Event::InGetInZone, Step::Drive, 1, true},
    {"a get-off request", false, 2, kDriving, Event::GettingOffBegan, Step::GettingOff, 1, true},
    {"off again: back to the get-in zone", false, 2, then(kDriving, {Event::LeftGetInZone, Event::GettingOffBegan}),
     Event::OnFoot, Step::ToGetIn, 1, true},
    {"off again inside the zone: get in", false, 2, then(kDriving, {Event::GettingOffBegan, Event::InGetInZone}),
     Event::OnFoot, Step::GetIn, 1, true},
    // At a customer.
    {"the parking zone", false, 2, kDriving, Event::ParkingBegan, Step::Park, 1, true},
    {"out of the zone before the bar is full", false, 2, then(kDriving, {Event::ParkingBegan}), Event::ParkingLeft,
     Step::Drive, 1, true},
    {"seated again inside the zone", false, 2,
     then(kDriving, {Event::ParkingBegan, Event::GettingOffBegan, Event::OnFoot, Event::BoardingBegan}), Event::Seated,
     Step::Park, 1, true},
    {"the bar full: the hand-over", false, 2, then(kDriving, {Event::ParkingBegan}), Event::HandOverBegan,
     Step::HandOver, 1, false},
    {"the first of two served: on to the second", false, 2, then(kDriving, {Event::ParkingBegan, Event::HandOverBegan}),
     Event::Served, Step::Drive, 2, false},
    {"the last served: the counter stays", false, 2,
     then(kDriving,
          {Event::ParkingBegan, Event::HandOverBegan, Event::Served, Event::ParkingBegan, Event::HandOverBegan}),
     Event::Served, Step::Drive, 2, false},
    {"one customer only: served, the counter stays", false, 1, then(kDriving, {Event::HandOverBegan}), Event::Served,
     Step::Drive, 1, false},
    // The result.
    {"the win", false, 1, then(kDriving, {Event::HandOverBegan}), Event::Won, Step::Won, 1, false},
    {"time up on foot", false, 2, kToGetIn, Event::Failed, Step::Failed, 1, true},
    {"a failure after a win is no failure", false, 1, {Event::Won}, Event::Failed, Step::Won, 1, false},
    {"a win after a failure is no win", false, 1, {Event::Failed}, Event::Won, Step::Failed, 1, false},
    {"a walker serving after a win still moves the counter on", false, 2, then(kDriving, {Event::Won}), Event::Served,
     Step::Won, 2, true},
};

TEST(ErrandState, EachEventLeadsToItsNextStep) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Errand e = start(c);
    for (Event before : c.path) e.on(before);
    e.on(c.event);
    EXPECT_EQ(Errand::name(e.step()), Errand::name(c.next));
    EXPECT_EQ(e.shownCustomer(), c.shownCustomer);
    EXPECT_EQ(e.customer(), c.shownCustomer - 1);
    EXPECT_EQ(e.pizzaTaken(), c.pizzaTaken);
  }
}

TEST(ErrandState, ARampCourseSeatsTheRiderAndRides) {
  Errand e = Errand::ramps();
  EXPECT_EQ(e.step(), Step::GettingOn);  // before the automatic boarding as during it
  e.on(Event::InGetInZone);
  EXPECT_EQ(e.step(), Step::GettingOn);
  e.on(Event::BoardingBegan);
  e.on(Event::Seated);
  EXPECT_EQ(e.step(), Step::Ride);
  e.on(Event::GettingOffBegan);
  e.on(Event::OnFoot);
  EXPECT_EQ(e.step(), Step::GettingOn);
}

TEST(ErrandState, ServingIsDoneOnceAndAServingLevelStartsUnserved) {
  Errand plain = Errand::delivery(false, 1), serving = Errand::delivery(true, 1);
  EXPECT_TRUE(plain.served());
  EXPECT_FALSE(serving.served());
  serving.on(Event::AtCounter);
  EXPECT_TRUE(serving.served());
  EXPECT_FALSE(serving.pizzaTaken());
  // A second visit to the table (a zone shown again by hand) does not serve twice.
  serving.on(Event::AtTable);
  serving.on(Event::AtTable);
  EXPECT_EQ(serving.step(), Step::BackToCounter);
  EXPECT_TRUE(serving.on(Event::AtCounter));
  EXPECT_EQ(serving.step(), Step::ToStow);
  EXPECT_FALSE(serving.on(Event::LeftGetInZone));  // nothing to change
}

}  // namespace

namespace playtest {
namespace {

// The hub's own operations move the state, and what the screen and the other components read
// by name follows it.
TEST(ErrandOnTheHub, TheOperationsMoveTheStateAndTheNamedCountersFollow) {
  PlayScene s;
  s.choose("PizzaDelivery", 1);
  s.build({{2, true, 100}});
  s.frames(2);
  GameManager& gm = *s.gm;
  EXPECT_EQ(gm.errand().step(), Step::ToCounter);
  EXPECT_EQ(gm.errand().customers(), 2);
  EXPECT_FALSE(GameManagerTestAccess::isserved(gm));

  gm.ToSnack();
  EXPECT_EQ(gm.errand().step(), Step::ToTable);
  EXPECT_TRUE(GameManagerTestAccess::isserved(gm));
  gm.ToChair();
  EXPECT_EQ(gm.errand().step(), Step::BackToCounter);
  gm.ToSnack();
  EXPECT_EQ(gm.errand().step(), Step::ToStow);
  EXPECT_TRUE(GameManagerTestAccess::starthappiness(gm));
  gm.PizzaInVehicle();
  EXPECT_EQ(gm.errand().step(), Step::ToGetIn);

  gm.Instantiate_Pizza_player();
  EXPECT_EQ(gm.errand().step(), Step::HandOver);
  EXPECT_FALSE(GameManagerTestAccess::starthappiness(gm));
  gm.customerServed();
  EXPECT_EQ(gm.current_delivery, 1);
  EXPECT_EQ(gm.currentdeliveytoshow, 2);
  EXPECT_EQ(s.text(gm.current_custmernumber), "2");
  EXPECT_TRUE(gm.driving);
  EXPECT_FALSE(s.point(0)->activeSelf());
  EXPECT_TRUE(s.point(1)->activeSelf());

  // The last customer: the counter and the shown point stay where they are.
  gm.Instantiate_Pizza_player();
  gm.customerServed();
  EXPECT_EQ(gm.current_delivery, 1);
  EXPECT_EQ(s.text(gm.current_custmernumber), "2");
  EXPECT_TRUE(s.point(1)->activeSelf());

  gm.levelomplete();
  EXPECT_EQ(gm.errand().step(), Step::Won);
  EXPECT_EQ(gm.outcome(), GameManager::Outcome::Won);
  gm.startRoutine(gm.LevelFail());
  EXPECT_EQ(gm.outcome(), GameManager::Outcome::Won);
}

}  // namespace
}  // namespace playtest
