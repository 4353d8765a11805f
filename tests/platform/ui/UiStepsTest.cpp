#include "platform/ui/UiSteps.h"

#include <gtest/gtest.h>

#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiScene.h"

namespace cc::test {
namespace {

using UiSteps = UiScene;

// The screens call these on optional elements: an empty reference and one whose target was
// destroyed are both skipped, a live one is changed.
TEST_F(UiSteps, ShowAndWriteSkipEmptyAndDestroyedTargets) {
  GameObject* panel = engine.create("Panel", canvas);
  Text* label = ui::text(engine, "Label", canvas, {}, "old");
  InputField* field = ui::inputField(engine, "Field", canvas, {});
  Ref<GameObject> gone = engine.create("Gone", canvas);
  Ref<Text> goneLabel = ui::text(engine, "GoneLabel", canvas, {}, "x");
  engine.destroy(gone.get());
  engine.destroy(&goneLabel->gameObject());
  engine.frame(1.0f / 60);
  ASSERT_FALSE(gone) << "the fixture's object should be destroyed by now";
  ASSERT_FALSE(goneLabel);

  ui::show(Ref<GameObject>(), true);
  ui::show(gone, true);
  ui::setText(Ref<Text>(), "new");
  ui::setText(goneLabel, "new");
  ui::setText(Ref<InputField>(), "new");

  ui::show(panel, false);
  EXPECT_FALSE(panel->activeSelf());
  ui::show(panel, true);
  EXPECT_TRUE(panel->activeSelf());
  ui::setText(label, "new");
  EXPECT_EQ(label->text, "new");
  ui::setText(field, "typed");
  EXPECT_EQ(field->text(), "typed");
}

TEST_F(UiSteps, ClickStepsShowAndHideTheirTargetAndSurviveItsDestruction) {
  GameObject* panel = engine.create("Panel", canvas);
  panel->setActive(false);
  Button* open = buttonAt("Open", 0, 0);
  Button* close = buttonAt("Close", 300, 0);
  ui::showOnClick(open, panel, true);
  ui::hideOnClick(close, panel);

  tap(100, 50);
  EXPECT_TRUE(panel->activeSelf());
  tap(400, 50);
  EXPECT_FALSE(panel->activeSelf());

  engine.destroy(panel);
  engine.frame(1.0f / 60);
  tap(100, 50);  // the target is gone: the press does nothing rather than touch freed memory
  tap(400, 50);
}

// Prices and balances are read back from what the labels show; anything but a whole decimal
// number must be refused, or a shop would charge what a half-written label happens to start with.
TEST(UiStepsNumbers, OnlyAWholeDecimalNumberIsReadBack) {
  struct Case {
    const char* text;
    bool read;
    std::int32_t value;
  };
  const Case cases[] = {
      {"0", true, 0},           {"250", true, 250}, {"-5", true, -5}, {"2147483647", true, 2147483647},
      {"2147483648", false, 0},  // past 32 bits
      {"", false, 0},           {" 5", false, 0},   {"5 ", false, 0}, {"+5", false, 0},
      {"12a", false, 0},        {"1.5", false, 0},  {"-", false, 0},  {"coins", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::int32_t out = 77;
    EXPECT_EQ(ui::parseInt(c.text, out), c.read);
    EXPECT_EQ(out, c.read ? c.value : 77);  // unchanged when refused
  }
}

TEST_F(UiSteps, ALabelsNumberNeedsALabelThatShowsOne) {
  Text* label = ui::text(engine, "Price", canvas, {}, "120");
  std::int32_t out = 0;
  EXPECT_TRUE(ui::labelNumber(label, out));
  EXPECT_EQ(out, 120);
  label->text = "Sold";
  EXPECT_FALSE(ui::labelNumber(label, out));
  EXPECT_FALSE(ui::labelNumber(Ref<Text>(), out));
  EXPECT_EQ(out, 120);
}

}  // namespace
}  // namespace cc::test
