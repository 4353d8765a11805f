/*
 * Works out how many pixels one canvas unit covers, and keeps the list of enabled canvases and the
 * one screen size they all share.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/LiveList.h"
#include "platform/ui/RectTransform.h"

namespace cc {
namespace {
LiveList<Canvas>& live() {
  static LiveList<Canvas> list;
  return list;
}
glm::vec2 g_screen{1920.0f, 1080.0f};
}  // namespace

float Canvas::scaleFor(glm::vec2 screen) const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return std::max(scaleFactor, 1e-4f);
  // A zero or negative size has no usable ratio or logarithm, so the scale falls back to 1.
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
    return 1.0f;
  const float logW = std::log2(screen.x / referenceResolution.x);
  const float logH = std::log2(screen.y / referenceResolution.y);
  if (scaleMode == ScaleMode::Expand) return std::exp2(std::min(logW, logH));
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending the logarithms makes the mix geometric: width ratio 2 and height ratio 0.5 give logs
  // 1 and -1, which at match 0.5 meet at 0, a scale of 1.
  return std::exp2(logW + (logH - logW) * match);
}

bool Canvas::isRootCanvas() const {
  const Transform* p = transform().parent();
  return !p || !p->gameObject().getComponentInParent<Canvas>();
}

const std::vector<Canvas*>& Canvas::all() { return live().items(); }
void Canvas::onEnable() { place_.join(live(), this); }
void Canvas::onDisable() { place_.leave(); }

glm::vec2 Canvas::screenSize() { return g_screen; }
void Canvas::setScreenSize(glm::vec2 pixels) { g_screen = glm::max(pixels, glm::vec2(1.0f)); }

}  // namespace cc
