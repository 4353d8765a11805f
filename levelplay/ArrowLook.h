#pragma once
// How a guidance arrow shows itself. The game turns the arrow's object toward its target; this
// component, on the arrow's model (a child of that object), keeps the model level with the
// ground along that heading, then rolls it about its own length so its broad face turns toward
// the camera, and tilts it when it runs along the line of sight: point up for ahead, down for
// back, as an arrow drawn on the screen would. An arrow seen edge-on, or end-on from behind,
// shows nothing; this one always shows its whole outline.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

class ArrowLook : public cc::Component {
 public:
  float dipDegrees = 35.0f;  // the tilt when the arrow runs straight along the line of sight

  // The model's world rotation for an arrow heading `heading` (ground direction) seen from
  // `eye`, the model being at `at`; its +Z is the point, its +Y the broad face.
  static glm::quat poseFor(const glm::vec3& heading, const glm::vec3& at, const glm::vec3& eye, float dipDegrees);

  void onLateUpdate() override;

 private:
  glm::vec3 lastHeading_{0, 0, 1};
};
