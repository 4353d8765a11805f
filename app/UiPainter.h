#pragma once
// Draws the UI pass (platform/ui UiTree) over the 3D view with Dear ImGui's draw lists and
// fonts: images with their sprites, fill amounts and slices, texts with wrapping and alignment,
// each clipped to its element's clip rectangle. The UI is laid out in window points, the same
// space as ImGui's and SDL's pointer coordinates.
#include <string>
#include <vector>

#include "platform/ui/UiTree.h"

struct ImFont;

namespace cc {
class Image;
}

namespace app {

class Renderer;

class UiPainter {
 public:
  explicit UiPainter(Renderer& renderer);             // loads the fonts (call after ImGui is set up)
  void paint(float screenWidth, float screenHeight);  // inside an ImGui frame
  // A band across the top holding one line per notice, over everything else.
  void paintNotices(const std::vector<std::string>& notices, float screenWidth);

 private:
  void paintImage(const cc::UiElement& e);
  void paintText(const cc::UiElement& e);
  void paintOutline(const cc::Image& img, const cc::UiElement& e);

  Renderer& renderer_;
  ImFont* regular_ = nullptr;
  ImFont* bold_ = nullptr;
  std::vector<cc::UiElement> elements_;
};

}  // namespace app
