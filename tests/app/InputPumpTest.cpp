// Posted and scripted input: a script is read and checked, its events come through the window's
// own mapping at their frame, and a tap finds the shown, pressable button by its label.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>

#include <fstream>

#include "app/InputPump.h"
#include "app/InputScript.h"
#include "platform/core/Engine.h"
#include "platform/drive/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiFactory.h"
#include "tests/platform/store/ScratchDir.h"

namespace {

using cc::InputState;

// Exercises input from a JSON script down to button clicks. The script tests call parse() or
// load(), which report failure through an error string, and postDue() moves due events into the
// shared InputEvents queue, where take() empties them. The fixture tests post into that same queue
// and run an engine frame, so the pump translates the events before InputState or a button's
// listener is checked. Queue and InputState outlive a single test, so the fixture clears both
// before it builds its scene.
TEST(InputScriptFile, BadScriptsSayWhatIsWrong) {
  const struct {
    const char* json;
    // Only a fragment of the message, looked up with find(), so the rest of the wording may
    // change. Event numbers count from zero: "jump" is the second entry of its script and is
    // reported as event 1.
    const char* says;
  } cases[] = {
      {"{", "not valid JSON"},
      {R"({"frame":1})", "array"},
      {R"([{"type":"key_down","key":"Escape"}])", "event 0 needs \"frame\""},
      {R"([{"frame":-1,"type":"key_down","key":"Escape"}])", "event 0 needs \"frame\""},
      {R"([{"frame":1,"type":"key_down","key":"Escape"},{"frame":2,"type":"jump"}])",
       "event 1 has an unknown \"type\" \"jump\""},
      {R"([{"frame":1,"type":"key_down","key":"NoSuchKey"}])", "no SDL key called \"NoSuchKey\""},
      {R"([{"frame":1,"type":"pad_down","button":"turbo"}])", "no gamepad button called \"turbo\""},
      {R"([{"frame":1,"type":"pad_axis","axis":"leftz","value":1}])", "no gamepad axis called \"leftz\""},
      {R"([{"frame":1,"type":"pad_axis","axis":"leftx"}])", "needs a \"value\""},
      {R"([{"frame":1,"type":"pointer_down","x":4}])", "needs \"x\" and \"y\""},
      {R"([{"frame":1,"type":"pointer_down","x":4,"y":5,"finger":-2}])", "\"finger\""},
      {R"([{"frame":1,"type":"tap"}])", "needs the \"text\""},
      {R"([{"frame":1,"type":"key_down","key":"Escape"},{"frame":2,"type":3}])",
       "event 1 has a \"type\" that is not a text"},
      {R"([{"frame":1,"type":["tap"]}])", "event 0 has a \"type\" that is not a text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // Declared inside the loop so that a message left by the previous case cannot satisfy this
    // one.
    std::string error;
    EXPECT_FALSE(app::InputScript::parse(c.json, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(app::InputScript::load("/no/such/script.json", error));
  EXPECT_NE(error.find("/no/such/script.json"), std::string::npos);
  // A name that is not there is quoted short, however long it is.
  const std::string longKey = R"([{"frame":1,"type":"key_down","key":")" + std::string(50000, 'K') + "\"}]";
  EXPECT_FALSE(app::InputScript::parse(longKey, error));
  EXPECT_NE(error.find("no SDL key called \"KKKK"), std::string::npos);
  // The message has to stay under 200 characters although the key name alone has 50000, so the
  // name must be cut and not merely quoted.
  EXPECT_LT(error.size(), 200u);
}

// Each refusal must come from what the file is, before its content matters. A pipe and a device
// are turned away by kind, and the large file by its size.
TEST(InputScriptFile, OnlyAPlainFileOfBoundedSizeIsRead) {
  ScratchDir dir;
  const std::string fifo = (dir / "fifo.json").string();
  // An ASSERT, because without the pipe load() would fail for another reason and the case would
  // prove nothing.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  {
    // The inner scope closes the stream, so all bytes are on disk before load() looks at the size.
    // The content is a valid JSON array holding one long string, which leaves size as the reason
    // to refuse it: 2 + 9 * 1048576 + 2 = 9437188 bytes.
    std::ofstream big(dir / "big.json");
    big << "[\"";
    for (int i = 0; i < 9; ++i) big << std::string(1u << 20, 't');
    big << "\"]";
  }
  const struct {
    std::string file;
    const char* says;
  } cases[] = {{fifo, "fifo.json: is not a plain file"},  // would wait for a writer
               {"/dev/zero", "/dev/zero: is not a plain file"},
               {(dir / "big.json").string(), "big.json: is 9437188 bytes, more than the 8388608"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    EXPECT_FALSE(app::InputScript::load(c.file, error));
    // rfind() with position 0 can match only at the start, so this checks the prefix of the
    // message.
    EXPECT_EQ(error.rfind("input script ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(InputScriptFile, EventsComeOutAtTheirFrameInTheOrderWritten) {
  std::string error;
  // The frames are written out of order, 5, 2, 5. Sorting has to bring W forward yet keep the two
  // P events as written, or the key would go up before it went down.
  auto script = app::InputScript::parse(R"([{"frame":5,"type":"key_down","key":"P"},
    {"frame":2,"type":"key_down","key":"W"},{"frame":5,"type":"key_up","key":"P"}])",
                                        error);
  ASSERT_TRUE(script) << error;
  cc::InputEvents::clear();
  script->postDue(1);
  EXPECT_TRUE(cc::InputEvents::take().empty());
  // No event sits at frame 4. The one for frame 2 is still delivered, so frames that were skipped
  // over lose nothing.
  script->postDue(4);
  auto due = cc::InputEvents::take();
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].name, "W");
  // Two events and not three: W was handed out by the earlier call and must not be posted again.
  script->postDue(9);
  due = cc::InputEvents::take();
  ASSERT_EQ(due.size(), 2u);
  EXPECT_EQ(due[0].type, cc::InputEvent::Type::KeyDown);
  EXPECT_EQ(due[1].type, cc::InputEvent::Type::KeyUp);
  EXPECT_TRUE(script->done());
}

class Pump : public ::testing::Test {
 protected:
  void SetUp() override {
    InputState::current().clear();
    cc::InputEvents::clear();
    pump = engine.addSystem<app::InputPump>(input);
    engine.addSystem<cc::EventSystem>();
    cc::GameObject* canvas = cc::ui::canvas(engine, "Canvas");
    cc::GameObject* overlay = cc::ui::canvas(engine, "Overlay", 5);
    go = cc::ui::button(engine, "Go", canvas, {{0, 0}, {0, 0}, {100, 100}, {200, 100}, {0, 0}}, "Go");
    // The same label twice: the one drawn on top is the one a player sees and taps.
    top = cc::ui::button(engine, "Go again", overlay, {{0, 0}, {0, 0}, {700, 100}, {200, 100}, {0, 0}}, "Go");
    off = cc::ui::button(engine, "Off", canvas, {{0, 0}, {0, 0}, {400, 100}, {200, 100}, {0, 0}}, "Off");
    off->setInteractable(false);
    hidden = cc::ui::button(engine, "Hidden", canvas, {{0, 0}, {0, 0}, {1000, 100}, {200, 100}, {0, 0}}, "Hidden");
    hidden->gameObject().setActive(false);
    // The button is captured by value because b changes with each turn of the loop. A reference to
    // it would be dangling by the time a click arrives.
    for (cc::Button* b : {go, top, off, hidden}) b->onClick.addListener([this, b] { clicked.push_back(b); });
    // One frame runs before the test body, so the systems have already been through a frame with
    // this scene when the first event is posted.
    engine.frame(1.0f / 60);
  }
  void TearDown() override { InputState::current().clear(); }
  // Runs a whole frame after posting, so a test can check the effect as soon as this returns.
  // Successive calls therefore land in successive frames.
  void post(cc::InputEvent e) {
    cc::InputEvents::post(std::move(e));
    engine.frame(1.0f / 60);
  }

  cc::Engine engine;
  app::Input input;
  app::InputPump* pump = nullptr;
  cc::Button *go = nullptr, *top = nullptr, *off = nullptr, *hidden = nullptr;
  // Clicks in the order they happened, one entry for each call of a listener. Its size shows a
  // double click or a missed one, which a flag would hide.
  std::vector<cc::Button*> clicked;
};

TEST_F(Pump, PostedKeysAndPadEventsGoThroughTheMapping) {
  using T = cc::InputEvent::Type;
  post({T::KeyDown, "Escape"});
  EXPECT_TRUE(InputState::current().held(cc::Key::Escape));
  post({T::KeyUp, "Escape"});
  EXPECT_FALSE(InputState::current().held(cc::Key::Escape));
  post({T::PadDown, "start"});
  EXPECT_TRUE(InputState::current().held(cc::PadButton::Start));
  cc::InputEvent axis{T::PadAxis, "leftx"};
  axis.value = -1.0f;
  post(axis);
  EXPECT_NEAR(InputState::current().axis(cc::PadAxis::LeftX), -1.0f, 1e-3);
  EXPECT_TRUE(pump->error().empty());
}

TEST_F(Pump, ATapPressesTheTopmostShownPressableButtonWithThatLabel) {
  post({cc::InputEvent::Type::Tap, "Go"});
  // Press and release must both be dealt with inside the single frame that post() runs, or the
  // click would not be here yet.
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], top);
  EXPECT_TRUE(pump->error().empty());

  cc::InputEvent finger{cc::InputEvent::Type::Tap, "Go"};
  finger.pointer = 2;  // a finger instead of the mouse
  // With the overlay's button hidden, the same label has to lead to the one on the lower canvas.
  top->gameObject().setActive(false);
  post(finger);
  // The list is not cleared between taps, so the second click brings it to two and is found at
  // index 1.
  ASSERT_EQ(clicked.size(), 2u);
  EXPECT_EQ(clicked[1], go);
}

TEST_F(Pump, ATapThatFindsNoButtonNamesTheButtonsShown) {
  for (const char* label : {"Hidden", "Off", "Nothing"}) {
    SCOPED_TRACE(label);
    std::string error;
    // Calls translate() directly, without queue or frame, to see both results of a failed tap: no
    // events to feed on, and the reason in error.
    EXPECT_TRUE(pump->translate({cc::InputEvent::Type::Tap, label}, error).empty());
    EXPECT_NE(error.find(std::string("\"") + label + "\""), std::string::npos) << error;
    EXPECT_NE(error.find("\"Go\""), std::string::npos) << error;
    EXPECT_NE(error.find("\"Off\" (not pressable)"), std::string::npos) << error;
    // The message also quotes the label that was asked for, so "Hidden" appears in it during the
    // first case. Only the part from the list onwards can show that the hidden button is left out.
    const std::string listed = error.substr(error.find("shown are:"));
    EXPECT_EQ(listed.find("Hidden"), std::string::npos) << error;
  }
  // The same failure by way of the queue: the pump keeps the message for error() and mentions the
  // frame in it.
  post({cc::InputEvent::Type::Tap, "Nothing"});
  EXPECT_TRUE(clicked.empty());
  EXPECT_NE(pump->error().find("frame"), std::string::npos);
}

}  // namespace
