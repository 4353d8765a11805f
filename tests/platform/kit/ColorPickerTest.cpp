// Colour conversions and picking a colour on the square and the hue strip.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/kit/ColorPicker.h"
#include "platform/kit/Hsv.h"

namespace cc {
namespace {

// Checks the conversions between HSV and RGB, then a colour picker that holds a hue, a point on a
// square with saturation across and value up, and an alpha. The conversions go through known
// pairs, a grid over the whole cube and input outside the range. The picker tests share a fixture
// whose listener stores the colours it is told, so the length of that list shows whether a change
// was announced. Converted colours are compared within a tolerance, those that must be kept as
// given exactly.
void expectNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-5f) {
  EXPECT_NEAR(a.r, b.r, tol);
  EXPECT_NEAR(a.g, b.g, tol);
  EXPECT_NEAR(a.b, b.b, tol);
}

struct Known {
  Hsv hsv;
  glm::vec3 rgb;
};

TEST(Hsv, KnownColours) {
  // The pairs are read in both directions, so the greys and black carry hue 0, which is what
  // rgbToHsv must give where no hue exists. In the last row, value 0.8 at saturation 0.5 leaves
  // 0.8 * (1 - 0.5) = 0.4 in the two weaker channels.
  const std::vector<Known> table = {
      {{0.f, 1.f, 1.f}, {1, 0, 0}},           {{1.f / 6, 1.f, 1.f}, {1, 1, 0}}, {{1.f / 3, 1.f, 1.f}, {0, 1, 0}},
      {{0.5f, 1.f, 1.f}, {0, 1, 1}},          {{2.f / 3, 1.f, 1.f}, {0, 0, 1}}, {{5.f / 6, 1.f, 1.f}, {1, 0, 1}},
      {{0.f, 0.f, 0.5f}, {0.5f, 0.5f, 0.5f}}, {{0.f, 0.f, 0.f}, {0, 0, 0}},     {{0.f, 0.5f, 0.8f}, {0.8f, 0.4f, 0.4f}},
  };
  for (const Known& k : table) {
    SCOPED_TRACE(testing::Message() << k.rgb.r << "," << k.rgb.g << "," << k.rgb.b);
    expectNear(hsvToRgb(k.hsv), k.rgb);
    const Hsv back = rgbToHsv(k.rgb);
    EXPECT_NEAR(back.h, k.hsv.h, 1e-5f);
    EXPECT_NEAR(back.s, k.hsv.s, 1e-5f);
    EXPECT_NEAR(back.v, k.hsv.v, 1e-5f);
  }
  // Kept out of the table because red reads back as hue 0, not 1.
  expectNear(hsvToRgb({1.f, 1.f, 1.f}), {1, 0, 0});  // the strip's far end is red again
}

TEST(Hsv, RoundTripsOverTheWholeCube) {
  const int steps = 12;
  for (int r = 0; r <= steps; ++r)
    for (int g = 0; g <= steps; ++g)
      for (int b = 0; b <= steps; ++b) {
        // Thirteen steps a channel include the greys, whose hue is arbitrary, so the comparison is
        // on RGB and not on HSV.
        const glm::vec3 rgb = glm::vec3(r, g, b) / float(steps);
        const Hsv hsv = rgbToHsv(rgb);
        ASSERT_GE(hsv.h, 0.f);
        // Hue is half open: 1 would be a second name for red.
        ASSERT_LT(hsv.h, 1.f);
        const glm::vec3 back = hsvToRgb(hsv);
        ASSERT_NEAR(back.r, rgb.r, 1e-5f) << r << "," << g << "," << b;
        ASSERT_NEAR(back.g, rgb.g, 1e-5f) << r << "," << g << "," << b;
        ASSERT_NEAR(back.b, rgb.b, 1e-5f) << r << "," << g << "," << b;
      }
  // And from the other side, where hue and saturation mean something.
  for (int h = 0; h < 24; ++h)
    for (int s = 1; s <= 4; ++s)
      for (int v = 1; v <= 4; ++v) {
        // Saturation and value start at 1/4, since at zero the hue is lost and could not be read
        // back; hue stops at 23/24 for the half-open range.
        const Hsv in{h / 24.f, s / 4.f, v / 4.f};
        const Hsv out = rgbToHsv(hsvToRgb(in));
        ASSERT_NEAR(out.h, in.h, 1e-5f) << h << "," << s << "," << v;
        ASSERT_NEAR(out.s, in.s, 1e-5f) << h << "," << s << "," << v;
        ASSERT_NEAR(out.v, in.v, 1e-5f) << h << "," << s << "," << v;
      }
}

TEST(Hsv, OutOfRangeInputIsClamped) {
  // A hue of -0.5 is clamped to 0; wrapping it round would give 0.5, which is cyan.
  expectNear(hsvToRgb({-0.5f, 2.f, 3.f}), {1, 0, 0});
  expectNear(hsvToRgb({std::numeric_limits<float>::quiet_NaN(), 1.f, 1.f}), {1, 0, 0});
  // Infinity has to count as 0 here: clamped to 1 it would make magenta instead of red.
  const Hsv h = rgbToHsv({2.f, -1.f, std::numeric_limits<float>::infinity()});
  expectNear(hsvToRgb(h), {1, 0, 0});
}

class ColorPickerTest : public ::testing::Test {
 protected:
  ColorPickerTest() {
    picker.onColorChanged.push_back([this](const glm::vec4& c) { heard.push_back(c); });
  }
  std::vector<glm::vec4> heard;
  ColorPicker picker;
};

TEST_F(ColorPickerTest, StartsOpaqueWhite) {
  ColorPicker fresh;
  EXPECT_EQ(fresh.color(), glm::vec4(1.f));
}

TEST_F(ColorPickerTest, PickingOnTheStripAndSquareGivesTheColourAndTellsListeners) {
  picker.pickHue(2.f / 3);  // blue hue, still white: s = 0
  EXPECT_TRUE(heard.empty());
  picker.pickSquare({1.f, 1.f});
  expectNear(glm::vec3(picker.color()), {0, 0, 1});
  EXPECT_EQ(picker.color().a, 1.f);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard.back(), picker.color());

  // Halfway up the square halves the value, so full blue becomes 0.5.
  picker.pickSquare({1.f, 0.5f});
  expectNear(glm::vec3(picker.color()), {0, 0, 0.5f});
  picker.pickHue(0.f);
  expectNear(glm::vec3(picker.color()), {0.5f, 0, 0});
  EXPECT_EQ(heard.size(), 3u);

  picker.pickHue(0.f);  // the same place again: nothing changed, nothing said
  EXPECT_EQ(heard.size(), 3u);

  picker.pickSquare({5.f, -2.f});  // outside the square: its edge
  EXPECT_EQ(picker.squarePoint(), glm::vec2(1.f, 0.f));
  expectNear(glm::vec3(picker.color()), {0, 0, 0});
}

TEST_F(ColorPickerTest, DraggingThroughGreyOrBlackKeepsTheHue) {
  picker.setColor({0.f, 1.f, 0.f, 1.f});
  EXPECT_NEAR(picker.huePoint(), 1.f / 3, 1e-5f);
  // Neither grey nor black has a hue to work back from, so the picker must hold it apart from the
  // colour; otherwise the pick at (1, 1) below would not return to green.
  picker.pickSquare({0.f, 0.7f});  // grey
  picker.pickSquare({0.6f, 0.f});  // black
  EXPECT_NEAR(picker.huePoint(), 1.f / 3, 1e-5f);
  picker.pickSquare({1.f, 1.f});
  expectNear(glm::vec3(picker.color()), {0, 1, 0});

  // Code setting grey or black keeps the markers as well.
  picker.setColor({0.f, 0.f, 0.f, 1.f});
  EXPECT_NEAR(picker.huePoint(), 1.f / 3, 1e-5f);
  // Black has no saturation either, so x stays at 1 from the last pick while y follows the value
  // down to 0.
  EXPECT_EQ(picker.squarePoint(), glm::vec2(1.f, 0.f));
  picker.setColor({0.4f, 0.4f, 0.4f, 1.f});
  EXPECT_NEAR(picker.huePoint(), 1.f / 3, 1e-5f);
  expectNear(picker.hueColor(), {0, 1, 0});
}

TEST_F(ColorPickerTest, ASetColourReadsBackAsSetAndPicksKeepAlpha) {
  const glm::vec4 paint{0.12f, 0.85f, 0.33f, 0.6f};
  picker.setColor(paint);
  EXPECT_EQ(picker.color(), paint);  // exactly, not through a conversion
  ASSERT_EQ(heard.size(), 1u);
  picker.pickSquare(picker.squarePoint() * 0.5f);
  EXPECT_EQ(picker.color().a, 0.6f);
  picker.setAlpha(2.f);
  EXPECT_EQ(picker.color().a, 1.f);
  // Channels are clamped one by one, and a NaN alpha becomes 0.
  picker.setColor({-1.f, 0.5f, 3.f, std::numeric_limits<float>::quiet_NaN()});
  EXPECT_EQ(picker.color(), glm::vec4(0.f, 0.5f, 1.f, 0.f));
}

TEST_F(ColorPickerTest, AListenerAddedWhileBeingToldHearsTheNextChange) {
  int late = 0;
  picker.onColorChanged.push_back([&](const glm::vec4&) {
    // The fixture's listener and this one make two, so the guard adds a third just once. Adding to
    // the list can move its storage while it is being gone through, which the picker has to
    // withstand.
    if (picker.onColorChanged.size() == 2) picker.onColorChanged.push_back([&](const glm::vec4&) { ++late; });
  });
  picker.setColor({1.f, 0.f, 0.f, 1.f});
  EXPECT_EQ(late, 0);
  picker.setColor({0.f, 1.f, 0.f, 1.f});
  EXPECT_EQ(late, 1);
}

}  // namespace
}  // namespace cc
