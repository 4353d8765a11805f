// The colour picker's widget: presses and drags on its square and strip pick the colour.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/kit/ColorPickerWidget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace cc {
namespace {

// Drives the colour picker's widget with simulated taps and drags and checks the picker behind it.
// The fixture builds an engine with an event system, a canvas and the widget, then runs one frame
// so that the parts have screen rectangles before on() looks them up. A test sends pointer events
// or sets a colour, runs a frame and reads the picker, its listener's record or the widget's
// images and markers.
class ColorPickerWidgetTest : public ::testing::Test {
 protected:
  ColorPickerWidgetTest() {
    events = engine.addSystem<EventSystem>();
    GameObject* canvas = ui::canvas(engine, "Canvas");
    picker = ui::colorPicker(engine, "Picker", canvas, ui::Place::at({0.5f, 0.5f}, {0, 0}, {400, 500}));
    picker->onColorChanged.push_back([this](const glm::vec4& c) { heard.push_back(c); });
    root = &picker->gameObject();
    engine.frame(1.f / 60);
  }

  // The screen point at a normalized place (0, 0 lower left) of a part of the widget.
  glm::vec2 on(const char* part, glm::vec2 at) const {
    const Rect r = root->transform().find(part)->gameObject().getComponent<RectTransform>()->screenRect();
    // Screen y grows downwards while the widget's places count upwards, so y is taken from the
    // bottom edge: on a part from y 100 to 300, a height of 0.25 lands at 250.
    return {r.min.x + at.x * r.width(), r.max.y - at.y * r.height()};
  }

  // Declared before the engine so that it is destroyed after it: the listener writes here for as
  // long as the picker can call it.
  std::vector<glm::vec4> heard;
  Engine engine;
  EventSystem* events = nullptr;
  ColorPicker* picker = nullptr;
  GameObject* root = nullptr;
};

TEST_F(ColorPickerWidgetTest, TappingTheStripAndTheSquarePicksTheColour) {
  events->tap(on("Hue", {0.5f, 2.f / 3}));
  engine.frame(1.f / 60);
  EXPECT_NEAR(picker->huePoint(), 2.f / 3, 0.01f);
  EXPECT_TRUE(heard.empty());  // still white: the hue alone changes nothing

  // Just inside the corner, so the tap still hits the part; the small loss of saturation is why
  // red and green get a wider tolerance.
  events->tap(on("Square", {0.999f, 0.999f}));
  engine.frame(1.f / 60);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NEAR(picker->color().b, 1.f, 0.01f);
  EXPECT_NEAR(picker->color().r, 0.f, 0.05f);
  EXPECT_NEAR(picker->color().g, 0.f, 0.05f);

  events->tap(on("Square", {0.5f, 0.25f}));
  engine.frame(1.f / 60);
  EXPECT_NEAR(picker->squarePoint().x, 0.5f, 0.01f);
  EXPECT_NEAR(picker->squarePoint().y, 0.25f, 0.01f);
}

TEST_F(ColorPickerWidgetTest, DraggingFollowsThePointerAndStopsAtTheEdges) {
  // The press and the move both come before the frame, and the place moved to is the one that
  // counts.
  events->pointerDown(on("Square", {0.1f, 0.1f}));
  events->pointerMove(on("Square", {0.6f, 0.7f}));
  engine.frame(1.f / 60);
  EXPECT_NEAR(picker->squarePoint().x, 0.6f, 0.01f);
  EXPECT_NEAR(picker->squarePoint().y, 0.7f, 0.01f);
  events->pointerMove(on("Square", {3.f, -2.f}));  // far outside, still held
  events->pointerUp(on("Square", {3.f, -2.f}));
  engine.frame(1.f / 60);
  // Exact, because both coordinates are clamped: 3 to 1 and -2 to 0.
  EXPECT_EQ(picker->squarePoint(), glm::vec2(1.f, 0.f));
}

TEST_F(ColorPickerWidgetTest, TheSwatchAndMarkersFollowAColourSetByCode) {
  picker->setColor({0.f, 1.f, 0.f, 1.f});
  engine.frame(1.f / 60);
  const auto* swatch = root->transform().find("Swatch")->gameObject().getComponent<Image>();
  EXPECT_EQ(swatch->color, picker->color());
  const auto* tint = root->transform().find("Square")->gameObject().getComponent<Image>();
  // The square is tinted with the pure hue, which equals the colour itself here because this green
  // has full saturation and value.
  EXPECT_EQ(tint->color, Color(0.f, 1.f, 0.f, 1.f));
  const auto* marker = root->transform().find("Square/Marker")->gameObject().getComponent<RectTransform>();
  // Markers are placed by their anchors, so the anchor is the square point itself: saturation 1,
  // value 1.
  EXPECT_EQ(marker->anchorMin, glm::vec2(1.f, 1.f));
  const auto* hueMarker = root->transform().find("Hue/Marker")->gameObject().getComponent<RectTransform>();
  EXPECT_NEAR(hueMarker->anchorMin.y, 1.f / 3, 1e-5f);
}

TEST_F(ColorPickerWidgetTest, AHiddenPickerIgnoresPresses) {
  root->setActive(false);
  // Had this tap been taken, the value would drop to 0.9 and the white would be gone, so both
  // checks below would notice.
  events->tap(on("Square", {0.9f, 0.9f}));
  engine.frame(1.f / 60);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(picker->color(), glm::vec4(1.f));
}

}  // namespace
}  // namespace cc
