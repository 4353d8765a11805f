#pragma once
// What the errand and boarding steps need of the rider's posture: hand and foot targets, and
// the component's own on/off switch. The posture component itself (IkControll, in world/) is
// built on this library, so level play sees it only through this interface.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class RiderPosture : public cc::Component {
 public:
  // Hands on these targets; an empty target leaves that hand to the animation.
  virtual void setHands(const cc::Ref<cc::GameObject>& right, const cc::Ref<cc::GameObject>& left) = 0;
  // Feet on these targets; an empty target leaves that foot to the animation.
  virtual void setFeet(const cc::Ref<cc::GameObject>& right, const cc::Ref<cc::GameObject>& left) = 0;
  // The head turns toward this object while it exists.
  virtual void setLookAt(const cc::Ref<cc::GameObject>& head) = 0;
};
