#pragma once
// The way by road to the customer being driven to. While the rider drives, it plans the
// shortest way along the town's roads from the vehicle to the current delivery point, and plans
// again when the customer changes or the vehicle leaves the way. The vehicle's guidance arrow
// points a little way on along it (CollisionChecker asks aimFor), so round the next corner
// rather than through the buildings in between.
//
// When the player has asked for the way (the route button), it is drawn on the maps and laid
// on the road ahead as a row of chevrons; otherwise only the arrow follows it.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/drive/Minimap.h"
#include "platform/drive/RoadGraph.h"
#include "platform/render/Color.h"

class RouteGuide : public cc::Component {
 public:
  static inline cc::Ref<RouteGuide> Ins;  // the scene's guide; empty when the scene has none

  std::shared_ptr<const cc::RoadGraph> roads;
  std::vector<cc::Ref<cc::Minimap>> maps;         // drawn on while the way is shown
  std::vector<cc::Ref<cc::GameObject>> chevrons;  // laid on the road ahead while the way is shown
  cc::Ref<cc::GameObject> routeButton;            // lit while the way is shown
  float lookahead = 18.0f;                        // metres on along the way that the arrow points at
  // At speed it points further on, this many seconds of travel: at 50 km/h the next corner
  // shows some 2 s before the junction, in time to brake, not once the vehicle is in it.
  float leadSeconds = 2.0f;
  float leftAfter = 9.0f;       // metres off the way at which it is planned again
  float chevronsFrom = 7.0f;    // metres ahead of the vehicle the first chevron lies
  float chevronSpacing = 6.0f;  // metres between chevrons

  void onCreate() override;
  void onUpdate() override;

  // Where a guide at `from`, moving at `speed` m/s, should point for `target`: along the way by
  // road while there is one, else straight at the target. Plans the way when it is missing, for
  // another target, or left behind.
  glm::vec3 aimFor(const glm::vec3& from, const glm::vec3& target, float speed = 0.0f);
  // Whether the rest of the way from `from` (as last followed by aimFor) runs straight on to its
  // end, with no corner left to take; with no way by road, the target is straight ahead.
  bool straightOn(const glm::vec3& from) const;

  const std::vector<glm::vec3>& way() const { return way_; }
  int plans() const { return plans_; }  // how many ways were planned so far
  bool showing() const { return showing_; }

 private:
  void follow(const glm::vec3& from, const glm::vec3& target, float reach);
  void show(bool on);
  void layChevrons(const glm::vec3& from);

  std::vector<glm::vec3> way_;
  glm::vec3 wayTarget_{0.0f};
  glm::vec3 aim_{0.0f};
  int segment_ = 0;
  int plans_ = 0;
  bool planned_ = false;     // a way was asked for wayTarget_ (there may be none)
  bool rampCourse_ = false;  // no town roads to follow
  bool showing_ = false;
  bool lit_ = false;
  cc::Color buttonColour_{1.0f, 1.0f, 1.0f, 1.0f};
};
