// Painting pictures in code: exact coverage on pixel edges, blending, clipping at the borders.
#include <gtest/gtest.h>

#include <limits>

#include "platform/render/Icons.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace cc {
namespace {

bool near(const Color& a, const Color& b, float eps = 1.0f / 255.0f + 1e-6f) {
  return glm::all(glm::lessThanEqual(glm::abs(a - b), Color(eps)));
}

int countMatching(const Texture& t, const Color& c) {
  int n = 0;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) n += near(t.getPixel(x, y), c);
  return n;
}

TEST(Texture, StartsFilledAndStoresRowsTopFirst) {
  Texture t("t", 3, 2, colors::blue);
  ASSERT_EQ(t.pixels().size(), 3u * 2u * 4u);
  t.setPixel(2, 1, colors::red);
  const std::uint8_t* last = &t.pixels()[(1 * 3 + 2) * 4];
  EXPECT_EQ(last[0], 255);
  EXPECT_EQ(last[2], 0);
  EXPECT_EQ(t.getPixel(-1, 0), colors::clear);
  t.setPixel(5, 5, colors::red);  // outside: ignored
  EXPECT_EQ(countMatching(t, colors::red), 1);
}

TEST(Texture, RectOnPixelEdgesCoversExactlyItsPixels) {
  Texture t("t", 8, 8, colors::black);
  t.fillRect(2, 3, 4, 2, colors::white);
  EXPECT_EQ(countMatching(t, colors::white), 8);
  EXPECT_TRUE(near(t.getPixel(2, 3), colors::white));
  EXPECT_TRUE(near(t.getPixel(5, 4), colors::white));
  EXPECT_TRUE(near(t.getPixel(6, 4), colors::black));
  EXPECT_TRUE(near(t.getPixel(2, 5), colors::black));
}

TEST(Texture, HalfCoveredPixelsBlendHalfway) {
  Texture t("t", 4, 1, colors::black);
  t.fillRect(0, 0, 1.5f, 1, colors::white);
  EXPECT_TRUE(near(t.getPixel(1, 0), Color(0.5f, 0.5f, 0.5f, 1.0f), 0.01f));
}

TEST(Texture, TranslucentPaintBlendsOver) {
  Texture t("t", 2, 2, colors::red);
  t.fillRect(0, 0, 2, 2, Color(0, 0, 1, 0.5f));
  EXPECT_TRUE(near(t.getPixel(0, 0), Color(0.5f, 0, 0.5f, 1), 0.01f));
  Texture clearTex("c", 1, 1, colors::clear);
  clearTex.fillRect(0, 0, 1, 1, Color(0, 1, 0, 0.5f));
  EXPECT_TRUE(near(clearTex.getPixel(0, 0), Color(0, 1, 0, 0.5f), 0.01f));
}

TEST(Texture, ShapesPartlyOutsideAreClipped) {
  Texture t("t", 16, 16, colors::clear);
  t.fillCircle({0, 0}, 6, colors::white);
  t.drawLine({-10, 15}, {30, 15}, 3, colors::white);
  t.fillRect(-100, -100, 50, 50, colors::red);  // entirely outside
  EXPECT_TRUE(near(t.getPixel(1, 1), colors::white));
  EXPECT_TRUE(near(t.getPixel(10, 10), colors::clear));
  EXPECT_TRUE(near(t.getPixel(15, 15), colors::white));
  EXPECT_EQ(countMatching(t, colors::red), 0);
}

TEST(Texture, ShapesFarBeyondTheBordersClipWithoutOverflow) {
  // Sizes from data files can be huge or not numbers at all; clipping must still hold.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float x, y, w, h;
    int painted;
  } cases[] = {
      {-1e30f, -1e30f, 2e30f, 2e30f, 16 * 16},  // covers the texture and far beyond
      {1e30f, 1e30f, 5, 5, 0},                  // far off to one side
      {-3e9f, 2, 6e9f, 2, 16 * 2},              // a band from far left to far right
      {nan, 0, 4, 4, 0},
      {0, 0, nan, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
    Texture t("t", 16, 16, colors::black);
    t.fillRect(c.x, c.y, c.w, c.h, colors::white);
    EXPECT_EQ(countMatching(t, colors::white), c.painted);
  }
}

TEST(Texture, CircleAreaAndRing) {
  Texture t("t", 64, 64, colors::black);
  t.fillCircle({32, 32}, 20, colors::white);
  float covered = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) covered += t.getPixel(x, y).r;
  EXPECT_NEAR(covered, 3.14159f * 400, 15.0f);
  t.fill(colors::black);
  t.strokeCircle({32, 32}, 20, 4, colors::white);
  EXPECT_TRUE(near(t.getPixel(32, 32), colors::black));
  EXPECT_TRUE(near(t.getPixel(52, 32), colors::white));
}

TEST(Texture, GradientsAndChecker) {
  Texture t("t", 4, 5);
  t.verticalGradient(colors::white, colors::black);
  EXPECT_TRUE(near(t.getPixel(0, 0), colors::white));
  EXPECT_TRUE(near(t.getPixel(3, 4), colors::black));
  EXPECT_TRUE(near(t.getPixel(1, 2), Color(0.5f, 0.5f, 0.5f, 1), 0.01f));
  t.horizontalGradient(colors::red, colors::blue);
  EXPECT_TRUE(near(t.getPixel(0, 3), colors::red));
  EXPECT_TRUE(near(t.getPixel(3, 3), colors::blue));
  t.checker(2, colors::white, colors::black);
  EXPECT_TRUE(near(t.getPixel(1, 1), colors::white));
  EXPECT_TRUE(near(t.getPixel(2, 1), colors::black));
  EXPECT_TRUE(near(t.getPixel(2, 2), colors::white));
}

TEST(Texture, NoiseIsRepeatableBySeed) {
  Texture a("a", 8, 8, colors::gray), b("b", 8, 8, colors::gray), c("c", 8, 8, colors::gray);
  a.addNoise(0.1f, 7);
  b.addNoise(0.1f, 7);
  c.addNoise(0.1f, 8);
  EXPECT_EQ(a.pixels(), b.pixels());
  EXPECT_NE(a.pixels(), c.pixels());
}

TEST(Texture, EveryChangeIsCountedForTheUpload) {
  Texture t("t", 4, 4);
  const auto before = t.revision();
  icons::star(t, {2, 2}, 4, colors::yellow);
  EXPECT_GT(t.revision(), before);
}

TEST(Icons, ABlobFadesFromItsCentreToClearAtItsEdge) {
  Texture t("blob", 64, 64, colors::white);
  icons::blob(t, {32, 32}, 64, Color(0, 0, 0, 0.5f));
  EXPECT_NEAR(t.getPixel(32, 32).a, 0.5f, 0.02f);
  EXPECT_LT(t.getPixel(48, 32).a, t.getPixel(40, 32).a);
  EXPECT_LT(t.getPixel(63, 32).a, 0.02f);
  EXPECT_LT(t.getPixel(0, 0).a, 0.02f) << "corners outside the disc are cleared, not left white";
}

TEST(Icons, PaintInsideTheirSquareOnly) {
  using Painter = std::function<void(Texture&, glm::vec2, float, const Color&)>;
  const std::vector<std::pair<const char*, Painter>> painters{
      {"star", icons::star},
      {"coin", icons::coin},
      {"lock", icons::lock},
      {"check", icons::check},
      {"cross", icons::cross},
      {"play", icons::play},
      {"pause", icons::pause},
      {"heart", icons::heart},
      {"house", icons::house},
      {"blob", icons::blob},
      {"arrow", [](Texture& t, glm::vec2 c, float s, const Color& col) { icons::arrow(t, c, s, 90, col); }},
  };
  for (auto& [name, paint] : painters) {
    Texture t(name, 96, 96, colors::clear);
    paint(t, {48, 48}, 64, colors::white);
    int inside = 0, outside = 0;
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 96; ++x) {
        if (t.getPixel(x, y).a == 0) continue;
        const bool in = x >= 15 && x < 81 && y >= 15 && y < 81;
        ++(in ? inside : outside);
      }
    EXPECT_GT(inside, 300) << name << " paints something";
    EXPECT_EQ(outside, 0) << name << " stays in its square";
  }
}

TEST(Sprite, RectIsClippedToItsTextureAndGivesTextureCoordinates) {
  auto tex = Texture::create("atlas", 100, 50);
  Sprite whole("whole", tex);
  EXPECT_EQ(whole.rect().width, 100);
  EXPECT_EQ(whole.uvMax(), glm::vec2(1, 1));
  Sprite part("avatar2", tex, {50, 10, 80, 80});
  EXPECT_EQ(part.name(), "avatar2");
  EXPECT_EQ(part.rect().width, 50);
  EXPECT_EQ(part.rect().height, 40);
  EXPECT_EQ(part.uvMin(), glm::vec2(0.5f, 0.2f));
  EXPECT_EQ(part.uvMax(), glm::vec2(1.0f, 1.0f));
}

}  // namespace
}  // namespace cc
