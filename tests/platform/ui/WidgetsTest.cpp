// Images, sliders, toggles, scroll views, text inputs and layout groups.
#include <algorithm>
#include <cmath>
#include <limits>

#include "tests/platform/ui/UiScene.h"

namespace cc::test {
namespace {

// Input below 0 reads back as 0 and input above 1 as 1. Infinity follows the upper bound, while
// NaN, which no ordinary comparison would catch, comes back as 0. Values within the range are
// compared exactly, so 1/101 must be stored without rounding.
TEST(Image, FillAmountIsHeldBetweenZeroAndOne) {
  Engine engine;
  auto* img = engine.create("ParkingImage")->addComponent<Image>();
  EXPECT_EQ(img->fillAmount(), 1.0f);
  const std::pair<float, float> cases[] = {{0.5f, 0.5f},
                                           {0.0f, 0.0f},
                                           {-0.2f, 0.0f},
                                           {1.7f, 1.0f},
                                           {1.0f / 101.0f, 1.0f / 101.0f},
                                           {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                           {std::numeric_limits<float>::infinity(), 1.0f}};
  for (auto [in, want] : cases) {
    img->setFillAmount(in);
    EXPECT_EQ(img->fillAmount(), want) << in;
  }
}

using Sliders = UiScene;

TEST_F(Sliders, ValueStaysInRangeAndChangesAreReported) {
  Slider* s = ui::slider(engine, "soundslider", canvas, ui::Place::at({0.5f, 0.5f}, {0, 0}, {1000, 40}));
  std::vector<float> changes;
  s->onValueChanged.addListener([&](float v) { changes.push_back(v); });
  s->setValue(0.35f);
  s->setValue(0.35f);  // no change, no report
  // With the default range of 0 to 1, 4 is stored and reported as 1, and -1 as 0: listeners get
  // the clamped value, not the one passed in.
  s->setValue(4.0f);
  s->setValue(-1.0f);
  // NaN arrives while the value is 0 and adds no report, so the list ends with the 0 from the call
  // before.
  s->setValue(std::numeric_limits<float>::quiet_NaN());
  s->setValueWithoutNotify(0.5f);
  EXPECT_EQ(changes, (std::vector<float>{0.35f, 1.0f, 0.0f}));
  EXPECT_EQ(s->value(), 0.5f);

  changes.clear();
  s->setMaxValue(15);  // a progress bar: maximum = level count, value = current level
  // Switching to whole numbers rounds the current value at once: the silent 0.5 becomes 1 and is
  // reported before any further setValue.
  s->setWholeNumbers(true);
  s->setValue(3.4f);
  EXPECT_EQ(s->value(), 3.0f);
  // The value is 3 when the maximum drops to 2, so it is pulled down to 2 and reported like any
  // other change. The normalized value is then 2 / 2 = 1.
  s->setMaxValue(2);  // the value follows the shrinking range
  EXPECT_EQ(s->value(), 2.0f);
  EXPECT_FLOAT_EQ(s->normalizedValue(), 1.0f);
  EXPECT_EQ(changes, (std::vector<float>{1.0f, 3.0f, 2.0f}));  // rounding 0.5 up counts too
}

TEST_F(Sliders, PressingAndDraggingSetTheValueFromThePointer) {
  // 1000 wide, centred: x 460..1460 on the screen.
  Slider* s = ui::slider(engine, "MetallicSlider", canvas, ui::Place::at({0.5f, 0.5f}, {0, 0}, {1000, 40}));
  // The press alone sets the value, with no drag needed: (710 - 460) / 1000 = 0.25. It also makes
  // the slider the selected object.
  events->pointerDown({710, 540});
  engine.frame(1.0f / 60);
  EXPECT_NEAR(s->value(), 0.25f, 1e-5f);
  EXPECT_EQ(events->currentSelectedGameObject(), &s->gameObject());
  // Only x counts along the slider: (1360 - 460) / 1000 = 0.9.
  events->pointerMove({1360, 900});  // off the slider vertically: still dragging
  engine.frame(1.0f / 60);
  EXPECT_NEAR(s->value(), 0.9f, 1e-5f);
  // Past the right end the value stops at 1 instead of following the pointer to 2.54.
  events->pointerMove({3000, 540});
  events->pointerUp({3000, 540});
  engine.frame(1.0f / 60);
  EXPECT_EQ(s->value(), 1.0f);
  // The fill and handle show the value.
  EXPECT_EQ(s->fillRect->anchorMax.x, 1.0f);
  // No frame runs before the handle is checked, so setValue itself must move the handle's anchors.
  s->setValue(0.4f);
  EXPECT_FLOAT_EQ(s->handleRect->anchorMin.x, 0.4f);
}

// The press lands where the test above gets 0.25, so a value still at 0 shows that the press and
// the drag were both ignored.
TEST_F(Sliders, ANonInteractableSliderDoesNotMove) {
  Slider* s = ui::slider(engine, "GlossinesSLider", canvas, ui::Place::at({0.5f, 0.5f}, {0, 0}, {1000, 40}));
  s->setInteractable(false);
  events->pointerDown({710, 540});
  events->pointerMove({1300, 540});
  engine.frame(1.0f / 60);
  EXPECT_EQ(s->value(), 0.0f);
}

using Toggles = UiScene;

TEST_F(Toggles, AClickFlipsAndShowsTheCheckMark) {
  Toggle* t = ui::toggle(engine, "minimap", canvas, {{0, 0}, {0, 0}, {100, 100}, {80, 80}, {0, 0}}, true);
  std::vector<bool> changes;
  t->onValueChanged.addListener([&](bool on) { changes.push_back(on); });
  // The toggle covers canvas 100 to 180 both ways, so this hits its centre. It starts on, so the
  // first tap reports false and the second true.
  tap(140, 140);
  EXPECT_FALSE(t->isOn());
  EXPECT_FALSE(t->graphic->enabled());
  tap(140, 140);
  EXPECT_TRUE(t->isOn());
  EXPECT_TRUE(t->graphic->enabled());
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

using ScrollViews = UiScene;

// A list 1000 wide at canvas x 0..1000, y 0..200, with ten 190-wide icons 10 apart: the
// content is 10 × 190 + 9 × 10 = 1990 wide, 990 more than the view.
struct LevelList {
  ScrollRect* scroll;
  // Button i + 1 is at index i, so icons[9] is the one named "10".
  std::vector<Button*> icons;
};
LevelList makeList(UiScene& scene, Engine& engine, GameObject* canvas, std::vector<std::string>& seen) {
  (void)scene;
  LevelList l;
  l.scroll = ui::horizontalList(engine, "levels", canvas, {{0, 0}, {0, 0}, {0, 0}, {1000, 200}, {0, 0}}, 10.0f);
  for (int i = 1; i <= 10; ++i) {
    Button* b = ui::button(engine, std::to_string(i), &l.scroll->content->gameObject(),
                           ui::Place::at({0, 0}, {0, 0}, {190, 200}));
    // Each icon records its own name rather than the selected object's. The vector is captured by
    // reference and must outlive the buttons; the fixture declares it before the engine for that
    // reason.
    b->onClick.addListener([&seen, b] { seen.push_back(b->gameObject().name()); });
    l.icons.push_back(b);
  }
  return l;
}

TEST_F(ScrollViews, NormalizedPositionIsClampedAndMovesTheContent) {
  LevelList list = makeList(*this, engine, canvas, seen);
  std::vector<float> reported;
  list.scroll->onValueChanged.addListener([&](glm::vec2 p) { reported.push_back(p.x); });
  const float cases[][2] = {{0.5f, 0.5f}, {1.2f, 1.0f}, {-3.0f, 0.0f}, {2.0f / 3.0f, 2.0f / 3.0f}};
  for (auto [in, want] : cases) {
    list.scroll->setHorizontalNormalizedPosition(in);
    EXPECT_FLOAT_EQ(list.scroll->horizontalNormalizedPosition(), want) << in;
  }
  // Each input ends at a position different from the one before it (0.5, 1, 0, 2/3), so there are
  // four reports, the clamped inputs included.
  EXPECT_EQ(reported.size(), 4u);

  list.scroll->setHorizontalNormalizedPosition(1.0f);
  engine.frame(1.0f / 60);
  // Scrolled fully right, the view starts at content x 990, so the tap hits 990 + 900 = 1890,
  // inside icon 10, which covers 1800 to 1990.
  tap(900, 100);  // the right end shows: the last icon
  list.scroll->setHorizontalNormalizedPosition(0.0f);
  engine.frame(1.0f / 60);
  tap(100, 100);
  // Unclipped, icon 6 would lie here, at 1000 to 1190, and add a third name to the list.
  tap(1100, 100);  // outside the view: the icons scrolled there are clipped away
  EXPECT_EQ(seen, (std::vector<std::string>{"10", "1"}));
  // The rect is the laid-out one, not cut to the view: with the list back at the left, the last
  // icon ends at 1990, beyond the screen's 1920.
  EXPECT_NEAR(list.icons[9]->rectTransform()->screenRect().max.x, 1990, 0.01f);
}

TEST_F(ScrollViews, DraggingScrollsAndCancelsTheClick) {
  LevelList list = makeList(*this, engine, canvas, seen);
  engine.frame(1.0f / 60);
  events->pointerDown(screen(500, 100));
  events->pointerMove(screen(400, 100));
  events->pointerMove(screen(5, 100));  // 495 pixels to the left: half the room
  events->pointerUp(screen(5, 100));
  engine.frame(1.0f / 60);
  // The press starts on icon 3, which covers 400 to 590. The content moves along with the pointer,
  // so the release is over icon 3 again; it is the drag that cancels the click, not a release
  // elsewhere.
  EXPECT_TRUE(seen.empty());
  EXPECT_NEAR(list.scroll->horizontalNormalizedPosition(), 0.5f, 1e-4f);
  // A small wobble is still a tap.
  events->pointerDown(screen(550, 100));
  // 4 across and 3 up is a move of 5 pixels, too short to count as a drag, so icon 6 still gets
  // its click.
  events->pointerMove(screen(554, 103));
  events->pointerUp(screen(554, 103));
  engine.frame(1.0f / 60);
  EXPECT_EQ(seen, std::vector<std::string>{"6"});  // content x 1045 of the half-scrolled list
}

using TextInputs = UiScene;

TEST_F(TextInputs, APressFocusesAndTypingEditsUntilSubmit) {
  InputField* name = ui::inputField(engine, "Profile_Name", canvas, {{0, 0}, {0, 0}, {100, 100}, {600, 80}, {0, 0}},
                                    "Name");
  std::vector<std::string> edits, ends;
  name->onValueChanged.addListener([&](const std::string& s) { edits.push_back(s); });
  name->onEndEdit.addListener([&](const std::string& s) { ends.push_back(s); });
  name->setText("User1234");
  EXPECT_EQ(name->textComponent->text, "User1234");
  EXPECT_FALSE(name->placeholder->enabled());
  EXPECT_TRUE(ends.empty());  // set by code: no edit ended

  tap(200, 140);
  EXPECT_TRUE(name->isFocused());
  EXPECT_EQ(events->focusedInputField(), name);
  // Four deletions turn "User1234" into "User", which works only because the press leaves the
  // caret behind the last character, although it lands near the field's left edge.
  for (int i = 0; i < 4; ++i) events->keyDown(UiKey::Backspace);
  events->textInput("Zoë");
  // The caret steps over a whole character, not a byte: ë takes two bytes in UTF-8, and stopping
  // between them would let the next Backspace break the text.
  events->keyDown(UiKey::Left);
  events->keyDown(UiKey::Backspace);  // removes the o before the ë
  // Enter ends the edit, reports the final text once and drops the focus.
  events->keyDown(UiKey::Enter);
  engine.frame(1.0f / 60);
  EXPECT_EQ(name->text(), "UserZë");
  EXPECT_EQ(ends, std::vector<std::string>{"UserZë"});
  EXPECT_FALSE(name->isFocused());
  EXPECT_EQ(edits.back(), "UserZë");
  events->textInput("ignored");  // nothing has the focus
  engine.frame(1.0f / 60);
  EXPECT_EQ(name->text(), "UserZë");
}

TEST_F(TextInputs, TheEditEndsWhenThePlayerPressesElsewhereOrTheInputIsHidden) {
  InputField* age = ui::inputField(engine, "Profile_Age", canvas, {{0, 0}, {0, 0}, {100, 100}, {600, 80}, {0, 0}});
  Button* ok = buttonAt("ok", 100, 500);
  // Both listeners write to one list, so it shows which came first and not just that both ran.
  std::vector<std::string> order;
  age->onEndEdit.addListener([&](const std::string& s) { order.push_back("end " + s); });
  ok->onClick.addListener([&] { order.push_back("click"); });

  tap(200, 140);
  events->textInput("7");
  engine.frame(1.0f / 60);
  tap(150, 550);  // the edit ends as the button is pressed, before its click
  EXPECT_EQ(order, (std::vector<std::string>{"end 7", "click"}));

  tap(200, 140);
  // Hiding the focused input ends its edit within this call, as no frame runs before the checks.
  // The text is still "7", and the end is reported again although nothing was typed, which makes
  // three entries.
  age->gameObject().setActive(false);
  EXPECT_EQ(order.back(), "end 7");
  EXPECT_EQ(order.size(), 3u);
  EXPECT_EQ(events->focusedInputField(), nullptr);
}

TEST_F(TextInputs, LimitsContentTypesAndCancel) {
  struct Case {
    InputField::ContentType type;
    int limit;
    std::string typed, want;
  };
  // A limit of 0 means no limit. Refused characters are dropped one by one and the rest kept: a
  // minus counts only at the front, so "-1a2-3" gives "-123", and only the first point stays, so
  // "1.5.2" gives "1.52".
  const Case cases[] = {
      {InputField::ContentType::Standard, 5, "Courier", "Couri"},
      {InputField::ContentType::Standard, 3, "ééééé", "ééé"},
      {InputField::ContentType::Standard, 0, "two\nlines", "twolines"},
      {InputField::ContentType::IntegerNumber, 0, "-1a2-3", "-123"},
      {InputField::ContentType::DecimalNumber, 0, "1.5.2", "1.52"},
      {InputField::ContentType::Alphanumeric, 0, "a-b c9", "abc9"},
  };
  for (const Case& c : cases) {
    // A fresh field for each case keeps text and caret from carrying over.
    InputField* f = ui::inputField(engine, "f", canvas, ui::Place::fill());
    f->contentType = c.type;
    f->characterLimit = c.limit;
    f->activate();
    f->insertText(c.typed);
    EXPECT_EQ(f->text(), c.want) << c.typed;
    // Counts characters by skipping UTF-8 continuation bytes, whose top two bits are 10. "ééé" is
    // six bytes but three characters, and both the limit and the caret position count characters.
    const auto characters = std::count_if(c.want.begin(), c.want.end(), [](char ch) { return (ch & 0xC0) != 0x80; });
    EXPECT_EQ(f->caretPosition(), static_cast<int>(characters)) << c.typed;
    f->deactivate();
    engine.destroy(&f->gameObject());
  }

  InputField* f = ui::inputField(engine, "name", canvas, ui::Place::fill());
  f->setText("Ann");
  std::vector<std::string> ends;
  f->onEndEdit.addListener([&](const std::string& s) { ends.push_back(s); });
  f->activate();
  f->insertText("abel");
  // Cancel brings back the text the field had when it was activated and still reports an end of
  // edit, with the restored "Ann" rather than the typed text.
  f->cancel();
  EXPECT_EQ(f->text(), "Ann");
  EXPECT_EQ(ends, std::vector<std::string>{"Ann"});
}

using Layouts = UiScene;

TEST_F(Layouts, RowsColumnsAndGridsPlaceActiveChildrenInOrder) {
  GameObject* panel = ui::element(engine, "panel", canvas, {{0, 0}, {0, 0}, {0, 0}, {1000, 400}, {0, 0}});
  auto* layout = panel->addComponent<LayoutGroup>(LayoutGroup::Axis::Horizontal, 10.0f);
  // The 5 is the left padding and the 20 the top one, as the positions below show.
  layout->padding = {5, 0, 20, 0};
  std::vector<RectTransform*> kids;
  for (int i = 0; i < 4; ++i)
    kids.push_back(ui::element(engine, std::to_string(i), panel, ui::Place::at({0.5f, 0.5f}, {0, 0}, {100, 50}))
                       ->getComponent<RectTransform>());
  kids[1]->gameObject().setActive(false);
  const glm::vec2 screen{1920, 1080};
  std::vector<UiElement> scratch;
  UiTree::collect(screen, scratch);  // a UI pass lays them out
  // Row: from the left inside the padding, 10 apart, hidden ones skipped, centred across.
  EXPECT_NEAR(kids[0]->screenRect(screen).min.x, 5, 0.01f);
  // Child 0 covers 5 to 105, and the gap of 10 puts the next shown child at 115. Child 1 is hidden
  // and takes neither a place nor a gap.
  EXPECT_NEAR(kids[2]->screenRect(screen).min.x, 115, 0.01f);
  EXPECT_NEAR(kids[3]->screenRect(screen).min.x, 225, 0.01f);
  // The panel's top is at screen y 1080 - 400 = 680. Below the top padding 380 units remain, and
  // their middle is 190 further down, at 890.
  EXPECT_NEAR(kids[0]->screenRect(screen).center().y, 1080 - 400 + 20 + 190, 0.01f);

  layout->axis = LayoutGroup::Axis::Grid;
  layout->cellSize = {100, 100};
  layout->columns = 2;
  layout->crossAlignment = LayoutGroup::Align::Start;
  // A second pass is run so that the changed layout fields reach the children's rects.
  UiTree::collect(screen, scratch);
  EXPECT_NEAR(kids[3]->screenRect(screen).min.x, 5, 0.01f);  // third shown child: second row
  // The second row starts one cell and one gap down: 680 + 20 + 100 + 10 = 810.
  EXPECT_NEAR(kids[3]->screenRect(screen).min.y, 1080 - 400 + 20 + 110, 0.01f);
  // Two cells and a gap make 210 each way. The padding is part of the content size, giving 215 ×
  // 230.
  EXPECT_EQ(layout->contentSize(), glm::vec2(5 + 210, 20 + 210));
}

}  // namespace
}  // namespace cc::test
