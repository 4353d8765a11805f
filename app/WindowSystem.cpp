#include "app/WindowSystem.h"

#include <imgui.h>
#include "app/GlDialect.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Notices.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"

namespace app {

// A scene is laid out at the start of the frame it opens in; what it holds hidden (the garage
// stage under the menu) and what it keeps for the next scene (the shop's outfit pictures) is
// uploaded over the frames after, while the player looks at the menu.
void WindowSystem::noticeNewScene() {
  const std::string& active = engine_.scenes().activeName();
  if (active == scene_) return;
  scene_ = active;
  std::vector<cc::MeshRenderer*> hidden;
  for (cc::MeshRenderer* r : engine_.findObjectsOfType<cc::MeshRenderer>(true))
    if (!r->gameObject().activeInHierarchy() && r->mesh) hidden.push_back(r);
  const auto* kept = engine_.system<cc::Carryover>();
  renderer_->uploadAhead(hidden, kept ? kept->assets() : std::vector<const cc::Carryover::Assets*>{});
}

void WindowSystem::draw() {
  if (!renderer_) return;
  noticeNewScene();
  const int pixelWidth = window_.drawableWidth(), pointWidth = window_.pointWidth();
  if (pointWidth > 0) renderer_->setPixelsPerPoint(static_cast<float>(pixelWidth) / static_cast<float>(pointWidth));
  renderer_->render(pixelWidth, window_.drawableHeight());
  if (++frames_ % 600 == 0) {
    const RenderStats& st = renderer_->stats();
    cc::Log::debug("drawing: " + std::to_string(st.drawCalls) + " draw calls, " + std::to_string(st.triangles) +
                   " triangles, " + std::to_string(st.culled) + " culled, " + std::to_string(cc::Light::all().size()) +
                   " lights");
  }
  window_.beginUiFrame();
  const ImVec2 points = ImGui::GetIO().DisplaySize;
  cc::Canvas::setScreenSize({points.x, points.y});
  ui_.paint(points.x, points.y);
  ui_.paintNotices(cc::Notices::current(), points.x);
  window_.endUiFrame();
  if (screenshot_) {  // after the UI is drawn, so the picture is what the player sees
    taken_ = window_.saveScreenshot(*screenshot_);
    if (!taken_) cc::Log::warn("cannot write the screenshot " + screenshot_->string());
    screenshot_.reset();
  }
  window_.present();
}

}  // namespace app
