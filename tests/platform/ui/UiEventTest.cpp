// Listeners of UI events: what the layout sets up stays, what game code adds at run time goes.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/platform/ui/UiScene.h"

namespace cc::test {
namespace {

// A component with named operations, as scene layouts bind buttons to them.
class Sink : public Component {
 public:
  // Not owned: the list belongs to the test and has to outlive the component. A copied Sink writes
  // to the same list as the one it was copied from.
  std::vector<std::string>* journal = nullptr;
  std::string label;
  Sink(std::vector<std::string>* j, std::string l) : journal(j), label(std::move(l)) {
    // The strings, not the method names, are what addPersistentListener looks up. The three
    // operations cover no argument, a number and a string.
    expose("Hit", &Sink::Hit);
    expose("Volume", &Sink::Volume);
    expose("Name", &Sink::Name);
  }
  void Hit() { journal->push_back(label + ":Hit"); }
  // to_string gives six decimals, so 0.35 comes out as "0.350000" and the first four characters
  // leave "0.35".
  void Volume(float v) { journal->push_back(label + ":Volume " + std::to_string(v).substr(0, 4)); }
  void Name(std::string s) { journal->push_back(label + ":Name " + s); }
};

TEST(UiEvent, RemoveAllKeepsTheLayoutsListeners) {
  std::vector<std::string> calls;
  UiEvent<> click;
  click.addPersistentListener([&] { calls.push_back("layout"); });
  click.addListener([&] { calls.push_back("runtime 1"); });
  click.addListener([&] { calls.push_back("runtime 2"); });
  click.invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"layout", "runtime 1", "runtime 2"}));

  calls.clear();
  click.removeAllListeners();
  click.invoke();
  EXPECT_EQ(calls, std::vector<std::string>{"layout"});
  // Counts the run-time listeners alone: the layout's listener is still there and shows up in
  // persistentListenerCount.
  EXPECT_EQ(click.listenerCount(), 0u);
  EXPECT_EQ(click.persistentListenerCount(), 1u);
}

TEST(UiEvent, RemoveListenerById) {
  std::vector<int> calls;
  UiEvent<int> changed;
  // The id returned here is the handle for removing this one listener. The second listener
  // multiplies by ten, so the 30 after invoke(3) shows which of the two was left.
  const auto a = changed.addListener([&](int v) { calls.push_back(v); });
  changed.addListener([&](int v) { calls.push_back(v * 10); });
  changed.removeListener(a);
  changed.removeListener(999);  // unknown: nothing
  changed.invoke(3);
  EXPECT_EQ(calls, std::vector<int>{30});
}

TEST(UiEvent, ARaiseCallsTheListenersThatWereThereWhenItBegan) {
  std::vector<std::string> calls;
  UiEvent<> click;
  click.addListener([&] {
    // The listener removes itself while it is running and then still uses its captures, so the
    // raise has to keep the callables alive until it ends. "second" is removed here as well, yet
    // still runs in this raise, while the new listener has to wait for the next one.
    calls.push_back("first");
    click.removeAllListeners();
    click.addListener([&] { calls.push_back("added during"); });
  });
  click.addListener([&] { calls.push_back("second"); });
  click.invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  click.invoke();
  EXPECT_EQ(calls, std::vector<std::string>{"added during"});
}

TEST(UiEvent, ACopyHasTheLayoutsListenersOnly) {
  int layout = 0, runtime = 0;
  UiEvent<> original;
  original.addPersistentListener([&] { ++layout; });
  original.addListener([&] { ++runtime; });
  // Both lambdas hold the counters by reference, so a call through the copy counts in the same
  // variables. The original is not raised, which makes the 1 the copy's own call.
  UiEvent<> copy = original;
  copy.invoke();
  EXPECT_EQ(layout, 1);
  EXPECT_EQ(runtime, 0);
}

TEST(UiEvent, NamedOperationsGetTheEventsArgumentOrAFixedOne) {
  std::vector<std::string> calls;
  Engine engine;
  auto* sink = engine.create("menu")->addComponent<Sink>(&calls, "menu");
  UiEvent<float> slider;
  // With no fixed argument given, the operation receives what the event is raised with, here the
  // 0.35.
  slider.addPersistentListener(sink, "Volume");
  slider.invoke(0.35f);
  UiEvent<std::string> endEdit;
  endEdit.addPersistentListener(sink, "Name");
  endEdit.invoke("Ann");
  UiEvent<> button;
  // This event carries no argument, so the string that Name needs is stored with the binding and
  // passed on each press.
  button.addPersistentListener(sink, "Name", std::string("Volon"));
  button.invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"menu:Volume 0.35", "menu:Name Ann", "menu:Name Volon"}));
}

TEST(UiEvent, AMissingOperationIsLoggedAndADestroyedTargetSkipped) {
  std::vector<std::string> calls;
  Engine engine;
  GameObject* go = engine.create("GameManager");
  auto* sink = go->addComponent<Sink>(&calls, "gm");
  UiEvent<> click;
  click.addPersistentListener(sink, "UI_Buttons", std::string("Pause"));
  // The capture starts after the binding is added, so the message it finds comes from the raise:
  // an unknown name is accepted when it is bound and reported when it is called.
  Log::Capture log;
  click.invoke();
  EXPECT_TRUE(log.contains("UI event: GameManager has no operation UI_Buttons"));

  UiEvent<> hit;
  hit.addPersistentListener(sink, "Hit");
  engine.destroy(go);
  // A frame runs between destroy and the raise, so the event is left holding a target that is
  // gone. The test must not use sink itself after this.
  engine.frame(1.0f / 60);
  hit.invoke();
  EXPECT_TRUE(calls.empty());
}

using CopiedButtons = UiScene;

TEST_F(CopiedButtons, ATemplateCopyCallsItsOwnComponentsAndKeepsNoRunTimeListener) {
  Button* templ = buttonAt("Item", 100, 100);
  // The Sink sits on the template's own child, so the binding points inside the subtree being
  // copied. Instantiating has to turn it towards the matching Sink in the copy.
  auto* ownSink = templ->gameObject().transform().find("Text")->gameObject().addComponent<Sink>(&seen,
                                                                                                "template label");
  templ->onClick.addPersistentListener(ownSink, "Hit");
  templ->onClick.addListener([this] { seen.push_back("runtime on template"); });
  // The copy appears at the template's place, so the template is hidden to leave the tap to the
  // copy.
  templ->gameObject().setActive(false);

  GameObject* copy = engine.instantiate(templ->gameObject(), canvas);
  // Renamed after the copy is made: the label in the journal then tells which of the two Sinks was
  // called.
  copy->transform().find("Text")->gameObject().getComponent<Sink>()->label = "copy label";
  tap(150, 150);
  EXPECT_EQ(seen, std::vector<std::string>{"copy label:Hit"});
  EXPECT_EQ(copy->getComponent<Button>()->onClick.listenerCount(), 0u);
}

TEST_F(CopiedButtons, AddingOnActivationAndRemovingOnDeactivationLeavesOneRunTimeListener) {
  // The ad placement pattern: listen while shown, remove run-time listeners when hidden.
  class AdOnClick : public Component {
   public:
    std::vector<std::string>* journal;
    explicit AdOnClick(std::vector<std::string>* j) : journal(j) {}
    void onEnable() override {
      // The lambda holds this, so the listener must be gone before the component is.
      gameObject().getComponent<Button>()->onClick.addListener([this] { journal->push_back("ad"); });
    }
    // Clears every run-time listener of the button, those added by others too; the layout's
    // listener stays.
    void onDisable() override { gameObject().getComponent<Button>()->onClick.removeAllListeners(); }
  };
  Button* b = buttonAt("Reward", 100, 100);
  b->onClick.addPersistentListener([this] { seen.push_back("layout"); });
  b->gameObject().addComponent<AdOnClick>(&seen);
  // Each round takes the listener off and puts one back. Without the removal in onDisable the
  // count would grow by one a round and a single tap would report several ads.
  for (int i = 0; i < 3; ++i) {
    b->gameObject().setActive(false);
    b->gameObject().setActive(true);
  }
  EXPECT_EQ(b->onClick.listenerCount(), 1u);
  tap(150, 150);
  EXPECT_EQ(seen, (std::vector<std::string>{"layout", "ad"}));
}

}  // namespace
}  // namespace cc::test
