#pragma once
// The doorway between a building's inside and the street. Guidance that crosses it (from the
// counter in the shop to the vehicle outside, or back in) leads through the doorway first, so
// the arrow and the view never send the player straight at the wall beside the door.
//
// It sits on an object at the middle of the doorway, its +Z pointing into the building, which
// reaches `width` across and `depth` in.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/LiveList.h"

class Doorway : public cc::Component {
 public:
  float width = 20.0f, depth = 16.0f;  // the inside, in metres
  float step = 1.5f;                   // metres past the doorway the way leads to first

  bool inside(const glm::vec3& p) const;  // within the building's walls
  // Where to head from `from` for `to`: just past a doorway when exactly one of the two is
  // inside its building, otherwise `to` itself.
  static glm::vec3 wayTo(const glm::vec3& from, const glm::vec3& to);

  void onEnable() override;
  void onDisable() override;

 private:
  static cc::LiveList<Doorway>& all();
  cc::LiveList<Doorway>::Place place_;
};
