#include "app/WindowSystem.h"

#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>
#include <imgui.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace app {

void WindowSystem::draw() {
  glViewport(0, 0, window_.drawableWidth(), window_.drawableHeight());
  glClearColor(0.55f, 0.78f, 0.95f, 1.0f);  // sky
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  window_.beginUiFrame();
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  const std::string title = "Crust Courier - " + engine_.scenes().activeName();
  dl->AddText(nullptr, 32.0f, ImVec2(24, 24), IM_COL32(40, 40, 60, 255), title.c_str());
  ImGui::Render();
  window_.endFrameWithoutPresent();
  if (screenshot_) {  // after the UI is drawn, so the picture is what the player sees
    taken_ = window_.saveScreenshot(*screenshot_);
    if (!taken_) cc::Log::warn("cannot write the screenshot " + screenshot_->string());
    screenshot_.reset();
  }
  window_.present();
}

}  // namespace app
