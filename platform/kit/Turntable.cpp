/*
 * Scales speed by the frame's time; a zero step leaves the transform untouched.
 */
#include "platform/kit/Turntable.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace cc {

void Turntable::onUpdate() {
  const glm::vec3 step = speed * Time::deltaTime();
  if (step != glm::vec3(0.f)) transform().rotate(step);
}

}  // namespace cc
