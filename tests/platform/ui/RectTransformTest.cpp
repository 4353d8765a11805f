// Where elements land on the screen for their anchors, pivots and sizes, on two screen sizes.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace cc {
namespace {

void expectRect(const Rect& got, Rect want, const std::string& what) {
  EXPECT_NEAR(got.min.x, want.min.x, 0.01f) << what;
  EXPECT_NEAR(got.min.y, want.min.y, 0.01f) << what;
  EXPECT_NEAR(got.max.x, want.max.x, 0.01f) << what;
  EXPECT_NEAR(got.max.y, want.max.y, 0.01f) << what;
}

Rect px(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y1}}; }

struct Case {
  const char* what;
  glm::vec2 anchorMin, anchorMax, pivot, position, size;
  Rect onFullHd;  // 1920 × 1080, the reference: one unit is one pixel
  Rect onHd;      // 1280 × 720: two thirds
};

TEST(RectTransform, ScreenRectsForAnchorsAndPivotsOnTwoScreens) {
  const float t = 2.0f / 3.0f;
  const Case cases[] = {
      {"bottom-left corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {10, 20},
       {100, 50},
       px(10, 1010, 110, 1060),
       px(10 * t, 720 - 70 * t, 110 * t, 720 - 20 * t)},
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       px(860, 490, 1060, 590),
       px(860 * t, 490 * t, 1060 * t, 590 * t)},
      {"top-right corner, inset",
       {1, 1},
       {1, 1},
       {1, 1},
       {-20, -30},
       {300, 80},
       px(1600, 30, 1900, 110),
       px(1600 * t, 30 * t, 1900 * t, 110 * t)},
      {"centre pivot at a corner anchor",
       {0, 1},
       {0, 1},
       {0.5f, 0.5f},
       {100, -100},
       {100, 100},
       px(50, 50, 150, 150),
       px(50 * t, 50 * t, 150 * t, 150 * t)},
      {"stretched, 50 inset",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-100, -100},
       px(50, 50, 1870, 1030),
       px(50 * t, 50 * t, 1870 * t, 1030 * t)},
      {"stretched across, raised",
       {0, 0.5f},
       {1, 0.5f},
       {0.5f, 0.5f},
       {0, 100},
       {-100, 60},
       px(50, 410, 1870, 470),
       px(50 * t, 410 * t, 1870 * t, 470 * t)},
  };
  Engine engine;
  GameObject* canvas = ui::canvas(engine, "Canvas");
  for (const Case& c : cases) {
    GameObject* go = engine.create(c.what, canvas);
    auto* r = go->addComponent<RectTransform>(c.anchorMin, c.anchorMax, c.position, c.size, c.pivot);
    expectRect(r->screenRect({1920, 1080}), c.onFullHd, std::string(c.what) + " at 1920x1080");
    expectRect(r->screenRect({1280, 720}), c.onHd, std::string(c.what) + " at 1280x720");
  }
}

TEST(RectTransform, ChildrenPlaceInsideTheirParent) {
  Engine engine;
  GameObject* canvas = ui::canvas(engine, "Canvas");
  GameObject* panel = ui::element(engine, "panel", canvas, ui::Place::at({0.5f, 0.5f}, {0, 0}, {400, 400}));
  GameObject* plain = engine.create("no rect of its own", panel);  // passes the panel's rect on
  GameObject* leftHalf = ui::element(engine, "left half", plain, {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}});
  GameObject* dot = ui::element(engine, "dot", leftHalf, ui::Place::at({1, 0}, {0, 0}, {10, 10}));
  expectRect(leftHalf->getComponent<RectTransform>()->screenRect({1920, 1080}), px(760, 340, 960, 740), "left half");
  expectRect(dot->getComponent<RectTransform>()->screenRect({1920, 1080}), px(955, 735, 965, 745),
             "its bottom-right dot");

  panel->transform().setLocalScale({0.5f, 0.5f, 1});  // about the panel's centre, children too
  expectRect(leftHalf->getComponent<RectTransform>()->screenRect({1920, 1080}), px(860, 440, 960, 640), "scaled half");
  // The canvas object's own rect is the whole canvas, whatever its fields say.
  canvas->getComponent<RectTransform>()->sizeDelta = {5, 5};
  expectRect(canvas->getComponent<RectTransform>()->screenRect({1280, 720}), px(0, 0, 1280, 720), "canvas");
}

// The outermost canvas sets the scale and is the whole screen; a canvas inside it is placed like
// any element. With no canvas at all, the topmost object is the screen and units are pixels.
TEST(RectTransform, TheOutermostCanvasOrTheTopmostObjectIsTheScreen) {
  Engine engine;
  GameObject* outer = ui::canvas(engine, "outer");
  GameObject* frame = ui::element(engine, "frame", outer, {{0, 0}, {0, 0}, {0, 0}, {600, 300}, {0, 0}});
  GameObject* inner = ui::element(engine, "inner", frame, {{1, 1}, {1, 1}, {0, 0}, {200, 100}, {1, 1}});
  Canvas* innerCanvas = inner->addComponent<Canvas>();
  innerCanvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
  innerCanvas->scaleFactor = 3.0f;
  GameObject* mark = ui::element(engine, "mark", inner, {{0, 0}, {0, 0}, {0, 0}, {20, 10}, {0, 0}});
  const float t = 2.0f / 3.0f;
  expectRect(mark->getComponent<RectTransform>()->screenRect({1280, 720}),
             px(400 * t, 720 - 210 * t, 420 * t, 720 - 200 * t), "under a canvas inside a canvas");

  GameObject* top = engine.create("top");
  top->addComponent<RectTransform>()->sizeDelta = {5, 5};  // the topmost rect is the screen, whatever it says
  GameObject* loose = ui::element(engine, "loose", top, {{1, 0}, {1, 0}, {0, 0}, {40, 20}, {1, 0}});
  expectRect(loose->getComponent<RectTransform>()->screenRect({1280, 720}), px(1240, 700, 1280, 720),
             "no canvas above it");
}

TEST(Canvas, ScalesWithTheScreenBlendingWidthAndHeight) {
  Engine engine;
  GameObject* go = ui::canvas(engine, "Canvas");
  auto* c = go->getComponent<Canvas>();
  EXPECT_FLOAT_EQ(c->scaleFor({1920, 1080}), 1.0f);
  EXPECT_FLOAT_EQ(c->scaleFor({960, 540}), 0.5f);
  // A wide phone: 1.25 × the width, 1 × the height; half way between in log terms.
  EXPECT_NEAR(c->scaleFor({2400, 1080}), std::sqrt(1.25f), 1e-5f);
  c->matchWidthOrHeight = 0;
  EXPECT_NEAR(c->scaleFor({2400, 1080}), 1.25f, 1e-5f);
  c->matchWidthOrHeight = 1;
  EXPECT_NEAR(c->scaleFor({2400, 1080}), 1.0f, 1e-5f);
  c->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
  c->scaleFactor = 2;
  EXPECT_FLOAT_EQ(c->scaleFor({2400, 1080}), 2.0f);
  EXPECT_EQ(c->sizeFor({2400, 1080}), glm::vec2(1200, 540));

  // Expand: the reference fits whole, the longer side gets the room (4:3, the wide phone).
  c->scaleMode = Canvas::ScaleMode::Expand;
  EXPECT_FLOAT_EQ(c->scaleFor({2400, 1080}), 1.0f);
  EXPECT_EQ(c->sizeFor({2400, 1080}), glm::vec2(2400, 1080));
  EXPECT_NEAR(c->sizeFor({1024, 768}).x, 1920.0f, 1e-3f);
  EXPECT_NEAR(c->sizeFor({1024, 768}).y, 1440.0f, 1e-3f);
  EXPECT_FLOAT_EQ(c->scaleFor({960, 540}), 0.5f);

  // A centred 200 × 100 element on the wide phone at the default blend.
  c->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
  c->matchWidthOrHeight = 0.5f;
  GameObject* e = ui::element(engine, "e", go, ui::Place::at({0.5f, 0.5f}, {0, 0}, {200, 100}));
  const Rect r = e->getComponent<RectTransform>()->screenRect({2400, 1080});
  EXPECT_NEAR(r.center().x, 1200, 0.01f);
  EXPECT_NEAR(r.center().y, 540, 0.01f);
  EXPECT_NEAR(r.width(), 200 * std::sqrt(1.25f), 0.01f);
}

TEST(RectTransform, OffsetsMoveTheCornersOnly) {
  Engine engine;
  auto* r = engine.create("e")->addComponent<RectTransform>();
  r->pivot = {0.25f, 0.75f};
  r->stretch(10, 20, 30, 40);
  EXPECT_EQ(r->offsetMin(), glm::vec2(10, 40));
  EXPECT_EQ(r->offsetMax(), glm::vec2(-20, -30));
  r->setOffsetMax({0, 0});
  EXPECT_EQ(r->offsetMin(), glm::vec2(10, 40));
  EXPECT_EQ(r->offsetMax(), glm::vec2(0, 0));
}

}  // namespace
}  // namespace cc
