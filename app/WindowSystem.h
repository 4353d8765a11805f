#pragma once
// Draws a frame into the window at the draw step of the frame (step 8): the 3D view, then the
// UI over it, then presents. Screenshots are taken here, after drawing and before presenting.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Renderer.h"
#include "app/UiPainter.h"
#include "app/Window.h"
#include "platform/core/EngineSystem.h"

namespace cc {
class Engine;
}

namespace app {

class WindowSystem : public cc::EngineSystem {
 public:
  WindowSystem(cc::Engine& engine, Window& window)
      : engine_(engine), window_(window), renderer_(std::make_unique<Renderer>()), ui_(*renderer_) {}
  void draw() override;
  // Frees what the drawing put on the GPU while the window's GL context still exists (the
  // window closes before the engine's systems go); nothing is drawn after it.
  void closeWindow() { renderer_.reset(); }
  // Saves the next drawn frame as PNG; screenshotTaken() tells whether it worked.
  void requestScreenshot(std::filesystem::path file) { screenshot_ = std::move(file); }
  bool screenshotTaken() const { return taken_; }
  const RenderStats& renderStats() const { return renderer_->stats(); }
  // Off: the 3D view keeps the window's resolution whatever the frame time (repeatable shots).
  void setAdaptiveResolution(bool on) { renderer_->setAdaptiveResolution(on); }
  void holdLowestResolution() { renderer_->holdLowestResolution(); }  // the adaptive scale's floor, always
  float resolutionScale() const { return renderer_->resolutionScale(); }
  void setCountFragments(bool on) { renderer_->setCountFragments(on); }

 private:
  void noticeNewScene();

  cc::Engine& engine_;
  Window& window_;
  std::unique_ptr<Renderer> renderer_;
  UiPainter ui_;
  std::optional<std::filesystem::path> screenshot_;
  bool taken_ = false;
  unsigned long frames_ = 0;
  std::string scene_;  // the scene whose hidden renderers were last handed to uploadAhead
};

}  // namespace app
