#include "platform/drive/DrivingControls.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/drive/InputState.h"
#include "platform/drive/TouchStick.h"
#include "platform/drive/VehicleDriver.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiFactory.h"

namespace cc {
namespace {

struct ControlsFixture : ::testing::Test {
  Engine engine;
  DrivingControls* controls = nullptr;
  void SetUp() override {
    InputState::current().clear();
    controls = engine.create("Controls")->addComponent<DrivingControls>();
  }
  void TearDown() override { InputState::current().clear(); }
  void advance(float seconds) { engine.runFrames(static_cast<int>(seconds * 60.0f + 0.5f), 1.0f / 60.0f); }
};

// The 3-second rule applies between accepted requests of either kind, in game time.
TEST_F(ControlsFixture, GetInAndGetOutAreAcceptedThreeGameSecondsApart) {
  struct Step {
    float wait;     // seconds to run before the call
    bool in;        // getIn (true) or getOut
    bool expected;  // the request afterwards
  };
  const Step script[] = {
      {0.0f, true, true},    // the first request is accepted at once
      {1.0f, false, true},   // 1 s later: getOut refused
      {1.5f, false, true},   // 2.5 s: still refused
      {0.6f, false, false},  // 3.1 s: accepted
      {0.5f, true, false},   // 0.5 s after that getIn is refused
      {2.6f, true, true},    // 3.1 s: accepted
      {3.5f, true, true},    // a repeated getIn is accepted and changes nothing
  };
  engine.runFrames(1);
  for (const Step& s : script) {
    advance(s.wait);
    if (s.in)
      controls->getIn();
    else
      controls->getOut();
    EXPECT_EQ(DrivingControls::getInRequest(), s.expected) << "at t=" << Time::time();
  }
}

TEST_F(ControlsFixture, PausedGameTimeHoldsTheRequestClock) {
  engine.runFrames(1);
  controls->getIn();
  Time::setTimeScale(0.0f);
  advance(5.0f);  // 5 real seconds, no game time
  controls->getOut();
  EXPECT_TRUE(DrivingControls::getInRequest());
  Time::setTimeScale(1.0f);
  advance(3.1f);
  controls->getOut();
  EXPECT_FALSE(DrivingControls::getInRequest());
}

TEST_F(ControlsFixture, ANewSceneStartsWithNoRequest) {
  engine.runFrames(1);
  controls->getIn();
  ASSERT_TRUE(DrivingControls::getInRequest());
  EXPECT_EQ(DrivingControls::instance(), controls);
  DrivingControls* fresh = engine.create("Controls2")->addComponent<DrivingControls>();
  EXPECT_FALSE(DrivingControls::getInRequest());
  fresh->getIn();  // no acceptance carried over either
  EXPECT_TRUE(DrivingControls::getInRequest());
}

TEST_F(ControlsFixture, NamedOperationsDriveTheInputs) {
  controls->callOperation("accelForward", 1.0f);
  controls->callOperation("steer", -2.0f);
  controls->callOperation("accelBack", 0.5f);
  EXPECT_EQ(controls->forwardInput(), 1.0f);
  EXPECT_EQ(controls->steerInput(), -1.0f);  // clamped
  EXPECT_EQ(controls->backInput(), 0.5f);
}

// The on-screen layer: pedals and steering buttons on a 1920 x 1080 canvas, an event system.
struct DeviceFixture : ::testing::Test {
  int horns = 0, pauses = 0, resumes = 0;  // before the engine: listeners run as it shuts down
  Engine engine;
  EventSystem* events = engine.addSystem<EventSystem>();
  DrivingControls* controls = nullptr;
  GameObject* layer = nullptr;
  Button *gas = nullptr, *brake = nullptr, *left = nullptr, *right = nullptr, *getIn = nullptr;

  void SetUp() override {
    InputState::current().clear();
    DrivingControls::setGetInKeyHeld(false);
    Canvas::setScreenSize({1920, 1080});
    layer = ui::canvas(engine, "Controls_Canvas");
    controls = layer->addComponent<DrivingControls>();
    auto at = [](float x) { return ui::Place{{0, 0}, {0, 0}, {x, 100}, {200, 200}, {0, 0}}; };
    left = ui::button(engine, "Left", layer, at(0));
    right = ui::button(engine, "Right", layer, at(300));
    brake = ui::button(engine, "Brake", layer, at(1300));
    gas = ui::button(engine, "Gas", layer, at(1600));
    getIn = ui::button(engine, "GetIn", layer, at(800));
    controls->steerLeft = &left->gameObject();
    controls->steerRight = &right->gameObject();
    controls->carBrake = &brake->gameObject();
    controls->carThrottle = &gas->gameObject();
    controls->getInButton = &getIn->gameObject();
    engine.frame(1.0f / 60);
  }
  void TearDown() override {
    InputState::current().clear();
    DrivingControls::setDisplayDpi(96.0f);
  }
  void frame() { engine.frame(1.0f / 60); }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) frame();
  }
  void hold(Button* b, int finger) { events->pointerDown(b->rectTransform()->screenRect().center(), finger); }
  void letGo(Button* b, int finger) { events->pointerUp(b->rectTransform()->screenRect().center(), finger); }
};

TEST_F(DeviceFixture, PedalsSetTheInputsWhileHeld) {
  controls->controlMode = DrivingControls::Touch;
  hold(gas, 1);
  hold(right, 2);  // two fingers
  seconds(0.5f);
  EXPECT_EQ(controls->forwardInput(), 1.0f);
  EXPECT_EQ(controls->steerInput(), 1.0f);
  letGo(right, 2);
  seconds(0.2f);
  EXPECT_EQ(controls->steerInput(), 0.0f);
  EXPECT_EQ(controls->forwardInput(), 1.0f);
  gas->gameObject().setActive(false);  // the game swaps the pedals: a hidden one counts as let go
  frame();
  EXPECT_EQ(controls->forwardInput(), 0.0f);
}

// A player reaches for whatever is at hand: the mode only picks the hints, never which device
// is read.
TEST_F(DeviceFixture, EveryDeviceDrivesInEveryControlMode) {
  for (int mode : {DrivingControls::Keyboard, DrivingControls::Touch, DrivingControls::Gamepad}) {
    SCOPED_TRACE(mode);
    controls->controlMode = mode;
    InputState& in = InputState::current();
    in.setKey(Key::W, true);
    frame();
    EXPECT_EQ(controls->forwardInput(), 1.0f) << "key";
    in.setKey(Key::W, false);
    frame();
    EXPECT_EQ(controls->forwardInput(), 0.0f);
    hold(left, 1);
    seconds(0.5f);
    EXPECT_EQ(controls->steerInput(), -1.0f) << "on-screen button";
    letGo(left, 1);
    seconds(0.2f);
    in.setAxis(PadAxis::TriggerRight, 1.0f);
    frame();
    EXPECT_EQ(controls->forwardInput(), 1.0f) << "pad";
    in.setAxis(PadAxis::TriggerRight, 0.0f);
    frame();
    EXPECT_EQ(controls->forwardInput(), 0.0f);
    EXPECT_EQ(controls->steerInput(), 0.0f);
  }
}

TEST_F(DeviceFixture, TheControlModeFollowsTheDeviceLastUsed) {
  controls->controlMode = DrivingControls::Keyboard;
  InputState::current().used(InputDevice::Gamepad);
  frame();
  EXPECT_EQ(controls->controlMode, DrivingControls::Gamepad);
  frame();  // stays until another device is used
  EXPECT_EQ(controls->controlMode, DrivingControls::Gamepad);
  InputState::current().used(InputDevice::Touch);
  frame();
  EXPECT_EQ(controls->controlMode, DrivingControls::Touch);
}

TEST_F(DeviceFixture, KeysSetTheInputsWhenTheyChangeSoAFreezeHolds) {
  controls->controlMode = DrivingControls::Keyboard;
  InputState& in = InputState::current();
  in.setKey(Key::W, true);
  in.setKey(Key::A, true);
  frame();
  EXPECT_EQ(controls->forwardInput(), 1.0f);
  seconds(0.5f);
  EXPECT_EQ(controls->steerInput(), -1.0f);
  controls->accelForward(0);  // the game freezes the vehicle while W is still held
  controls->steer(0);
  seconds(0.5f);
  EXPECT_EQ(controls->forwardInput(), 0.0f);
  EXPECT_EQ(controls->steerInput(), 0.0f);
  in.setKey(Key::W, false);
  frame();
  in.setKey(Key::W, true);  // pressed again: drives again
  frame();
  EXPECT_EQ(controls->forwardInput(), 1.0f);
  in.setAxis(PadAxis::TriggerLeft, 0.7f);
  frame();
  EXPECT_NEAR(controls->backInput(), (0.7f - 0.12f) / 0.88f, 1e-4);
}

// A key or a steering button is only on or off: held, the steering grows to full in well under
// half a second; let go, it is straight again at once; a press the other way goes through
// straight. A stick's value is taken as it is.
TEST_F(DeviceFixture, OnOffSteeringEasesInAndBackWhileAStickIsTakenAsItIs) {
  InputState& in = InputState::current();
  const struct {
    const char* what;
    float way;
    std::function<void(bool)> press;
  } sources[] = {
      {"D", 1.0f, [&](bool down) { in.setKey(Key::D, down); }},
      {"Left arrow", -1.0f, [&](bool down) { in.setKey(Key::Left, down); }},
      {"> button", 1.0f, [&](bool down) { down ? hold(right, 2) : letGo(right, 2); }},
      {"< button", -1.0f, [&](bool down) { down ? hold(left, 2) : letGo(left, 2); }},
  };
  for (const auto& src : sources) {
    SCOPED_TRACE(src.what);
    src.press(true);
    const float rise = controls->keySteerRise;
    ASSERT_LE(rise, 0.3f) << "a full turn in well under half a second";
    seconds(0.2f * rise);
    EXPECT_GT(controls->steerInput() * src.way, 0.0f);
    EXPECT_LT(controls->steerInput() * src.way, 0.35f) << "a tap is a small correction";
    seconds(0.3f * rise);
    EXPECT_GT(controls->steerInput() * src.way, 0.3f);
    EXPECT_LT(controls->steerInput() * src.way, 0.7f);
    seconds(0.3f);
    EXPECT_EQ(controls->steerInput(), src.way) << "held, a full turn";
    src.press(false);
    seconds(0.15f);
    EXPECT_EQ(controls->steerInput(), 0.0f) << "let go, straight again";
  }

  in.setKey(Key::D, true);
  seconds(0.5f);
  in.setKey(Key::D, false);
  in.setKey(Key::A, true);
  seconds(0.15f);
  EXPECT_LE(controls->steerInput(), 0.0f) << "the other way: back through straight quickly";
  seconds(0.45f);
  EXPECT_EQ(controls->steerInput(), -1.0f);
  in.setKey(Key::A, false);
  seconds(0.2f);

  for (float stick : {0.4f, -0.8f, 0.0f}) {
    in.setAxis(PadAxis::LeftX, stick);
    frame();
    EXPECT_FLOAT_EQ(controls->steerInput(), in.axis(PadAxis::LeftX)) << "stick " << stick;
  }
}

TEST_F(DeviceFixture, TheGetInKeyAndButton) {
  controls->controlMode = DrivingControls::Keyboard;
  EXPECT_FALSE(DrivingControls::getInKeyHeld());
  InputState::current().setKey(Key::F, true);
  EXPECT_TRUE(DrivingControls::getInKeyHeld());
  InputState::current().setKey(Key::F, false);
  DrivingControls::setGetInKeyHeld(true);  // held for the player by the autopilot
  EXPECT_TRUE(DrivingControls::getInKeyHeld());
  DrivingControls::setGetInKeyHeld(false);

  controls->controlMode = DrivingControls::Touch;
  ASSERT_TRUE(events->tapOn(getIn->gameObject()));
  frame();
  EXPECT_TRUE(DrivingControls::getInRequest());
}

TEST_F(DeviceFixture, HornAndPauseKeysPressTheirButtons) {
  Button* horn = ui::button(engine, "Horn", layer, {{0, 0}, {0, 0}, {0, 600}, {200, 200}, {0, 0}});
  Button* pause = ui::button(engine, "Pause", layer, {{0, 0}, {0, 0}, {300, 600}, {200, 200}, {0, 0}});
  GameObject* panel = ui::canvas(engine, "Pause_Panel", 2);
  Button* resume = ui::button(engine, "Resume", panel, {{0, 0}, {0, 0}, {600, 600}, {200, 200}, {0, 0}});
  horn->onClick.addListener([this] { ++horns; });
  pause->onClick.addListener([this, panel] {
    ++pauses;
    layer->setActive(false);  // as the game's pause does: the controls' layer goes
    panel->setActive(true);
  });
  resume->onClick.addListener([this, panel] {
    ++resumes;
    panel->setActive(false);
    layer->setActive(true);
  });
  panel->setActive(false);
  controls->hornButton = horn;
  controls->pauseButton = pause;
  controls->resumeButton = resume;
  InputState& in = InputState::current();
  auto press = [&](Key k) {
    in.setKey(k, true);
    frame();
    in.setKey(k, false);
    frame();
  };
  press(Key::H);
  EXPECT_EQ(horns, 1);
  press(Key::Escape);
  EXPECT_EQ(pauses, 1);
  EXPECT_FALSE(layer->activeInHierarchy());
  press(Key::Escape);  // the controls are hidden now, the key still works
  EXPECT_EQ(resumes, 1);
  EXPECT_TRUE(layer->activeInHierarchy());
}

TEST_F(DeviceFixture, TheHornKeySoundsThePlayersVehicleWithoutAHornButton) {
  GameObject* car = engine.create("Car");
  auto* driver = car->addComponent<VehicleDriver>();
  auto* sound = car->addComponent<AudioSource>();
  sound->setPlayOnAwake(false);
  sound->setClip(ClipLibrary::standard().get("horn"));
  driver->hornSound = sound;
  InputState::current().setKey(Key::H, true);
  frame();
  EXPECT_FALSE(sound->isPlaying());  // nobody's vehicle yet
  InputState::current().setKey(Key::H, false);
  frame();
  driver->vehicleStatus = VehicleStatus::Player;
  InputState::current().setKey(Key::H, true);
  frame();
  EXPECT_TRUE(sound->isPlaying());
}

TEST_F(DeviceFixture, TouchControlsGrowToTwoCentimetresOnTheDisplay) {
  EXPECT_NEAR(DrivingControls::minTouchPixels(254.0f), 200.0f, 1e-3);
  DrivingControls::setDisplayDpi(400.0f);  // a phone: 2 cm is 315 pixels
  controls->controlMode = DrivingControls::Touch;
  frame();
  for (Button* b : {gas, brake, left, right}) {
    const Rect r = b->rectTransform()->screenRect();
    EXPECT_NEAR(std::min(r.width(), r.height()), DrivingControls::minTouchPixels(400.0f), 0.5f)
        << b->gameObject().name();
  }
  DrivingControls::setDisplayDpi(96.0f);  // a desktop screen: 200 pixels are already 5 cm
  controls->controlMode = DrivingControls::Touch;
  const glm::vec2 before = gas->rectTransform()->sizeDelta;
  frame();
  EXPECT_EQ(gas->rectTransform()->sizeDelta, before);
}

TEST_F(DeviceFixture, TheOnScreenStickMovesTheRiderWhileHeld) {
  GameObject* rider = engine.create("Rider");
  auto* input = rider->addComponent<OnFootInput>();
  GameObject* pad = ui::element(engine, "Stick", layer, {{0, 0}, {0, 0}, {200, 500}, {200, 200}, {0, 0}});
  pad->addComponent<Image>();
  auto* stick = pad->addComponent<TouchStick>();
  stick->input = input;
  const glm::vec2 centre = pad->getComponent<RectTransform>()->screenRect().center();
  events->pointerDown(centre + glm::vec2(50, 0), 3);  // half-way to the right
  frame();
  EXPECT_NEAR(input->move.x, 0.5f, 1e-4);
  events->pointerMove(centre + glm::vec2(0, -400), 3);  // far up (screen y runs down): full forward
  frame();
  EXPECT_NEAR(input->move.x, 0.0f, 1e-4);
  EXPECT_NEAR(input->move.y, 1.0f, 1e-4);
  events->pointerUp(centre, 3);
  frame();
  EXPECT_EQ(input->move, glm::vec2(0.0f));
}

// The knob follows the thumb and goes back to the middle when the thumb lets go, wherever it
// lets go, and when the stick is put away while held.
TEST_F(DeviceFixture, TheStickKnobComesBackToTheMiddle) {
  GameObject* pad = ui::element(engine, "Stick", layer, {{0, 0}, {0, 0}, {200, 500}, {300, 300}, {0, 0}});
  pad->addComponent<Image>();
  auto* stick = pad->addComponent<TouchStick>();
  auto* knob = ui::image(engine, "Knob", pad, ui::Place::at({0.5f, 0.5f}, {0, 0}, {120, 120}))->rectTransform();
  stick->knob = knob;
  const glm::vec2 centre = pad->getComponent<RectTransform>()->screenRect().center();
  struct Case {
    const char* what;
    std::function<void()> letGo;
  };
  const Case cases[] = {
      {"lifted on the stick", [&] { events->pointerUp(centre + glm::vec2(80, 0), 3); }},
      {"lifted far off it", [&] { events->pointerUp(centre + glm::vec2(900, -300), 3); }},
      {"the touch cancelled", [&] { events->pointerCancel(3); }},
      {"the stick put away", [&] { pad->setActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pad->setActive(true);
    events->pointerDown(centre + glm::vec2(40, 0), 3);
    events->pointerMove(centre + glm::vec2(500, 0), 3);
    frame();
    EXPECT_GT(knob->anchoredPosition.x, 50.0f);
    c.letGo();
    frame();
    frame();
    EXPECT_EQ(knob->anchoredPosition, glm::vec2(0.0f));
    events->pointerCancel(3);
    frame();
  }
}

}  // namespace
}  // namespace cc
