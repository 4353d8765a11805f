// What the player looks for must not hide under the play screen's own controls: the shop's door
// while the rider turns from the counter and walks out, the parked vehicle on the way to it, the
// rider while the "Get in" button shows, and the customer and their zone while riding up to
// them; with the controls for either hand. Each level is played by itself through the real
// scene; at those moments the real camera projects each place onto the screen and the place
// must fall outside every control and the corner map.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "levelplay/AutoplaySession.h"
#include "levelplay/DataOfLevel.h"
#include "levelplay/DriveVehicle.h"
#include "levelplay/GameManager.h"
#include "levelplay/PlayGuide.h"
#include "platform/drive/DrivingControls.h"
#include "platform/drive/Minimap.h"
#include "platform/drive/TouchStick.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiTree.h"
#include "state/Keys.h"
#include "state/Settings.h"
#include "tests/levelplay/PlaySceneEngine.h"

namespace {

struct Covering {
  std::string name;
  cc::Rect rect;
};

// Every shown control and the corner map, where they stand now.
std::vector<Covering> coverings(glm::vec2 screen) {
  std::vector<cc::UiElement> all;
  cc::UiTree::collect(screen, all);
  std::vector<Covering> out;
  for (const cc::UiElement& e : all) {
    if (e.rect.empty() || e.graphic->drawColor().a < 0.05f) continue;
    if (e.graphic->graphicType() != cc::Graphic::Type::Image) continue;
    cc::GameObject& o = e.graphic->gameObject();
    const bool control = o.getComponent<cc::Button>() || o.getComponent<cc::TouchStick>();
    const bool map = o.getComponent<cc::Minimap>() != nullptr;
    // A full-screen button (the open town map) is the screen itself, not something over it.
    if (!control && !map) continue;
    if (e.rect.width() >= screen.x - 1 && e.rect.height() >= screen.y - 1) continue;
    out.push_back({o.name(), e.rect});
  }
  return out;
}

class SightLines : public ::testing::Test, protected playtest::PlaySceneEngine {
 protected:
  ~SightLines() override { cc::Canvas::setScreenSize({1920, 1080}); }

  GameManager& gm() { return *GameManager::Ins.get(); }

  // The place, seen by the play camera, under a control: a problem named after what, when and by what.
  void look(const char* what, const glm::vec3& place, const std::string& when, std::set<std::string>& problems,
            float nearest = 3.0f) {
    const cc::Camera* cam = cc::Camera::main();
    if (!cam) return;
    const glm::vec2 screen = cc::Canvas::screenSize();
    const glm::vec3 at = cam->worldToScreenPoint(place, screen);
    // Right in front of the lens it fills the view; behind or off the screen it is not in view.
    if (at.z < nearest || at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y) return;
    for (const Covering& c : coverings(screen))
      if (c.rect.contains(glm::vec2(at))) problems.insert(std::string(what) + " " + when + " is under " + c.name);
  }

  void playLevel(int level, int vehicle, std::set<std::string>& problems) {
    cc::Prefs::setInt(keys::CurrentVehicleIndex, vehicle);
    AutoplaySession session(engine, {"PizzaDelivery", level, -1, 60.0f});
    session.begin();
    int sinceCounter = -1;
    bool doorLooked = false;
    for (int frame = 0; frame < 60 * 200; ++frame) {
      engine.frame(1.0f / 60);
      if (!session.afterFrame()) break;
      if (!GameManager::Ins || !DriveVehicle::Ins) continue;
      GameManager& g = gm();
      const DriveVehicle& rider = *DriveVehicle::Ins.get();
      const PlayStep step = PlayGuide::stepOf(g, &rider);
      if (frame % 6 != 0) continue;  // ten looks a second are plenty
      cc::GameObject* vehicle = g.Vehicle[static_cast<std::size_t>(g.Vehicle_index)].Vehicle.get();
      cc::Transform* doorway = g.Lv_Pizza_point ? g.Lv_Pizza_point->transform().parent()->find("Doorway") : nullptr;
      const bool onFoot = step == PlayStep::ToStow || step == PlayStep::ToGetIn;
      // From the counter on: the view has had its second to swing round to the way out.
      sinceCounter = onFoot ? sinceCounter + 6 : -1;
      if (onFoot && sinceCounter >= 60) {
        const std::string when = "on foot, level " + std::to_string(level);
        // The door's middle and both its posts; the vehicle's middle, nose and tail.
        doorLooked = doorLooked || doorway;
        if (doorway)
          for (float across : {-1.2f, 0.0f, 1.2f})
            look("the door", doorway->position() + doorway->right() * across + glm::vec3(0.0f, 1.2f, 0.0f), when,
                 problems);
        // Beside it, a car's ends reach out of the picture's corners; its body is what tells where it is.
        if (vehicle)
          for (float along : {-0.9f, 0.0f, 0.9f})
            look("the parked vehicle",
                 vehicle->transform().position() + vehicle->transform().forward() * along + glm::vec3(0.0f, 0.6f, 0.0f),
                 when, problems, along == 0.0f ? 3.0f : 6.0f);
      }
      // The one asking to get in: the rider's middle, head and feet, beside its vehicle.
      const cc::DrivingControls* controls = cc::DrivingControls::instance();
      if (controls && controls->getInButton && controls->getInButton->activeInHierarchy() && !rider.gettingOnBike &&
          !rider.gettingOnCar)
        for (float up : {0.2f, 0.9f, 1.6f})
          look("the rider", rider.transform().position() + glm::vec3(0.0f, up, 0.0f),
               "by the get-in button, level " + std::to_string(level), problems);
      if (step == PlayStep::Drive || step == PlayStep::Park) {
        const auto& points = g.InsLevel->getComponent<DataOfLevel>()->deliveryPoint;
        const cc::Transform& point = points[static_cast<std::size_t>(g.current_delivery)]->transform();
        const glm::vec3 zone = point.position();
        const std::string when = "arriving, level " + std::to_string(level);
        if (vehicle && glm::length(zone - vehicle->transform().position()) < 30.0f) {
          // The bay, and the customer waiting beside it.
          look("the customer's zone", zone, when, problems);
          if (const cc::Transform* anchor = point.find("Customer anchor"))
            look("the customer", anchor->position() + glm::vec3(0.0f, 1.0f, 0.0f), when, problems);
        }
      }
    }
    EXPECT_EQ(session.report().result, "won") << "level " << level;
    EXPECT_TRUE(doorLooked) << "level " << level << ": no door found to look at";
  }
};

TEST_F(SightLines, TheDoorTheParkedVehicleTheRiderAndTheCustomersZoneStayClearOfTheControls) {
  for (bool leftHanded : {false, true})
    for (glm::vec2 size : {glm::vec2(1280, 720), glm::vec2(854, 480)}) {
      settings::setLeftHanded(leftHanded);
      cc::Canvas::setScreenSize(size);
      std::set<std::string> problems;
      // The scooter, the moped (smaller still beside the stick) and the hatchback.
      for (int level = 1; level <= 5; ++level) playLevel(level, level == 5 ? 5 : level == 2 ? 1 : 0, problems);
      std::string listed;
      for (const std::string& p : problems) listed += "\n  " + p;
      EXPECT_TRUE(problems.empty()) << (leftHanded ? "left-handed, " : "") << size.x << "x" << size.y << ":" << listed;
    }
}

}  // namespace
