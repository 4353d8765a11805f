#pragma once
// How a guidance arrow shows itself. The game turns the arrow's object toward its target; this
// component, on the arrow's model (a child of that object), keeps the model level with the
// ground along that heading, then rolls it about its own length so its broad face turns toward
// the camera, and tilts it when it runs along the line of sight: point up for ahead, down for
// back, as an arrow drawn on the screen would. An arrow seen edge-on, or end-on from behind,
// shows nothing; this one always shows its whole outline.
//
// A target close by (a pad beside the rider, under the arrow floating over its head) is pointed
// at where it stands on the ground, down toward it, so on the screen too the arrow points at
// it; from a few metres out the arrow turns to the far-target tilt above.
//
// Seen from nearer than usual (a view pulled in by a wall) the model shrinks, so it keeps the
// size on screen it has from the usual view and does not hide what lies ahead. Once the target
// is close and on screen, its own markings show the way: the arrow gives way to them. Once the
// level is won or lost there is no way to show: the arrow leaves the screen to the result.
#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace cc {
class GameObject;
}

class ArrowLook : public cc::Component {
 public:
  float dipDegrees = 35.0f;        // the tilt when the arrow runs straight along the line of sight
  float fullSizeDistance = 4.0f;   // metres from the camera at which the model shows at its built size
  float pointAtWithin = 3.0f;      // metres (along the ground) within which the arrow points straight at its target
  float tiltFrom = 8.0f;           // metres from which it takes the far-target tilt alone
  float heightAboveGround = 0.0f;  // metres the arrow floats over the ground its target stands on
  float clearWithin = 0.0f;  // metres from the target within which the arrow gives way, once it is on screen; 0: never
  std::optional<glm::vec3> target;  // where the arrow points; set by point()
  // The place whose own markings take over near it (clearWithin); none: the arrow stays.
  std::optional<glm::vec3> clearOf;

  // Turns an arrow (the object carrying the model) toward `at`, and tells its model where that is.
  static void point(cc::GameObject& arrow, const glm::vec3& at);
  // The same for an arrow pointing on along a way to `goal`, which it gives way to when near
  // (none while the goal is out of sight round a corner).
  static void point(cc::GameObject& arrow, const glm::vec3& at, const std::optional<glm::vec3>& goal);
  bool showing() const { return showing_; }

  // The model's world rotation for an arrow heading `heading` (ground direction) seen from
  // `eye`, the model being at `at`; its +Z is the point, its +Y the broad face. Without
  // `nearTarget` (or with one far off) it tilts by the line of sight; as the target nears it
  // tilts toward it.
  glm::quat poseFor(const glm::vec3& heading, const glm::vec3& at, const glm::vec3& eye,
                    const std::optional<glm::vec3>& nearTarget = std::nullopt) const;

  void onLateUpdate() override;

 private:
  glm::vec3 lastHeading_{0, 0, 1};
  bool showing_ = true;
};
