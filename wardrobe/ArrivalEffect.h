#pragma once
// A burst of sparkles where a character appears on the shop's stage: every child of the
// effect's object flies out and up from where it starts, shrinking, and the effect removes
// itself when the burst is over.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

class ArrivalEffect : public cc::Component {
 public:
  float lifetime = 1.2f;  // seconds of game time
  float speed = 1.6f;     // metres per second outward

  void onStart() override;
  void onUpdate() override;

  float age() const { return age_; }

 private:
  std::vector<glm::vec3> from_, direction_, scale_;
  float age_ = 0.0f;
};
