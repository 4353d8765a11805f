#include "app/ResolutionScale.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {
constexpr int kSettleFrames = 20;
// With vsync the frame time reads as the budget even when the work is smaller: after this
// many frames in a row within it, try one step sharper and see.
constexpr int kCalmFrames = 180;
}  // namespace

void ResolutionScale::setAdaptive(bool on) {
  adaptive_ = on;
  if (!on) scale_ = 1.0f;
  average_ = 0;
  settle_ = 0;
  calm_ = 0;
}

float ResolutionScale::update(float frameSeconds) {
  if (!adaptive_ || !(frameSeconds > 0) || !std::isfinite(frameSeconds)) return scale_;
  // A stall (loading, a window drag) says nothing about drawing: it is not counted.
  frameSeconds = std::min(frameSeconds, budget_ * 4);
  average_ = average_ == 0 ? frameSeconds : average_ * 0.95f + frameSeconds * 0.05f;
  if (settle_ > 0) {
    --settle_;
    return scale_;
  }
  calm_ = average_ <= budget_ * 1.1f ? calm_ + 1 : 0;
  float next = scale_;
  if (average_ > budget_ * 1.2f)
    next = scale_ - kStep;
  else if (average_ < budget_ * 0.8f || calm_ >= kCalmFrames)
    next = scale_ + kStep;
  next = std::clamp(next, kMin, 1.0f);
  if (next != scale_) {
    scale_ = next;
    settle_ = kSettleFrames;
    calm_ = 0;
  }
  return scale_;
}

}  // namespace app
