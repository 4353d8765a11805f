// Every screen of the game, as a phone held sideways shows it (854 x 480 CSS pixels at two
// device pixels each): each scene is loaded from the shipped layouts, then every element it
// hides is shown in turn (a panel, a pop-up on it, a tutorial step), and what is on screen is
// checked in each of those states. A thumb needs 48 CSS pixels of control and room between two
// controls; every text needs a contrast of 4.5:1 with what is drawn behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTree.h"
#include "scenes/GameServices.h"
#include "state/Keys.h"
#include "tests/platform/store/ScratchDir.h"

namespace {

const std::filesystem::path kContent = std::filesystem::path(CC_SOURCE_DIR) / "data";

constexpr float kDevicePixels = 2.0f;        // per CSS pixel
constexpr glm::vec2 kPhone{854.0f, 480.0f};  // CSS pixels
constexpr float kThumb = 48.0f;              // CSS pixels of a control, each way
constexpr float kRoom = 12.0f;               // CSS pixels between two controls
constexpr float kContrast = 4.5f;

// --- colours ------------------------------------------------------------------------------

float luminance(const cc::Color& c) {
  auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

float contrast(const cc::Color& a, const cc::Color& b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

cc::Color over(const cc::Color& c, const cc::Color& back) {
  return cc::Color(glm::mix(glm::vec3(back), glm::vec3(c), c.a), 1.0f);
}

// The colour an image paints at a screen point, alpha included (clear outside its picture).
cc::Color paintedAt(const cc::UiElement& e, glm::vec2 p) {
  const auto& img = static_cast<const cc::Image&>(*e.graphic);
  const cc::Color tint = img.drawColor();
  if (!img.sprite || !img.sprite->texture()) return tint;
  cc::Rect r = e.rect;
  if (img.preserveAspect) {
    const float aspect = img.sprite->aspect();
    const glm::vec2 size = r.size();
    const glm::vec2 fit = size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y)
                                                   : glm::vec2(size.x, size.x / aspect);
    r = cc::Rect::fromPositionSize(r.center() - fit * 0.5f, fit);
  }
  if (!r.contains(p)) return cc::colors::clear;
  const cc::PixelRect& px = img.sprite->rect();
  glm::vec2 at;  // in the sprite's pixels, from its top left
  if (img.type == cc::Image::ImageType::Sliced) {
    // As the painter slices it: the borders keep their size in canvas units, the middle stretches.
    const glm::vec4 b = img.sprite->border;
    auto axis = [&](float v, float lo, float hi, float bLo, float bHi, int pixels) {
      if (v - lo < bLo * e.scale) return (v - lo) / e.scale;
      if (hi - v < bHi * e.scale) return static_cast<float>(pixels) - (hi - v) / e.scale;
      const float mid = hi - lo - (bLo + bHi) * e.scale;
      return bLo + (v - lo - bLo * e.scale) / std::max(mid, 1e-3f) * (static_cast<float>(pixels) - bLo - bHi);
    };
    at = {axis(p.x, r.min.x, r.max.x, b.x, b.z, px.width), axis(p.y, r.min.y, r.max.y, b.y, b.w, px.height)};
  } else {
    at = (p - r.min) / r.size() * glm::vec2(px.width, px.height);
  }
  const int x = px.x + std::clamp(static_cast<int>(at.x), 0, px.width - 1);
  const int y = px.y + std::clamp(static_cast<int>(at.y), 0, px.height - 1);
  return img.sprite->texture()->getPixel(x, y) * tint;
}

// --- what is on screen --------------------------------------------------------------------

bool visible(const cc::UiElement& e) {
  if (e.rect.empty() || e.clip.empty() || e.rect.intersect(e.clip).empty()) return false;
  if (e.graphic->graphicType() == cc::Graphic::Type::Text)
    return !static_cast<const cc::Text&>(*e.graphic).text.empty() && e.graphic->drawColor().a > 0.05f;
  return e.graphic->drawColor().a > 0.05f;
}

bool coversTheScreen(const cc::UiElement& e, glm::vec2 screen) {
  const cc::Rect r = e.rect.intersect(e.clip);
  return e.graphic->graphicType() == cc::Graphic::Type::Image && e.graphic->drawColor().a >= 0.5f && r.min.x <= 1 &&
         r.min.y <= 1 && r.max.x >= screen.x - 1 && r.max.y >= screen.y - 1;
}

std::string pathOf(cc::GameObject& o) {
  std::string path = o.name();
  for (cc::Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

// What a thumb presses: a button, a toggle, an input, or a slider's thumb. A control that takes
// no presses (a locked level, a progress bar, a field only shown) is no target.
cc::GameObject* controlOf(cc::GameObject& o) {
  for (cc::Selectable* s : {static_cast<cc::Selectable*>(o.getComponent<cc::Button>()),
                            static_cast<cc::Selectable*>(o.getComponent<cc::Toggle>()),
                            static_cast<cc::Selectable*>(o.getComponent<cc::InputField>())})
    if (s) return s->interactable() ? &o : nullptr;
  // A slider's thumb sits in a handle area under the slider.
  for (cc::Transform* t = o.transform().parent(); t; t = t->parent())
    if (auto* s = t->gameObject().getComponent<cc::Slider>())
      return s->interactable() && s->handleRect && &s->handleRect->gameObject() == &o ? &o : nullptr;
  return nullptr;
}

struct Shown {
  cc::GameObject* control;
  cc::Rect rect;  // CSS pixels
};

// The problems with what is on screen now; `world` is whether a 3D view shows behind the UI.
// With `within`, only the texts and controls under it: an element shown on its own over a
// screen it never comes with (one panel over another) says nothing of the other's controls.
void checkScreen(bool world, std::set<std::string>& problems, cc::GameObject* within = nullptr) {
  const glm::vec2 screen = kPhone * kDevicePixels;
  std::vector<cc::UiElement> all;
  cc::UiTree::collect(screen, all);
  std::size_t first = 0;  // behind a full-screen shade nothing counts
  for (std::size_t i = 0; i < all.size(); ++i)
    if (visible(all[i]) && coversTheScreen(all[i], screen)) first = i;
  std::vector<Shown> controls;
  for (std::size_t i = first; i < all.size(); ++i) {
    const cc::UiElement& e = all[i];
    if (!visible(e)) continue;
    cc::GameObject& o = e.graphic->gameObject();
    if (within && !o.transform().isChildOf(within->transform())) continue;
    if (e.graphic->graphicType() == cc::Graphic::Type::Image) {
      if (cc::GameObject* c = controlOf(o); c == &o)
        controls.push_back({c, cc::Rect{e.rect.min / kDevicePixels, e.rect.max / kDevicePixels}});
      continue;
    }
    // A text against what is drawn before it at a few points along its line.
    const auto& t = static_cast<const cc::Text&>(*e.graphic);
    const float width = std::min(e.rect.width(),
                                 static_cast<float>(t.text.size()) * static_cast<float>(t.fontSize) * 0.5f * e.scale);
    const int align = static_cast<int>(t.alignment) % 3;  // left, centre, right
    const float left = align == 0 ? e.rect.min.x : align == 1 ? e.rect.center().x - width / 2 : e.rect.max.x - width;
    float worst = 100.0f;
    bool throughToWorld = false;
    for (float f : {0.15f, 0.5f, 0.85f}) {
      const glm::vec2 p{left + width * f, e.rect.center().y};
      if (!e.clip.contains(p)) continue;  // scrolled out of its list
      for (const cc::Color& bottom : {cc::colors::black, cc::colors::white}) {
        if (!world && bottom == cc::colors::white) continue;
        cc::Color back = bottom;
        float seen = 1.0f;  // how much of the bottom still shows
        for (std::size_t j = 0; j < i; ++j) {
          const cc::UiElement& b = all[j];
          if (b.graphic->graphicType() != cc::Graphic::Type::Image || !visible(b) || !b.clip.contains(p)) continue;
          if (!b.rect.contains(p)) continue;
          const cc::Color c = paintedAt(b, p);
          back = over(c, back);
          seen *= 1.0f - c.a;
        }
        if (world && seen > 0.05f) throughToWorld = true;
        worst = std::min(worst, contrast(over(t.drawColor(), back), back));
      }
    }
    // Over the 3D view only a ring round the glyphs can promise a contrast.
    const bool ringed = throughToWorld && t.outline.a >= 0.5f && contrast(t.drawColor(), t.outline) >= kContrast;
    if (worst < kContrast && !ringed) {
      char figure[16];
      std::snprintf(figure, sizeof figure, "%.2f", worst);
      problems.insert(pathOf(o) + " \"" + t.text + "\" has a contrast of " + figure);
    }
  }
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const Shown& a = controls[i];
    if (a.rect.width() + 0.5f < kThumb || a.rect.height() + 0.5f < kThumb)
      problems.insert(pathOf(*a.control) + " is " + std::to_string(static_cast<int>(a.rect.width() + 0.5f)) + "x" +
                      std::to_string(static_cast<int>(a.rect.height() + 0.5f)) + " CSS pixels");
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const Shown& b = controls[j];
      if (a.control->transform().isChildOf(b.control->transform()) ||
          b.control->transform().isChildOf(a.control->transform()))
        continue;
      // Two controls in one place are one shown instead of the other (a car's pedal or a bike's).
      if (glm::length(a.rect.min - b.rect.min) < 1.0f && glm::length(a.rect.max - b.rect.max) < 1.0f) continue;
      const float gapX = std::max(a.rect.min.x - b.rect.max.x, b.rect.min.x - a.rect.max.x);
      const float gapY = std::max(a.rect.min.y - b.rect.max.y, b.rect.min.y - a.rect.max.y);
      if (std::max(gapX, gapY) < kRoom)
        problems.insert(pathOf(*a.control) + " and " + pathOf(*b.control) + " are " +
                        std::to_string(static_cast<int>(std::max(gapX, gapY))) + " CSS pixels apart");
    }
  }
}

// A part of a screen that is shown and hidden as a whole (a panel, a pop-up, a button). A hidden
// single picture or text (a locked level's number, a star not won) is the state of what holds
// it, and never shows but with it.
// The house ads are left out: the ad service places each as it shows it. Templates are never shown themselves: their copies are checked where they stand.
bool isPart(cc::GameObject& o) {
  return o.getComponent<cc::RectTransform>() && o.transform().childCount() > 0 && o.name() != "Templates" &&
         o.transform().root().gameObject().name() != "HouseAds";
}

// Shows one hidden element, checks the screen, then each element hidden under it in turn.
void exploreFrom(cc::GameObject& o, bool world, std::set<std::string>& problems, int depth) {
  o.setActive(true);
  checkScreen(world, problems, &o);
  if (depth < 3) {
    std::vector<cc::GameObject*> hidden;
    std::vector<cc::Transform*> todo{&o.transform()};
    while (!todo.empty()) {
      cc::Transform* t = todo.back();
      todo.pop_back();
      for (int k = 0; k < t->childCount(); ++k) {
        cc::GameObject& c = t->child(k).gameObject();
        if (c.activeSelf())
          todo.push_back(&c.transform());
        else if (isPart(c))
          hidden.push_back(&c);
      }
    }
    for (cc::GameObject* h : hidden) exploreFrom(*h, world, problems, depth + 1);
  }
  o.setActive(false);
}

std::set<std::string> problemsOf(cc::Engine& engine, bool world) {
  std::set<std::string> problems;
  checkScreen(world, problems);
  std::vector<cc::GameObject*> hidden;
  for (cc::RectTransform* r : engine.findObjectsOfType<cc::RectTransform>(true)) {
    cc::GameObject& o = r->gameObject();
    cc::Transform* parent = o.transform().parent();
    if (!o.activeSelf() && parent && parent->gameObject().activeInHierarchy() && isPart(o)) hidden.push_back(&o);
  }
  for (cc::GameObject* h : hidden) exploreFrom(*h, world, problems, 0);
  return problems;
}

class ScreenLayouts : public ::testing::TestWithParam<const char*> {
 protected:
  ScreenLayouts() {
    game.openIn(data.path());
    // The plain screens first; the privacy panel and the tutorials are shown in turn like any
    // other hidden element.
    cc::Prefs::setInt(keys::Policy, keys::PolicyAgreed);
    for (auto k : {keys::FirsttimeMenu, keys::FirsttimeUser, keys::FirstimeShop, keys::FirstTimeCustomization})
      cc::Prefs::setInt(k, 1);
    cc::Prefs::setString(keys::Modeselection, "PizzaDelivery");
    cc::Prefs::setString(keys::UserName, "Player");
    engine = scenes::makeGameEngine();
    cc::Canvas::setScreenSize(kPhone * kDevicePixels);
  }
  ~ScreenLayouts() override { cc::Canvas::setScreenSize({1920, 1080}); }

  ScratchDir data;
  scenes::GameServices game{kContent};
  std::unique_ptr<cc::Engine> engine;
};

TEST_P(ScreenLayouts, EveryControlTakesAThumbAndEveryTextReads) {
  const std::string scene = GetParam();
  engine->scenes().load(scene);
  engine->runFrames(5);
  ASSERT_EQ(engine->scenes().activeName(), scene);
  const std::set<std::string> problems = problemsOf(
      *engine, scene == "MainScene" || scene == "MainMenu" || scene == "Customization");
  std::string listed;
  for (const std::string& p : problems) listed += "\n  " + p;
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << listed;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenLayouts,
                         ::testing::Values("Splash", "MainMenu", "LevelSelection", "Loading", "MainScene",
                                           "Customization"));

}  // namespace
