#pragma once
// Scene-wide look: ambient light and fog. Every scene has the same; the renderer keeps it.
#include "platform/render/Color.h"

namespace cc {

struct RenderSettings {
  Color ambientColor{0.45f, 0.48f, 0.55f, 1.0f};
  bool fog = false;
  Color fogColor{0.75f, 0.85f, 0.95f, 1.0f};
  float fogStart = 60.0f;  // metres from the camera where fog begins
  float fogEnd = 250.0f;   // and where it is complete
};

}  // namespace cc
