// Which button a press lands on, and what a click does.
#include <functional>

#include "tests/platform/ui/UiScene.h"

namespace cc::test {
namespace {

using Buttons = UiScene;

TEST_F(Buttons, AClickSelectsTheButtonBeforeItsListenersRun) {
  Button* b = buttonAt("Pause", 100, 100);
  recordClicks(b);
  tap(150, 150);
  // The name is recorded once, so one tap makes one click.
  EXPECT_EQ(seen, std::vector<std::string>{"Pause"});
  EXPECT_EQ(events->currentSelectedGameObject(), &b->gameObject());
  tap(1000, 1000);  // empty space: the selection is cleared, nothing is clicked
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(Buttons, PressingTheLabelClicksTheButton) {
  Button* b = buttonAt("Home", 100, 100);
  recordClicks(b);
  // Without a label child the tap would land on the button's own image and the test would prove
  // nothing about labels.
  ASSERT_TRUE(b->gameObject().transform().find("Text"));
  tap(200, 150);  // the label covers the whole button and takes the ray
  EXPECT_EQ(seen, std::vector<std::string>{"Home"});
}

TEST_F(Buttons, UnavailableButtonsIgnoreClicks) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because none of the lambdas below captures anything.
    void (*makeUnavailable)(Button&, GameObject& canvas);
  };
  const Case cases[] = {
      {"hidden", [](Button& b, GameObject&) { b.gameObject().setActive(false); }},
      {"not interactable", [](Button& b, GameObject&) { b.setInteractable(false); }},
      {"button switched off", [](Button& b, GameObject&) { b.setEnabled(false); }},
      {"canvas switched off", [](Button&, GameObject& c) { c.getComponent<Canvas>()->setEnabled(false); }},
      {"canvas hidden", [](Button&, GameObject& c) { c.setActive(false); }},
  };
  for (const Case& c : cases) {
    seen.clear();
    // The button gets a layer with a Canvas of its own, so a case can hide or switch off that
    // canvas without touching the fixture's.
    GameObject* layer = ui::element(engine, std::string("layer ") + c.what, canvas, ui::Place::fill());
    layer->addComponent<Canvas>();
    Button* b = buttonAt("B", 100, 100, layer);
    recordClicks(b);
    c.makeUnavailable(*b, *layer);
    b->press();  // nor can code press it
    tap(150, 150);
    EXPECT_TRUE(seen.empty()) << c.what;
    EXPECT_NE(events->currentSelectedGameObject(), &b->gameObject()) << c.what;
    // The old layer goes before the next case puts a button at the same spot, where a leftover
    // could take the tap.
    engine.destroy(layer);
    engine.frame(1.0f / 60);
  }
}

TEST_F(Buttons, TheTopButtonOfAnOverlapWins) {
  Button* below = buttonAt("below", 100, 100);
  Button* above = buttonAt("above", 150, 120);  // later in the hierarchy: drawn on top
  recordClicks(below);
  recordClicks(above);
  // The buttons' corners are at (100, 100) and (150, 120). This point is past both corners, while
  // (110, 110) has not reached the second.
  tap(170, 150);  // inside both
  tap(110, 110);  // inside the lower one only
  EXPECT_EQ(seen, (std::vector<std::string>{"above", "below"}));
}

TEST_F(Buttons, ANonInteractableButtonOnTopSwallowsThePressAndAHiddenOneDoesNot) {
  Button* below = buttonAt("below", 100, 100);
  Button* above = buttonAt("above", 100, 100);
  recordClicks(below);
  recordClicks(above);
  // The button still takes the hit although it cannot be clicked, so the press does not fall
  // through to the one below. Hiding it takes it out of hit testing.
  above->setInteractable(false);
  tap(150, 150);
  EXPECT_TRUE(seen.empty());
  above->gameObject().setActive(false);
  tap(150, 150);
  EXPECT_EQ(seen, std::vector<std::string>{"below"});
}

TEST_F(Buttons, GraphicsThatAreNotRaycastTargetsLetPressesThrough) {
  Button* b = buttonAt("under", 100, 100);
  recordClicks(b);
  // Made after the button, so it lies on top. Its low alpha does not let presses through;
  // raycastTarget decides that.
  Image* overlay = ui::image(engine, "overlay", canvas, ui::Place::fill(), Color(0, 0, 0, 0.3f));
  tap(150, 150);
  EXPECT_TRUE(seen.empty());  // a full-screen panel takes the press
  overlay->raycastTarget = false;
  tap(150, 150);
  EXPECT_EQ(seen, std::vector<std::string>{"under"});
}

TEST_F(Buttons, AHigherSortOrderCanvasIsOnTopWhateverItsPlaceInTheHierarchy) {
  GameObject* popup = ui::canvas(engine, "Popup", 5);
  GameObject* hud = ui::canvas(engine, "Hud", 0);  // made later, but below
  recordClicks(buttonAt("popup", 100, 100, popup));
  recordClicks(buttonAt("hud", 100, 100, hud));
  tap(150, 150);
  EXPECT_EQ(seen, std::vector<std::string>{"popup"});
  // -1 is below the Hud's 0, so the order turns round without either canvas being made again, and
  // the second tap adds "hud" to the list.
  popup->getComponent<Canvas>()->sortOrder = -1;
  tap(150, 150);
  EXPECT_EQ(seen, (std::vector<std::string>{"popup", "hud"}));
}

TEST_F(Buttons, AClickIsDownAndUpOnTheSameButton) {
  Button* a = buttonAt("a", 100, 100);
  Button* b = buttonAt("b", 400, 100);
  recordClicks(a);
  recordClicks(b);
  // Down on a and up on b gives neither of them a click, even though both events arrive before a
  // frame has run.
  events->pointerDown(screen(150, 150));
  events->pointerUp(screen(450, 150));  // slid off a onto b
  engine.frame(1.0f / 60);
  EXPECT_TRUE(seen.empty());
  events->pointerDown(screen(150, 150));
  engine.frame(1.0f / 60);
  // Leaving the button while holding does not end the press: what counts is where the finger is
  // when it lifts, here (160, 160), inside a again.
  events->pointerMove(screen(700, 700));
  engine.frame(1.0f / 60);
  events->pointerUp(screen(160, 160));  // came back before letting go
  engine.frame(1.0f / 60);
  EXPECT_EQ(seen, std::vector<std::string>{"a"});
  events->pointerDown(screen(150, 150));
  // A cancelled press ends without a click, so the count stays at the one from before.
  events->pointerCancel();
  engine.frame(1.0f / 60);
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(Buttons, AButtonHiddenWhileHeldDoesNotClick) {
  Button* b = buttonAt("b", 100, 100);
  recordClicks(b);
  events->pointerDown(screen(150, 150));
  engine.frame(1.0f / 60);
  EXPECT_TRUE(b->isPressed());
  // Hiding the button drops the press at once, without waiting for a frame. Showing it again does
  // not bring the press back, so letting go over it is no click.
  b->gameObject().setActive(false);
  EXPECT_FALSE(b->isPressed());
  b->gameObject().setActive(true);
  events->pointerUp(screen(150, 150));
  engine.frame(1.0f / 60);
  EXPECT_TRUE(seen.empty());
}

TEST_F(Buttons, EachFingerHoldsItsOwnButton) {
  Button* gas = buttonAt("gas", 1500, 100);
  Button* left = buttonAt("left", 100, 100);
  int downs = 0, ups = 0;
  gas->onPointerDown.addListener([&] { ++downs; });
  gas->onPointerUp.addListener([&] { ++ups; });
  // The last argument tells the fingers apart: 0 holds gas and 1 holds left. Lifting 1 must leave
  // the press of 0 alone.
  events->pointerDown(screen(1550, 150), 0);
  events->pointerDown(screen(150, 150), 1);
  engine.frame(1.0f / 60);
  EXPECT_TRUE(gas->isPressed());
  EXPECT_TRUE(left->isPressed());
  EXPECT_EQ(gas->state(), Selectable::State::Pressed);
  events->pointerUp(screen(150, 150), 1);
  engine.frame(1.0f / 60);
  EXPECT_TRUE(gas->isPressed());
  EXPECT_FALSE(left->isPressed());
  events->pointerUp(screen(1550, 150), 0);
  engine.frame(1.0f / 60);
  EXPECT_FALSE(gas->isPressed());
  // One down and one up for gas: the other finger's events and the frames in between do not repeat
  // them.
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
}

// Steering pedals side by side: a thumb slides from one to the other, and a finger resting on one
// while it was hidden (the game paused) holds it again as soon as it is shown.
TEST_F(Buttons, APedalIsHeldByTheFingerOnItWhereverTheFingerWentDown) {
  Button* left = buttonAt("left", 100, 100);
  Button* right = buttonAt("right", 300, 100);
  Button* pause = buttonAt("pause", 600, 100);
  // With this set, a button counts as pressed while a finger is over it, even if the finger went
  // down elsewhere. pause keeps the ordinary behaviour for the comparison at the end.
  left->holdsWhileOver = right->holdsWhileOver = true;
  recordClicks(right);
  struct Step {
    const char* what;
    std::function<void()> act;
    bool left, right;
  };
  // The steps form one gesture of finger 0, so their order matters: each starts from the state the
  // last one left. Hiding and showing send no pointer event, so the hold must come back from where
  // the finger already rests. (250, 50) misses both pedals because they begin at y = 100.
  const Step steps[] = {
      {"down on <", [&] { events->pointerDown(screen(150, 150), 0); }, true, false},
      {"slid to >", [&] { events->pointerMove(screen(350, 150), 0); }, false, true},
      {"held still", [] {}, false, true},
      {"hidden", [&] { right->gameObject().setActive(false); }, false, false},
      {"shown again", [&] { right->gameObject().setActive(true); }, false, true},
      {"slid off both", [&] { events->pointerMove(screen(250, 50), 0); }, false, false},
      {"back onto <", [&] { events->pointerMove(screen(150, 150), 0); }, true, false},
      {"lifted", [&] { events->pointerUp(screen(150, 150), 0); }, false, false},
  };
  for (const Step& s : steps) {
    s.act();
    // The frame comes before the checks so that a step without a pointer event, such as showing
    // the pedal again, can take effect.
    engine.frame(1.0f / 60);
    EXPECT_EQ(left->isPressed(), s.left) << s.what;
    EXPECT_EQ(right->isPressed(), s.right) << s.what;
  }
  EXPECT_TRUE(seen.empty()) << "a slid press is no click";

  // A finger that went down on a button that is no pedal keeps the button's own press.
  events->pointerDown(screen(650, 150), 1);
  // The finger passes onto a pedal, but its press belongs to pause, so right must not pick it up.
  events->pointerMove(screen(350, 150), 1);
  engine.frame(1.0f / 60);
  EXPECT_TRUE(pause->isPressed());
  EXPECT_FALSE(right->isPressed());
}

TEST_F(Buttons, PressedAndDisabledLooksTintTheButtonImage) {
  Button* b = buttonAt("b", 100, 100);
  Graphic* img = b->target();
  ASSERT_NE(img, nullptr);
  // A base colour other than white shows that the state's tint is multiplied with the image's
  // colour and does not replace it.
  img->color = colors::red;
  events->pointerDown(screen(150, 150));
  engine.frame(1.0f / 60);
  EXPECT_EQ(img->drawColor(), colors::red * b->colors.pressed);
  events->pointerUp(screen(150, 150));
  engine.frame(1.0f / 60);
  // The plain red is back after the release, so the tint is applied when drawing and is not stored
  // in color.
  EXPECT_EQ(img->drawColor(), colors::red);
  b->setInteractable(false);
  // No frame runs after setInteractable, so the disabled tint has to show at once.
  EXPECT_EQ(img->drawColor(), colors::red * b->colors.disabled);
}

TEST_F(Buttons, ButtonsBuiltAtRunTimeAreToldApartByName) {
  GameObject* row = ui::element(engine, "InnerButtonsPanel", canvas, {{0, 0}, {0, 0}, {0, 0}, {1000, 100}, {0, 0}});
  row->addComponent<LayoutGroup>(LayoutGroup::Axis::Horizontal, 10.0f);
  Button* templ = buttonAt("template", 0, 0);
  // The template is hidden so that it does not take taps meant for the row, which covers the same
  // corner of the screen.
  templ->gameObject().setActive(false);
  for (int i = 0; i < 3; ++i) {
    GameObject* copy = engine.instantiate(templ->gameObject(), row);
    copy->setName(std::to_string(i));
    recordClicks(copy->getComponent<Button>());
  }
  // Laid out 200 wide, 10 apart: the second button spans x 210..410.
  tap(300, 50);
  // The third button starts at 2 * (200 + 10) = 420 and ends at 620, so x = 520 hits its middle.
  tap(520, 50);
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "2"}));
}

TEST_F(Buttons, APanelShownByAClickTakesTheNextTapOfTheSameFrame) {
  Button* open = buttonAt("open", 100, 100);
  Image* popup = ui::image(engine, "popup", canvas, ui::Place::fill());
  popup->gameObject().setActive(false);
  recordClicks(open);
  // The popup covers the screen but is inactive until this listener runs, so the first tap can
  // still reach the button.
  open->onClick.addListener([popup] { popup->gameObject().setActive(true); });
  // A tap must be hit-tested when its turn comes. If both were tested before the first click ran,
  // both would find the button and "open" would be recorded twice.
  events->tap(screen(150, 150));
  events->tap(screen(150, 150));  // a quick second tap, delivered in the same input step
  engine.frame(1.0f / 60);
  EXPECT_EQ(seen, std::vector<std::string>{"open"});
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);  // the second tap hit the popup
}

TEST_F(Buttons, TappingAnObjectGoesThroughHitTesting) {
  Button* b = buttonAt("Next", 100, 100);
  recordClicks(b);
  // tapOn is given an object but still goes through hit testing at its place on the screen, so a
  // click needs the button to be the topmost thing there.
  ASSERT_TRUE(events->tapOn(b->gameObject()));
  engine.frame(1.0f / 60);
  EXPECT_EQ(seen, std::vector<std::string>{"Next"});
  ui::image(engine, "cover", canvas, ui::Place::fill());
  events->tapOn(b->gameObject());
  engine.frame(1.0f / 60);
  EXPECT_EQ(seen.size(), 1u);  // covered: a player could not press it either
  EXPECT_EQ(events->raycast(screen(150, 150))->name(), "cover");
}

// Enter and Space press the panel's main button, the one drawn on top when two panels are up;
// a hidden or switched-off main button is passed over, and a text input being typed in keeps
// both keys for itself.
TEST_F(Buttons, EnterAndSpacePressTheTopShownDefaultButton) {
  const struct Case {
    const char* what;
    UiKey key;
    // Changes the common setup for one case; an empty body leaves both main buttons available.
    std::function<void(Button& under, Button& over, InputField& field)> arrange;
    // The names expected in seen; an empty list means that the key clicks nothing.
    std::vector<std::string> clicked;
  } cases[] = {
      {"Enter", UiKey::Enter, [](Button&, Button&, InputField&) {}, {"over"}},
      {"Space", UiKey::Space, [](Button&, Button&, InputField&) {}, {"over"}},
      {"the top one hidden",
       UiKey::Enter,
       [](Button&, Button& o, InputField&) { o.gameObject().setActive(false); },
       {"under"}},
      {"the top one switched off",
       UiKey::Enter,
       [](Button&, Button& o, InputField&) { o.setInteractable(false); },
       {"under"}},
      {"neither a default",
       UiKey::Enter,
       [](Button& u, Button& o, InputField&) { u.isDefault = o.isDefault = false; },
       {}},
      {"a text input typed in", UiKey::Enter, [](Button&, Button&, InputField& f) { f.activate(); }, {}},
      {"a text input typed in, Space", UiKey::Space, [](Button&, Button&, InputField& f) { f.activate(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seen.clear();
    GameObject* lower = ui::canvas(engine, "Lower", 1);
    // Order 2 puts this canvas above Lower's 1, so "over" is the main button expected to win when
    // both can be pressed.
    GameObject* upper = ui::canvas(engine, "Upper", 2);
    Button* under = buttonAt("under", 100, 100, lower);
    Button* over = buttonAt("over", 600, 100, upper);
    buttonAt("plain", 1000, 100, upper);  // drawn last, but not a panel's main button
    InputField* field = ui::inputField(engine, "Name", lower, {{0, 0}, {0, 0}, {100, 600}, {400, 100}, {0, 0}});
    // plain gets neither the flag nor a recorder: a key press that went to it would leave seen
    // empty and fail the cases that expect a name.
    for (Button* b : {under, over}) {
      b->isDefault = true;
      recordClicks(b);
    }
    engine.frame(1.0f / 60);
    // Runs after the buttons and the field have been through a frame, so the change is made to a
    // scene already on show, as in play.
    c.arrange(*under, *over, *field);
    events->keyDown(c.key);
    engine.frame(1.0f / 60);
    EXPECT_EQ(seen, c.clicked);
    // Both canvases go before the next case. A main button left behind could otherwise answer that
    // case's key.
    engine.destroy(lower);
    engine.destroy(upper);
    engine.frame(1.0f / 60);
  }
}

}  // namespace
}  // namespace cc::test
