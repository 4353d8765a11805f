#pragma once
// The play camera's two followers: ChaseCamera behind a vehicle, OrbitCamera around the rider
// on foot. Both sit on the play camera; the game switches between them by their enabled flags.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/drive/InputState.h"

namespace cc {

// One view of the chase camera: where it sits relative to the target.
struct ChaseView {
  float distance = 6.0f;  // behind the target
  float height = 2.2f;    // above it
  float angle = 8.0f;     // pitch down, degrees
};

// A vehicle's camera setting, read by the rider controller when the rider is seated.
struct CameraSetting {
  std::vector<ChaseView> views{ChaseView{}};
  float distance = 6.0f;
  float height = 2.2f;
  float angle = 8.0f;
};

class ChaseCamera : public Component {
 public:
  Ref<GameObject> target;
  std::vector<ChaseView> views{ChaseView{}};  // switchable views; the player cycles them
  int currentView = 0;
  float distance = 6.0f, height = 2.2f, angle = 8.0f;
  float smoothing = 6.0f;  // how fast the camera catches up, per second

  ChaseCamera() { expose("nextView", &ChaseCamera::nextView); }
  void nextView();  // the next of views, wrapping; copies it into distance/height/angle
  void onEnable() override;      // the next follow starts in place, without sweeping across
  void onLateUpdate() override;  // follows the target's heading; C cycles the views

 private:
  GameObject* lastTarget_ = nullptr;  // a new target is jumped to, not swept to
  bool snap_ = true;
  PressEdge viewKey_;
};

class OrbitCamera : public Component {
 public:
  Ref<GameObject> target;
  float distance = 4.5f, height = 1.6f;
  float yaw = 0, pitch = 15;  // degrees around and above the target
  float minPitch = -10.0f, maxPitch = 75.0f;
  float dragDegreesPerPixel = 0.25f;     // a pointer or touch drag on the scene
  float stickDegreesPerSecond = 120.0f;  // the gamepad's right stick

  void orbit(float dYaw, float dPitch);  // turns the view; pitch stays within its limits
  void onLateUpdate() override;          // reads drags and the right stick, then places itself
};

}  // namespace cc
