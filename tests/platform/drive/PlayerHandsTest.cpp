// A person's hands on the devices: what the autopilot wants arrives a reaction later as key
// presses or fingers on the drawn controls, steering keys are full or nothing, and a key held
// through a freeze is pressed again.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/drive/DrivingControls.h"
#include "platform/drive/InputEvents.h"
#include "platform/drive/InputState.h"
#include "platform/drive/PlayerHands.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace cc {
namespace {

using Type = InputEvent::Type;

struct HandsFixture : ::testing::Test {
  Engine engine;
  DrivingControls* controls = nullptr;
  PlayerHands* hands = nullptr;
  Button *gas = nullptr, *left = nullptr;

  void SetUp() override {
    InputEvents::clear();
    Canvas::setScreenSize({1920, 1080});
    GameObject* layer = ui::canvas(engine, "Controls_Canvas");
    controls = layer->addComponent<DrivingControls>();
    gas = ui::button(engine, "Gas", layer, {{0, 0}, {0, 0}, {1600, 100}, {200, 200}, {0, 0}});
    left = ui::button(engine, "Left", layer, {{0, 0}, {0, 0}, {0, 100}, {200, 200}, {0, 0}});
    controls->bikeThrottle = &gas->gameObject();
    controls->steerLeft = &left->gameObject();
    hands = engine.create("Hands")->addComponent<PlayerHands>();
    hands->controls = controls;
    step();
    InputEvents::clear();
  }
  void TearDown() override {
    InputEvents::clear();
    InputState::current().clear();
  }
  // One physics step per frame; the hands are told what is wanted before each. The keys they
  // post are held as the window's mapping would hold them.
  std::vector<InputEvent> step(const Autopilot::Wants* w = nullptr) {
    if (w) hands->want(*w);
    engine.frame(Time::fixedDeltaTime * 1.0001f);  // exactly one physics step a frame
    std::vector<InputEvent> posted = InputEvents::take();
    for (const InputEvent& e : posted) {
      const Key k = e.name == "W" ? Key::W : e.name == "S" ? Key::S : e.name == "A" ? Key::A : Key::D;
      if (e.type == Type::KeyDown || e.type == Type::KeyUp) InputState::current().setKey(k, e.type == Type::KeyDown);
    }
    return posted;
  }
  static bool has(const std::vector<InputEvent>& es, Type t, const std::string& name = "") {
    return std::any_of(es.begin(), es.end(),
                       [&](const InputEvent& e) { return e.type == t && (name.empty() || e.name == name); });
  }
};

TEST_F(HandsFixture, AKeyGoesDownAReactionTimeAfterItIsWanted) {
  Autopilot::Wants go;
  go.forward = 1.0f;
  int stepsUntilPressed = 0;
  for (; stepsUntilPressed < 100; ++stepsUntilPressed)
    if (has(step(&go), Type::KeyDown, "W")) break;
  EXPECT_NEAR(stepsUntilPressed * Time::fixedDeltaTime, 0.3f, Time::fixedDeltaTime + 1e-4f);
  Autopilot::Wants stop;
  bool released = false;
  for (int i = 0; i < 100 && !released; ++i) released = has(step(&stop), Type::KeyUp, "W");
  EXPECT_TRUE(released);
}

// A key eases the steering in while it is held, so part of a turn is steered in taps: over a
// while the steering the keys give averages the share of the turn wanted.
TEST_F(HandsFixture, SteeringKeysAreTappedForTheShareOfTheTurnWanted) {
  for (float turn : {0.3f, 0.7f, 1.0f}) {
    SCOPED_TRACE(turn);
    Autopilot::Wants w;
    w.steer = turn;
    for (int i = 0; i < 40; ++i) step(&w);  // past the reaction time
    float steered = 0;
    int presses = 0;
    bool wasDown = InputState::current().held(Key::D);
    for (int i = 0; i < 100; ++i) {
      step(&w);
      steered += controls->steerInput();
      const bool down = InputState::current().held(Key::D);
      presses += down && !wasDown;
      wasDown = down;
      EXPECT_EQ(InputState::current().axis(PadAxis::LeftX), 0.0f) << "keys only: full or nothing";
    }
    EXPECT_NEAR(steered / 100.0f, turn, 0.12f);
    EXPECT_LE(presses, 100 / 6) << "no quicker than a person taps";
    Autopilot::Wants none;
    for (int i = 0; i < 40; ++i) step(&none);
  }
}

// A driver unsure of the wheel taps even a full turn: the key never stays down longer than the
// longest tap, yet is pressed again straight after, so the turn still comes.
TEST_F(HandsFixture, TapsOnlySteeringLetsGoOfAFullTurnAfterTheLongestTap) {
  hands->longestSteerTap = 0.3f;
  Autopilot::Wants w;
  w.steer = 1.0f;
  for (int i = 0; i < 40; ++i) step(&w);
  int downFor = 0, longest = 0, presses = 0;
  float steered = 0;
  for (int i = 0; i < 150; ++i) {
    step(&w);
    const bool down = InputState::current().held(Key::D);
    presses += down && downFor == 0;
    downFor = down ? downFor + 1 : 0;
    longest = std::max(longest, downFor);
    steered += controls->steerInput();
  }
  EXPECT_LE(longest * Time::fixedDeltaTime, 0.3f + 1e-4f);
  EXPECT_GE(presses, 5);
  EXPECT_GT(steered / 150.0f, 0.5f) << "most of the turn all the same";
}

TEST_F(HandsFixture, WalkingKeysAreTheNearestOfEightWaysHoweverSlowTheStepWanted) {
  // The last steps to a target are wanted at half pace; a key has no half, so the keys of the
  // way go down all the same rather than none at all.
  struct Case {
    glm::vec2 walk;
    std::set<Key> keys;
  };
  const Case cases[] = {{{0.0f, 1.0f}, {Key::W}},
                        {{0.35f, 0.35f}, {Key::W, Key::D}},
                        {{-0.45f, 0.1f}, {Key::A}},
                        {{-0.2f, -0.3f}, {Key::S, Key::A}},
                        {{0.03f, 0.02f}, {}}};  // standing still
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.walk.x << ", " << c.walk.y);
    Autopilot::Wants w;
    w.walk = c.walk;
    for (int i = 0; i < 40; ++i) step(&w);  // past the reaction time
    for (Key k : {Key::W, Key::A, Key::S, Key::D})
      EXPECT_EQ(InputState::current().held(k), c.keys.count(k) > 0) << static_cast<int>(k);
    Autopilot::Wants none;
    for (int i = 0; i < 40; ++i) step(&none);
  }
}

TEST_F(HandsFixture, WithTouchFingersHoldTheDrawnControls) {
  hands->device = PlayerHands::Device::Touch;
  Autopilot::Wants w;
  w.forward = 1.0f;
  w.steer = -1.0f;
  std::vector<InputEvent> all;
  for (int i = 0; i < 40; ++i)
    for (InputEvent& e : step(&w)) all.push_back(e);
  auto downOn = [&](const Button* b) {
    const Rect r = b->rectTransform()->screenRect();
    return std::find_if(all.begin(), all.end(),
                        [&](const InputEvent& e) { return e.type == Type::PointerDown && r.contains(e.point); });
  };
  auto onGas = downOn(gas), onLeft = downOn(left);
  ASSERT_NE(onGas, all.end());
  ASSERT_NE(onLeft, all.end());
  EXPECT_GE(onGas->pointer, 0);  // fingers, not the mouse
  EXPECT_NE(onGas->pointer, onLeft->pointer);
  EXPECT_FALSE(has(all, Type::KeyDown));
}

TEST_F(HandsFixture, AKeyHeldThroughAFreezeIsPressedAgain) {
  Autopilot::Wants go;
  go.forward = 1.0f;
  for (int i = 0; i < 40; ++i) step(&go);
  ASSERT_TRUE(InputState::current().held(Key::W));
  ASSERT_EQ(controls->forwardInput(), 1.0f);
  controls->accelForward(0.0f);  // the game freezes the vehicle; W is still down
  bool up = false, downAgain = false;
  for (int i = 0; i < 40 && !downAgain; ++i) {
    for (const InputEvent& e : step(&go)) {
      if (e.name != "W") continue;
      up = up || e.type == Type::KeyUp;
      downAgain = up && e.type == Type::KeyDown;
    }
  }
  EXPECT_TRUE(downAgain);
  step(&go);
  EXPECT_EQ(controls->forwardInput(), 1.0f);
}

}  // namespace
}  // namespace cc
