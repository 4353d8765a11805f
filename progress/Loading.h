#pragma once
// The play loading screen: a bar that fills in about four seconds of game time, then opens the
// play scene. It starts the clock again first, because "Restart" and "Next" may leave a paused
// level (time scale 0) and the bar would otherwise never move.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace cc {
class Image;
}

class Loading : public cc::Component {
 public:
  static constexpr float kFillPerSecond = 0.25f;

  cc::Ref<cc::Image> Loadin;  // the bar, drawn by its fill amount

  void onStart() override;   // time scale 1, bar empty
  void onUpdate() override;  // fills the bar; once it is full, asks for "MainScene" every frame

  float fill() const { return fill_; }

 private:
  // Kept here as well as in the image, so a layout without a bar still leads to the play scene.
  float fill_ = 0.0f;
};
