#include "progress/Loading.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "state/Keys.h"

void Loading::onStart() {
  cc::Time::setTimeScale(1.0f);
  fill_ = 0.0f;
  if (Loadin) Loadin->setFillAmount(fill_);
}

void Loading::onUpdate() {
  // A frame that overshoots leaves the bar at 1; the switch is asked for on the next frame.
  if (fill_ < 1.0f) {
    fill_ = std::min(1.0f, fill_ + cc::Time::deltaTime() * kFillPerSecond);
    if (Loadin) Loadin->setFillAmount(fill_);
  } else {
    engine().scenes().load(sceneNames::MainScene);
  }
}
