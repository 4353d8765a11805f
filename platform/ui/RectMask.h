#pragma once
// Clips everything under its object to the object's rectangle, for drawing and for presses.
#include "platform/ui/UiBehaviour.h"

namespace cc {

class RectMask : public UiBehaviour {
 public:
  RectMask() : UiBehaviour(kRectMask) {}
  RectMask(const RectMask&) = default;
};

}  // namespace cc
