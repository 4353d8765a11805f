#include "app/ResolutionScale.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {
constexpr int kSettleFrames = 20;
constexpr int kWindow = 20;  // frames the average is taken over
// With vsync the frame time reads as the budget even when the work is smaller: after this
// many frames in a row within it, try one step sharper and see.
constexpr int kCalmFrames = 180;
}  // namespace

void ResolutionScale::holdLowest() {
  setAdaptive(false);
  lowestHeld_ = true;
  scale_ = lowest_;
}

void ResolutionScale::setAdaptive(bool on) {
  adaptive_ = on;
  lowestHeld_ = false;
  if (!on) scale_ = 1.0f;
  average_ = 0;
  samples_ = 0;
  settle_ = 0;
  calm_ = 0;
}

void ResolutionScale::setPixelsPerPoint(float pixelsPerPoint) {
  if (!(pixelsPerPoint > 0) || !std::isfinite(pixelsPerPoint)) pixelsPerPoint = 1.0f;
  // Below one pixel a point (a window scaled up by the system) the desktop's floor still holds.
  const float lowest = std::min(kMin, kMinDensity / pixelsPerPoint);
  if (lowest == lowest_) return;
  lowest_ = lowest;
  if (scale_ < lowest_ || lowestHeld_) change(lowest_);
}

void ResolutionScale::change(float next) {
  scale_ = next;
  settle_ = kSettleFrames;
  calm_ = 0;
  average_ = 0;
  samples_ = 0;
}

float ResolutionScale::update(float frameSeconds) {
  if (!adaptive_ || !(frameSeconds > 0) || !std::isfinite(frameSeconds)) return scale_;
  // A stall (loading, a window drag) says nothing about drawing: it is not counted.
  frameSeconds = std::min(frameSeconds, budget_ * 4);
  samples_ = std::min(samples_ + 1, kWindow);
  average_ += (frameSeconds - average_) / static_cast<float>(samples_);
  if (settle_ > 0) {
    --settle_;
    return scale_;
  }
  calm_ = average_ <= budget_ * 1.1f ? calm_ + 1 : 0;
  float next = scale_;
  if (average_ > budget_ * 1.2f) {
    // The cost is mostly per pixel, so the pixels go down with the time over the budget. What
    // is not per pixel makes that too little rather than too much: the next look goes further.
    next = std::min(scale_ - kStep, scale_ * std::sqrt(budget_ / average_));
  } else if (average_ < budget_ * 0.8f || calm_ >= kCalmFrames) {
    next = scale_ + kStep;
  }
  next = std::clamp(next, lowest_, 1.0f);
  if (next != scale_) change(next);
  return scale_;
}

}  // namespace app
