#pragma once
// The root of a layer of UI drawn over the 3D view (screen space). Everything under a canvas
// object with a RectTransform is laid out in canvas units; the canvas maps them to pixels.
//
// With ScaleWithScreenSize (the default) the canvas is referenceResolution units large when the
// screen has that size, and scales with the screen otherwise: the scale is the width ratio, the
// height ratio, or a geometric blend of the two by matchWidthOrHeight (0 width, 1 height).
// With Expand the canvas is never smaller than referenceResolution in either direction: the scale
// is the smaller of the two ratios, so a layout made for the reference fits whole on a screen of
// any shape, with room to spare along the longer side (a 4:3 monitor, a phone held sideways).
// With ConstantPixelSize one unit is scaleFactor pixels.
//
// Canvases draw in increasing sortOrder (ties: creation order), so a higher sort order is on
// top and takes presses first. A canvas under another canvas belongs to the outer one's layer;
// switching a canvas component off hides everything under it.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/LiveList.h"
#include "platform/ui/UiBehaviour.h"

namespace cc {

class Canvas : public UiBehaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, Expand };

  int sortOrder = 0;
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.5f;
  float scaleFactor = 1.0f;  // ConstantPixelSize only

  Canvas() : UiBehaviour(kCanvas) {}
  explicit Canvas(int order) : UiBehaviour(kCanvas), sortOrder(order) {}

  float scaleFor(glm::vec2 screenSize) const;  // pixels per canvas unit
  glm::vec2 sizeFor(glm::vec2 screenSize) const { return screenSize / scaleFor(screenSize); }
  bool isRootCanvas() const;  // no canvas above it

  static const std::vector<Canvas*>& all();  // active and enabled, creation order

  // The screen the UI is laid out for, in pixels; the window sets it, headless runs keep the
  // default 1920 × 1080.
  static glm::vec2 screenSize();
  static void setScreenSize(glm::vec2 pixels);

  void onEnable() override;
  void onDisable() override;

 private:
  LiveList<Canvas>::Place place_;
};

}  // namespace cc
