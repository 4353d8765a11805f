#pragma once
// A slow stage orbit: this object circles its target about the vertical axis, easing into its
// step, while the main camera's field of view eases to 60 degrees. The step is per frame.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class CanConrtoller : public cc::Component {
 public:
  cc::Ref<cc::GameObject> target;  // the point orbited (scene)
  float rotateSpeed = 5.0f;
  float x = 0.0f;  // current step, degrees per frame

  void onUpdate() override;
};
