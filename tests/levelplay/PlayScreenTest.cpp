// The play screen as a player meets it, in the real play scene played through by the autopilot:
// at every step the bottom line names what to do and how, nothing stale is left on the message
// strip, the controls match walking or riding, and no text or button shown lies under another
// shown thing (a text, a control, a panel or a house ad) or is unreadable on an unknown
// background.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "levelplay/ArrowLook.h"
#include "levelplay/AutoplaySession.h"
#include "levelplay/CollisionChecker.h"
#include "levelplay/DataOfLevel.h"
#include "levelplay/DriveVehicle.h"
#include "levelplay/GameManager.h"
#include "levelplay/PlayGuide.h"
#include "levelplay/RouteGuide.h"
#include "levelplay/SelfPlay.h"
#include "platform/core/Engine.h"
#include "platform/drive/Minimap.h"
#include "platform/drive/TouchStick.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTree.h"
#include "scenes/MainScene.h"
#include "state/Keys.h"
#include "tests/levelplay/PlaySceneEngine.h"
#include "tests/platform/ui/Tap.h"

namespace {

const char* stepName(PlayStep s) {
  switch (s) {
    case PlayStep::None: return "none";
    case PlayStep::ToCounter: return "to the counter";
    case PlayStep::ToTable: return "to the table";
    case PlayStep::BackToCounter: return "back to the counter";
    case PlayStep::ToStow: return "stow the pizza";
    case PlayStep::ToGetIn: return "to the get-in zone";
    case PlayStep::GetIn: return "get in";
    case PlayStep::GettingOn: return "getting on";
    case PlayStep::GettingOff: return "getting off";
    case PlayStep::Drive: return "drive";
    case PlayStep::Park: return "park";
    case PlayStep::Ride: return "ride";
  }
  return "?";
}

// --- what is on screen --------------------------------------------------------------------

float luminance(const cc::Color& c) {
  auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

float contrast(const cc::Color& a, const cc::Color& b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// A colour laid over a background, as the eye sees it.
cc::Color over(const cc::Color& c, const cc::Color& background) {
  return cc::Color(glm::mix(glm::vec3(background), glm::vec3(c), c.a), 1.0f);
}

bool visible(const cc::UiElement& e) {
  if (e.rect.empty() || e.clip.empty()) return false;
  if (e.graphic->graphicType() == cc::Graphic::Type::Text)
    return !static_cast<const cc::Text&>(*e.graphic).text.empty() && e.graphic->drawColor().a > 0.05f;
  return e.graphic->drawColor().a > 0.05f;
}

cc::GameObject& objectOf(const cc::UiElement& e) { return e.graphic->gameObject(); }

// A control the player presses, or the one a text is the caption of.
cc::GameObject* controlOf(cc::GameObject& o) {
  for (cc::Transform* t = &o.transform(); t; t = t->parent())
    if (t->gameObject().getComponent<cc::Button>() || t->gameObject().getComponent<cc::TouchStick>())
      return &t->gameObject();
  return nullptr;
}

// The corner map is read as a whole, like a text: nothing may lie over it, though its picture
// needs no border of its own.
bool isMap(const cc::UiElement& e) { return objectOf(e).getComponent<cc::Minimap>() != nullptr; }

bool isItem(const cc::UiElement& e) {
  if (!visible(e)) return false;
  if (e.graphic->graphicType() == cc::Graphic::Type::Text || isMap(e)) return true;
  return controlOf(objectOf(e)) == &objectOf(e);
}

bool related(cc::GameObject& a, cc::GameObject& b) {
  return a.transform().isChildOf(b.transform()) || b.transform().isChildOf(a.transform());
}

cc::Rect shown(const cc::UiElement& e) {
  return cc::Rect::fromCorners(glm::max(e.rect.min, e.clip.min), glm::min(e.rect.max, e.clip.max));
}

bool intersect(const cc::Rect& a, const cc::Rect& b) {
  constexpr float kTouching = 1.0f;  // edges that meet are not an overlap
  return a.min.x + kTouching < b.max.x && b.min.x + kTouching < a.max.x && a.min.y + kTouching < b.max.y &&
         b.min.y + kTouching < a.max.y;
}

bool coversTheScreen(const cc::UiElement& e, glm::vec2 screen) {
  const cc::Rect r = shown(e);
  return e.graphic->graphicType() == cc::Graphic::Type::Image && e.graphic->drawColor().a >= 0.5f && r.min.x <= 1 &&
         r.min.y <= 1 && r.max.x >= screen.x - 1 && r.max.y >= screen.y - 1;
}

std::string describe(const cc::UiElement& e) {
  std::string name = objectOf(e).name();
  if (e.graphic->graphicType() == cc::Graphic::Type::Text)
    name += " \"" + static_cast<const cc::Text&>(*e.graphic).text + "\"";
  return name;
}

// Every shown text and control that something drawn later lies over, and every one that would
// not read on both a white and a black background. Behind a dialog's full-screen shade nothing
// counts: the dialog is what the player deals with.
std::vector<std::string> screenProblems() {
  const glm::vec2 screen = cc::Canvas::screenSize();
  std::vector<cc::UiElement> all;
  cc::UiTree::collect(screen, all);
  std::size_t first = 0;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (visible(all[i]) && coversTheScreen(all[i], screen)) first = i + 1;
  std::vector<std::string> problems;
  for (std::size_t i = first; i < all.size(); ++i) {
    const cc::UiElement& item = all[i];
    if (!isItem(item)) continue;
    cc::GameObject* owner = controlOf(objectOf(item));
    cc::GameObject& self = owner ? *owner : objectOf(item);
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      const cc::UiElement& above = all[j];
      if (!visible(above) || related(self, objectOf(above))) continue;
      if (intersect(shown(item), shown(above))) problems.push_back(describe(item) + " is under " + describe(above));
    }
    // Readable: a text ringed in a contrasting colour, or on an opaque enough panel of its own;
    // a control with a border unlike its fill.
    if (item.graphic->graphicType() == cc::Graphic::Type::Text) {
      const auto& t = static_cast<const cc::Text&>(*item.graphic);
      bool readable = t.outline.a >= 0.5f && contrast(t.drawColor(), t.outline) >= 3.0f;
      for (cc::Transform* p = objectOf(item).transform().parent(); p && !readable; p = p->parent()) {
        auto* back = p->gameObject().getComponent<cc::Image>();
        if (!back || back->drawColor().a < 0.05f) continue;
        const cc::Color c = back->drawColor();
        readable = std::min(contrast(t.drawColor(), over(c, cc::colors::white)),
                            contrast(t.drawColor(), over(c, cc::colors::black))) >= 3.0f;
        break;
      }
      if (!readable) problems.push_back(describe(item) + " is not readable on every background");
    } else if (!isMap(item)) {
      const auto& img = static_cast<const cc::Image&>(*item.graphic);
      const bool bordered = img.outline.a >= 0.5f && contrast(img.drawColor(), img.outline) >= 3.0f;
      if (!bordered) problems.push_back(describe(item) + " has no border that stands out on every background");
    }
  }
  return problems;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "\n  " + l;
  return out;
}

// --- the play scene, played ---------------------------------------------------------------

// The screens a player meets: a desktop window and full HD (16:9), an old 4:3 monitor, a phone
// held sideways (19.5:9) and a small window.
const struct Screen {
  const char* name;
  glm::vec2 size;
} kScreens[] = {{"1280x720", {1280, 720}},
                {"1920x1080", {1920, 1080}},
                {"1024x768", {1024, 768}},
                {"2340x1080", {2340, 1080}},
                {"854x480", {854, 480}}};

class PlayScreen : public ::testing::Test, protected playtest::PlaySceneEngine {
 protected:
  ~PlayScreen() override { cc::Canvas::setScreenSize(kDefaultScreen); }
  static constexpr glm::vec2 kDefaultScreen{1920, 1080};

  GameManager& gm() { return *GameManager::Ins.get(); }
  PlayStep step() { return PlayGuide::stepOf(gm(), DriveVehicle::Ins.get()); }
  cc::DrivingControls& controls() { return *cc::DrivingControls::instance(); }
  std::string hint() {
    return controls()
        .gameObject()
        .transform()
        .find("Step hint backing/Step hint")
        ->gameObject()
        .getComponent<cc::Text>()
        ->text;
  }
  bool shownNamed(const char* path) {
    cc::Transform* t = controls().gameObject().transform().find(path);
    return t && t->gameObject().activeInHierarchy();
  }

  // What the screen says at this frame, checked against the step the game is in.
  void checkFrame(PlayStep s) {
    const GameManager& g = gm();
    EXPECT_EQ(hint(), PlayGuide::hintFor(s, controls().controlMode, g.currentdeliveytoshow, g.totaldeliveries,
                                         g.Big_map_button->activeInHierarchy()));
    if (s != PlayStep::None) {
      EXPECT_FALSE(hint().empty());
    }
    if (s != PlayStep::None && g.Controls_Canvas->activeInHierarchy()) {
      // Read at a glance on the shop's white floor as on the street: large, on a dark backing
      // of its own rather than only ringed.
      const cc::Text& line = *controls()
                                  .gameObject()
                                  .transform()
                                  .find("Step hint backing/Step hint")
                                  ->gameObject()
                                  .getComponent<cc::Text>();
      const auto* backing = line.transform().parent()->gameObject().getComponent<cc::Image>();
      ASSERT_TRUE(backing && backing->gameObject().activeInHierarchy()) << stepName(s);
      EXPECT_GE(backing->drawColor().a, 0.8f);
      EXPECT_GE(contrast(line.drawColor(), over(backing->drawColor(), cc::colors::white)), 7.0f);
      EXPECT_GE(line.fontSize, 36);
    }
    const bool riding = s == PlayStep::GettingOn || s == PlayStep::GettingOff || s == PlayStep::Drive ||
                        s == PlayStep::Park || s == PlayStep::Ride;
    if (s != PlayStep::None && g.Controls_Canvas->activeInHierarchy()) {  // not during the hand-over
      EXPECT_EQ(shownNamed("playercontrols"), !riding) << stepName(s);
      EXPECT_EQ(shownNamed("Driving controls"), riding) << stepName(s);
    }
    // The strip never tells the player to do what is done, nor shows empty.
    if (g.Message_Panel && g.Message_Panel->activeInHierarchy()) {
      const std::string text = g.Message->text;
      EXPECT_FALSE(text.empty()) << stepName(s);
      if (text == g.Message_to_deliver) {
        EXPECT_EQ(s, PlayStep::ToStow) << stepName(s);
      }
      if (text == g.Message_to_serve) {
        EXPECT_EQ(s, PlayStep::ToTable) << stepName(s);
      }
      if (text == g.Message_to_Shop) {
        EXPECT_TRUE(s == PlayStep::ToCounter || s == PlayStep::BackToCounter) << stepName(s);
      }
    }
    // A vehicle's zones are invisible but for their pads, each shown only while its zone is the
    // step at hand: before that it would send the player the wrong way, after it it would ride
    // along with the vehicle.
    const Vehicles& v = g.Vehicle[static_cast<std::size_t>(g.Vehicle_index)];
    const struct {
      const cc::Ref<cc::GameObject>& zone;
      bool due;
    } pads[] = {{v.HandleTrigger, s == PlayStep::ToGetIn || s == PlayStep::GetIn},
                {v.Pizza_to_vehicle_Point, s == PlayStep::ToStow}};
    for (const auto& p : pads) {
      cc::Transform* pad = p.zone->transform().find(PlayGuide::kZonePad);
      if (!pad) {
        ADD_FAILURE() << p.zone->name() << " has no pad";
        continue;
      }
      EXPECT_EQ(pad->gameObject().activeInHierarchy(), p.due) << p.zone->name() << " at " << stepName(s);
    }
    // Right after stowing, the get-in point is a step away: the rider's arrow gives way to its
    // pad rather than point down at the stowing spot the rider stands on.
    if (const DriveVehicle* rider = DriveVehicle::Ins.get(); s == PlayStep::ToGetIn && rider && rider->target) {
      glm::vec3 apart = rider->target->transform().position() - rider->transform().position();
      apart.y = 0;
      const auto* look = rider->Arrow->getComponentInChildren<ArrowLook>(true);
      const cc::Camera* cam = cc::Camera::main();
      const glm::vec3 at = cam ? cam->worldToScreenPoint(rider->target->transform().position(),
                                                         cc::Canvas::screenSize())
                               : glm::vec3(-1.0f);
      const glm::vec2 screen = cc::Canvas::screenSize();
      const bool inView = at.z > 0 && at.x >= 0 && at.y >= 0 && at.x <= screen.x && at.y <= screen.y;
      if (glm::length(apart) < 2.0f && inView && look) {
        EXPECT_FALSE(look->showing()) << "the arrow points at the rider's feet";
      }
    }
    // The customer being served, on the counter and in the hint alike.
    EXPECT_EQ(g.current_custmernumber->text, std::to_string(g.currentdeliveytoshow));
    EXPECT_LE(g.currentdeliveytoshow, g.totaldeliveries);
  }

  // The arrow's model points, flat, at the target and shows its face to the camera.
  void checkArrow(const cc::Ref<cc::GameObject>& arrow, const glm::vec3& target, const std::string& which) {
    ASSERT_TRUE(arrow && arrow->activeInHierarchy()) << which << " hidden";
    const cc::Transform& model = arrow->transform().find("Arrow model")->gameObject().transform();
    glm::vec3 way = target - model.position(), points = model.forward();
    way.y = points.y = 0;
    if (glm::length(way) < 1.0f) return;  // standing on it: any way is right
    EXPECT_GT(glm::dot(glm::normalize(way), glm::normalize(points)), 0.97f) << which << " points elsewhere";
    const glm::vec3 toEye = glm::normalize(cc::Camera::main()->transform().position() - model.position());
    EXPECT_GT(glm::dot(model.up(), toEye), 0.25f) << which << " is seen edge-on";
  }

  void checkArrows(PlayStep s) {
    const GameManager& g = gm();
    const DriveVehicle* rider = DriveVehicle::Ins.get();
    if ((s == PlayStep::ToCounter || s == PlayStep::ToTable || s == PlayStep::BackToCounter || s == PlayStep::ToStow ||
         s == PlayStep::ToGetIn) &&
        rider->target)
      checkArrow(rider->Arrow, rider->target->transform().position(), "the rider's arrow");
    if (s == PlayStep::Drive) {
      cc::GameObject* vehicle = g.Vehicle[static_cast<std::size_t>(g.Vehicle_index)].Vehicle.get();
      const auto& points = g.InsLevel->getComponent<DataOfLevel>()->deliveryPoint;
      // Along the way by road, a little way on: never through the buildings to the customer.
      const glm::vec3 customer = points[static_cast<std::size_t>(g.current_delivery)]->transform().position();
      ASSERT_TRUE(RouteGuide::Ins);
      checkArrow(vehicle->getComponent<CollisionChecker>()->arrow,
                 RouteGuide::Ins->aimFor(vehicle->transform().position(), customer), "the vehicle's arrow");
    }
  }

  cc::GameObject& levelInfo() {
    cc::Transform* t = &gm().levelno->transform();
    while (t->parent() && t->gameObject().name() != "Level info") t = t->parent();
    return t->gameObject();
  }

  // A box of rows (the corner's level, customers and coins) is as tall as the rows it shows:
  // what of its height no shown text covers is less than a row.
  void checkBoxFitsItsRows(const cc::GameObject& box) {
    std::vector<cc::UiElement> pass;
    cc::UiTree::collect(cc::Canvas::screenSize(), pass);  // lays the rows out as a drawn frame does
    const cc::Rect outer = box.getComponent<cc::RectTransform>()->screenRect();
    std::vector<std::pair<float, float>> rows;
    float rowHeight = outer.height();
    for (const cc::Text* t : box.getComponentsInChildren<cc::Text>()) {
      if (!t->gameObject().activeInHierarchy() || t->text.empty()) continue;
      const cc::Rect r = t->gameObject().getComponent<cc::RectTransform>()->screenRect();
      rows.emplace_back(r.min.y, r.max.y);
      rowHeight = std::min(rowHeight, r.height());
    }
    ASSERT_FALSE(rows.empty()) << box.name() << " shows nothing";
    std::sort(rows.begin(), rows.end());
    float covered = 0, reached = outer.min.y;
    for (auto [top, bottom] : rows) {
      top = std::max(top, reached);
      if (bottom > top) covered += bottom - top;
      reached = std::max(reached, bottom);
    }
    EXPECT_LT(outer.height() - covered, rowHeight) << box.name() << " has an empty row";
  }

  void checkLayout(const std::string& when) {
    const std::vector<std::string> problems = screenProblems();
    EXPECT_TRUE(problems.empty()) << when << ":" << joined(problems);
  }

  // Plays a level through; every new step has its screen checked, and so does the pause panel
  // (from the first drive, and while parking) and the result panel. Returns the steps in the
  // order first seen.
  std::vector<PlayStep> playThrough(const char* mode, int level, int vehicle) {
    cc::Prefs::setInt(keys::CurrentVehicleIndex, vehicle);
    AutoplaySession session(engine, {mode, level, -1, 60.0f});
    session.begin();
    std::vector<PlayStep> seen;
    bool pausedOnce = false, pausedParking = false, resultChecked = false;
    PlayStep last = PlayStep::None;
    int arrowsDue = 0;
    for (int frame = 0; frame < 60 * 200; ++frame) {
      engine.frame(1.0f / 60);
      if (!GameManager::Ins) continue;
      if (gm().outcome() == GameManager::Outcome::Won && gm().Complete_Panel->activeInHierarchy() && !resultChecked) {
        checkLayout("the result panel");
        resultChecked = true;
      }
      if (!session.afterFrame()) break;
      const PlayStep s = step();
      checkFrame(s);
      if (s != last) {
        if (std::find(seen.begin(), seen.end(), s) == seen.end()) seen.push_back(s);
        checkLayout(std::string("step ") + stepName(s));
        last = s;
        arrowsDue = 10;  // once the arrow has had a few frames to turn
      }
      if (arrowsDue > 0 && --arrowsDue == 0) {
        SCOPED_TRACE(stepName(s));
        checkArrows(s);
      }
      if ((s == PlayStep::Drive || s == PlayStep::Ride) && !pausedOnce) {
        pausedOnce = true;
        pauseAndCheck("paused");
      }
      // The bar keeps filling while paused, so the player must still see it past the panel.
      if (s == PlayStep::Park && !pausedParking && gm().ParkingImage->gameObject().activeInHierarchy()) {
        pausedParking = true;
        pauseAndCheck("paused while parking");
      }
    }
    EXPECT_EQ(session.report().result, "won");
    EXPECT_TRUE(resultChecked);
    if (std::string(mode) == "PizzaDelivery") {
      EXPECT_TRUE(pausedParking) << "never paused while parking";
    }
    EXPECT_EQ(gm().levelno->text, std::to_string(level));
    return seen;
  }

  void pauseAndCheck(const std::string& when) {
    EXPECT_TRUE(controls().pauseButton->press());
    engine.frame(1.0f / 60);
    checkLayout(when);
    EXPECT_FALSE(shownNamed("Driving controls/Horn")) << "the horn beside the pause panel";
    EXPECT_TRUE(controls().resumeButton->press());
    engine.frame(1.0f / 60);
  }

  void timeUpAndFail();
  void untilDriving(AutoplaySession& session);  // begins the session and plays up to the first drive
};

TEST_F(PlayScreen, EveryStepOfADeliveryIsNamedAndNothingIsStaleCoveredOrUnreadable) {
  struct Case {
    int level, vehicle;
    std::vector<PlayStep> steps;  // in the order they first come
  };
  const Case cases[] = {
      {1, 0, {PlayStep::ToCounter, PlayStep::ToStow, PlayStep::ToGetIn, PlayStep::Drive, PlayStep::Park}},
      // A serving level with three customers, in a car.
      {5,
       5,
       {PlayStep::ToCounter, PlayStep::ToTable, PlayStep::BackToCounter, PlayStep::ToStow, PlayStep::ToGetIn,
        PlayStep::Drive, PlayStep::Park}},
  };
  for (const Screen& screen : kScreens) {
    cc::Canvas::setScreenSize(screen.size);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(screen.name) + " level " + std::to_string(c.level));
      const std::vector<PlayStep> seen = playThrough("PizzaDelivery", c.level, c.vehicle);
      std::vector<PlayStep> main;
      for (PlayStep s : seen)
        if (std::find(c.steps.begin(), c.steps.end(), s) != c.steps.end()) main.push_back(s);
      EXPECT_EQ(main, c.steps);
    }
  }
}

TEST_F(PlayScreen, ARampCourseNamesTheRideAndKeepsTheGetInButtonOffItsInstructions) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    cc::Canvas::setScreenSize(screen.size);
    const std::vector<PlayStep> seen = playThrough("Ramps", 1, 0);
    EXPECT_NE(std::find(seen.begin(), seen.end(), PlayStep::Ride), seen.end());
    // No customers on a ramp course: neither the counter nor the result speaks of them.
    for (const cc::Text* t : {gm().current_custmernumber.get(), gm().totalcustomers.get(), gm().total_customers.get()})
      EXPECT_FALSE(t->gameObject().activeInHierarchy()) << t->gameObject().name();
    checkBoxFitsItsRows(levelInfo());
  }
}

TEST_F(PlayScreen, TimeUpAndTheFailPanelLeaveTheCauseInView) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    cc::Canvas::setScreenSize(screen.size);
    timeUpAndFail();
  }
}

void PlayScreen::untilDriving(AutoplaySession& session) {
  session.begin();
  // At least one frame: the scene of a run before may still stand until the new one loads.
  for (int frame = 0; frame < 60 * 60; ++frame) {
    engine.frame(1.0f / 60);
    session.afterFrame();
    if (GameManager::Ins && step() == PlayStep::Drive) break;
  }
  ASSERT_EQ(step(), PlayStep::Drive) << "never got to driving";
}

// "Map" opens the whole town over the screen and a tap anywhere (the map button's place too)
// closes it; "Route" shows the way on the maps and the road, and hides it again.
TEST_F(PlayScreen, TheMapButtonOpensTheTownMapAndTheRouteButtonShowsTheWay) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    cc::Canvas::setScreenSize(screen.size);
    cc::Prefs::setInt(keys::CurrentVehicleIndex, 0);
    AutoplaySession session(engine, {"PizzaDelivery", 1, -1, 60.0f});
    untilDriving(session);
    cc::EventSystem& events = *cc::EventSystem::current();
    GameManager& g = gm();
    checkBoxFitsItsRows(levelInfo());
    ASSERT_TRUE(g.Big_map);
    cc::Minimap* town = g.Big_map->transform().find("Town map")->gameObject().getComponent<cc::Minimap>();

    cc::test::tap(engine, events, g.Big_map_button.get(), "the map button");
    ASSERT_TRUE(g.Big_map->activeInHierarchy());
    EXPECT_TRUE(town->arrow()->activeInHierarchy()) << "the player on the town map";
    EXPECT_TRUE(town->dot()->activeInHierarchy()) << "the customer on the town map";
    checkLayout("the town map");
    EXPECT_FALSE(shownNamed("Step hint backing")) << "the step line behind the map's own line";
    cc::test::tap(engine, events, g.Big_map.get(), "the town map");
    EXPECT_FALSE(g.Big_map->activeInHierarchy()) << "a tap on the map closes it";
    cc::test::tap(engine, events, g.Big_map_button.get(), "the map button");
    cc::test::tap(engine, events, g.Big_map_button.get(), "the map button, under the map");
    EXPECT_FALSE(g.Big_map->activeInHierarchy()) << "the map button's place closes it too";

    cc::Minimap* corner =
        g.Timer_Panel->transform().parent()->find("Minimap frame/Minimap")->gameObject().getComponent<cc::Minimap>();
    // Read at a glance: near enough that a street is a band on the screen, not a thread (the
    // layout's scale is that of a 16:9 screen as tall as this one or as wide).
    const cc::Rect drawn = corner->gameObject().getComponent<cc::RectTransform>()->screenRect();
    const float street = corner->roads->edges().front().width * drawn.width() / (2.0f * corner->radius);
    EXPECT_GE(street, 0.012f * std::min(screen.size.y, screen.size.x * 9.0f / 16.0f)) << "a street, in pixels";
    EXPECT_TRUE(corner->route().empty());
    cc::test::tap(engine, events, g.Calculate_button.get(), "the route button");
    EXPECT_TRUE(g.routeShown());
    ASSERT_FALSE(corner->route().empty()) << "the way on the corner map";
    EXPECT_EQ(town->route(), corner->route()) << "and on the town map";
    EXPECT_EQ(corner->route().back(), RouteGuide::Ins->way().back()) << "to the customer";
    EXPECT_TRUE(RouteGuide::Ins->showing()) << "and on the road";
    checkLayout("the way shown");
    cc::test::tap(engine, events, g.Calculate_button.get(), "the route button again");
    EXPECT_FALSE(g.routeShown());
    EXPECT_TRUE(corner->route().empty());
    EXPECT_FALSE(RouteGuide::Ins->showing());
  }
}

void PlayScreen::timeUpAndFail() {
  cc::Prefs::setInt(keys::CurrentVehicleIndex, 0);
  AutoplaySession session(engine, {"PizzaDelivery", 1, -1, 60.0f});
  untilDriving(session);
  gm().time = 0.01f;
  engine.runFrames(3, 1.0f / 60);
  EXPECT_EQ(gm().Message->text, "Time Up!\nTry Again.");
  EXPECT_TRUE(gm().Message_Panel->activeInHierarchy());
  EXPECT_EQ(hint(), "");  // no step to name any more
  checkLayout("time up");
  engine.runFrames(150, 1.0f / 60);
  ASSERT_TRUE(gm().Fail_Panel->activeInHierarchy());
  EXPECT_TRUE(gm().Message_Panel->activeInHierarchy());
  checkLayout("the fail panel");
}

TEST(PlayGuideHints, NameTheStepAndTheControlsOfTheMode) {
  struct Case {
    PlayStep step;
    int mode;
    std::vector<const char*> says;
  };
  const Case cases[] = {
      {PlayStep::ToCounter, 1, {"counter", "WASD"}},
      {PlayStep::ToCounter, 2, {"counter", "stick"}},
      {PlayStep::ToTable, 3, {"table", "left stick"}},
      {PlayStep::BackToCounter, 1, {"counter", "delivery pizza"}},
      {PlayStep::ToStow, 2, {"Stow the pizza"}},
      {PlayStep::ToGetIn, 1, {"get in"}},
      {PlayStep::GetIn, 1, {"F", "Get in"}},
      {PlayStep::GetIn, 2, {"Get in"}},
      {PlayStep::GetIn, 3, {"Y"}},
      {PlayStep::Drive, 1, {"customer 2 of 3", "arrow keys"}},
      {PlayStep::Drive, 2, {"customer 2 of 3", "pedals"}},
      {PlayStep::Drive, 3, {"customer 2 of 3", "triggers"}},
      {PlayStep::Park, 2, {"Stop in the zone", "wait"}},
      {PlayStep::Ride, 1, {"goal", "arrow keys"}},
  };
  for (const Case& c : cases) {
    const std::string line = PlayGuide::hintFor(c.step, c.mode, 2, 3);
    for (const char* part : c.says) EXPECT_NE(line.find(part), std::string::npos) << line << " lacks " << part;
  }
  EXPECT_EQ(PlayGuide::hintFor(PlayStep::None, 1, 1, 1), "");
}

}  // namespace
