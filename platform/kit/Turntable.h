#pragma once
// Keeps an object turning: every frame it rotates about its own axes by speed times the frame's
// game time, so it stops while the game is paused and while the component is disabled.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace cc {

class Turntable : public Component {
 public:
  Turntable() = default;
  explicit Turntable(const glm::vec3& degreesPerSecond) : speed(degreesPerSecond) {}

  glm::vec3 speed{0.f};  // degrees per second about the object's own X, Y and Z axes

  void onUpdate() override;
};

}  // namespace cc
