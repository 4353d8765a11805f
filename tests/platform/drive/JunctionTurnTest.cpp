// Handling as a player meets it in town: a right-angle turn at a junction taken at the speed one
// arrives, by each way of steering; letting go of the steering; backing away from a wall.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "tests/platform/drive/DriveWorld.h"

namespace cc {
namespace {

using test::headingOf;
using test::speedOf;

// The town's streets: 10 m of asphalt. The vehicle rides up the right lane of a street along +Z
// and turns at the junction whose near edge is at z = kJunction.
constexpr float kRoadHalf = 5.0f, kLane = 2.5f, kJunction = 43.0f;
constexpr float kArrivalKmh = 40.0f;  // coming off the throttle from a run down the street

enum class Steering { Keys, Stick, Buttons };
const char* nameOf(Steering s) { return s == Steering::Keys ? "keys" : s == Steering::Stick ? "stick" : "buttons"; }

// A driving world with the play screen's steering and pedal buttons, pressed by a pointer.
struct Driving {
  test::DriveWorld w;
  EventSystem* events = w.engine->addSystem<EventSystem>();
  Button *left = nullptr, *right = nullptr, *brake = nullptr;

  Driving() {
    Canvas::setScreenSize({1920, 1080});
    GameObject* layer = ui::canvas(*w.engine, "Controls_Canvas");
    auto at = [](float x) { return ui::Place{{0, 0}, {0, 0}, {x, 100}, {200, 200}, {0, 0}}; };
    left = ui::button(*w.engine, "Left", layer, at(0));
    right = ui::button(*w.engine, "Right", layer, at(300));
    brake = ui::button(*w.engine, "Brake", layer, at(1300));
    w.controls->steerLeft = &left->gameObject();
    w.controls->steerRight = &right->gameObject();
    w.controls->carBrake = &brake->gameObject();
    w.controls->bikeBrake = &brake->gameObject();
    w.run(1.0f / 60);
  }

  void hold(Button* b, bool down) {
    const glm::vec2 at = b->rectTransform()->screenRect().center();
    if (down)
      events->pointerDown(at, 1);
    else
      events->pointerUp(at, 1);
  }
  // Steers full one way (+1 right, -1 left) or lets go (0), as the player would with each.
  void steer(Steering how, float way) {
    switch (how) {
      case Steering::Keys:
        InputState::current().setKey(Key::D, way > 0);
        InputState::current().setKey(Key::A, way < 0);
        break;
      case Steering::Stick: InputState::current().setAxis(PadAxis::LeftX, way); break;
      case Steering::Buttons:
        if (way == 0) {
          hold(right, false);
          hold(left, false);
        } else {
          hold(way > 0 ? right : left, true);
        }
        break;
    }
  }
};

// Asphalt of the street ridden up and of the street crossing it at the junction.
bool onTheRoad(glm::vec3 p) {
  const bool along = std::abs(p.x) <= kRoadHalf;
  const bool across = p.z >= kJunction && p.z <= kJunction + 2 * kRoadHalf;
  return along || across;
}

struct Turn {
  bool bike;
  Steering how;
  float way;  // +1 right, -1 left
};

std::string nameOf(const Turn& t) {
  return std::string(t.bike ? "bike" : "car") + " by " + nameOf(t.how) + (t.way > 0 ? " right" : " left");
}

// Arriving at junction speed, the player lets go of the throttle as the junction begins and
// steers full until the vehicle points down the cross street, then drives on. Wider than the
// streets, the turn once ran the bike over the far pavement at 40 km/h.
TEST(Junction, ARightAngleTurnAtArrivalSpeedStaysOnTheRoad) {
  std::vector<Turn> turns;
  for (bool bike : {true, false})
    for (Steering how : {Steering::Keys, Steering::Stick, Steering::Buttons})
      for (float way : {1.0f, -1.0f}) turns.push_back({bike, how, way});
  for (const Turn& t : turns) {
    SCOPED_TRACE(nameOf(t));
    Driving d;
    GameObject* v = d.w.vehicle(t.bike, {kLane, 0.1f, 0.0f});
    d.w.controls->accelForward(1);
    // Up to speed, then held there until the junction.
    while (v->transform().position().z < kJunction - 1.0f && Time::time() < 20.0) {
      d.w.controls->accelForward(speedOf(v) * 3.6f < kArrivalKmh ? 1.0f : 0.0f);
      d.w.run(1.0f / 60);
    }
    ASSERT_NEAR(speedOf(v) * 3.6f, kArrivalKmh, 3.0f);
    d.w.controls->accelForward(0);
    d.steer(t.how, t.way);
    float turned = 0, last = headingOf(v);
    bool stayed = true;
    glm::vec3 off{0.0f};
    auto step = [&] {
      d.w.run(1.0f / 60);
      turned += std::remainder(headingOf(v) - last, 360.0f) * t.way;
      last = headingOf(v);
      if (stayed && !onTheRoad(v->transform().position())) stayed = false, off = v->transform().position();
    };
    while (turned < 88.0f && Time::time() < 30.0) step();
    ASSERT_GE(turned, 88.0f);
    d.steer(t.how, 0);
    d.w.controls->accelForward(1);
    for (int i = 0; i < 90; ++i) step();
    EXPECT_TRUE(stayed) << "left the road at x " << off.x << " z " << off.z;
    EXPECT_NEAR(turned, 90.0f, 12.0f) << "drives on down the cross street";
  }
}

// Let go of at speed, the steering ends the turn within a moment (the turn of a fifth of a
// second): the body does not swing on by itself. A bike once turned 17 to 24 degrees more.
TEST(Junction, LettingGoOfTheSteeringEndsTheTurnAtOnce) {
  for (bool bike : {true, false})
    for (Steering how : {Steering::Keys, Steering::Stick, Steering::Buttons}) {
      SCOPED_TRACE(std::string(bike ? "bike" : "car") + " by " + nameOf(how));
      Driving d;
      GameObject* v = d.w.vehicle(bike);
      d.w.controls->accelForward(1);
      d.w.runUntil([&] { return speedOf(v) * 3.6f >= 30.0f; }, 10.0f);
      d.w.controls->accelForward(0);
      d.steer(how, 1);
      d.w.run(0.6f);
      d.steer(how, 0);
      const float letGo = headingOf(v);
      d.w.run(1.0f);
      const float after = std::remainder(headingOf(v) - letGo, 360.0f);
      EXPECT_LT(std::abs(after), 10.0f) << "degrees turned after letting go";
    }
}

// Driven into a wall, the player presses reverse (by key or pedal) with or without letting go
// of the throttle first: the vehicle backs away. With the throttle still held it once stood
// braked against the wall.
TEST(Junction, ReverseBacksAwayFromAWallDrivenInto) {
  for (bool bike : {true, false})
    for (bool pedal : {false, true})
      for (bool throttleStillHeld : {false, true}) {
        SCOPED_TRACE(std::string(bike ? "bike" : "car") + (pedal ? " pedal" : " key") +
                     (throttleStillHeld ? ", throttle held" : ""));
        Driving d;
        d.w.addBox("Wall", {0, 1.5f, 12}, {20, 3, 1});
        GameObject* v = d.w.vehicle(bike);
        InputState::current().setKey(Key::W, true);
        d.w.run(3.0f);
        ASSERT_LT(std::abs(speedOf(v)), 0.5f) << "against the wall";
        const float atWall = v->transform().position().z;
        if (!throttleStillHeld) InputState::current().setKey(Key::W, false);
        if (pedal)
          d.hold(d.brake, true);
        else
          InputState::current().setKey(Key::S, true);
        d.w.run(2.0f);
        EXPECT_GT(atWall - v->transform().position().z, 2.0f);
      }
}

}  // namespace
}  // namespace cc
