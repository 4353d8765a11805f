#include "app/Window.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "app/GlDialect.h"
#include "app/Platform.h"
#include "app/UiLists.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace app {
namespace {

// The backend uploads the font atlas as RGBA, white everywhere but in alpha: four bytes a texel
// where one says it all (a software driver keeps that texture in main memory). On desktop GL
// the texture is sent again as one channel read back as (1, 1, 1, coverage), which draws the
// same. WebGL has no swizzle, so the browser keeps the backend's texture.
void keepFontCoverageOnly(ImFontAtlas& fonts) {
  if constexpr (!gl::kEs) {
    if (!fonts.TexPixelsAlpha8 || !fonts.TexID) return;
    GLint bound = 0, alignment = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(fonts.TexID)));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, fonts.TexWidth, fonts.TexHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                 fonts.TexPixelsAlpha8);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  }
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowSettings& s, std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_TIMER) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gl::kEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gl::kContextMinor);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height,
                                flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  w->glContext_ = SDL_GL_CreateContext(w->window_);
  if (!w->glContext_) {
    error = std::string("cannot get an OpenGL 3.3 context: ") + SDL_GetError();
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
    SDL_Quit();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->glContext_);
  SDL_GL_SetSwapInterval(s.vsync ? 1 : 0);
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(w->window_, &pw, &ph);
  SDL_GetWindowSize(w->window_, &ww, &wh);
  w->dpiScale_ = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // nothing of ImGui's own is saved
  ImGui_ImplSDL2_InitForOpenGL(w->window_, w->glContext_);
  ImGui_ImplOpenGL3_Init(gl::kImGuiGlslVersion);
  w->uiLists_ = std::make_unique<UiLists>();
  return w;
}

Window::~Window() {
  uiLists_.reset();
  if (ImGui::GetCurrentContext()) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  if (glContext_) SDL_GL_DeleteContext(glContext_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool Window::pollEvents(const std::function<void(const SDL_Event&)>& onEvent) {
  bool running = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (e.type == SDL_QUIT) running = false;
    if (onEvent) onEvent(e);
  }
  return running;
}

void Window::beginUiFrame() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // Two frames can read the same clock tick (a browser's timer is coarse); ImGui refuses a
  // frame that took no time.
  ImGuiIO& io = ImGui::GetIO();
  if (io.DeltaTime <= 0.0f) io.DeltaTime = 1e-4f;
  ImGui::NewFrame();
}

void Window::endUiFrame() {
  ImGui::Render();
  if (const ImDrawData* data = ImGui::GetDrawData()) uiLists_->draw(*data, drawableWidth(), drawableHeight());
  // The font atlas is on the GPU now (the backend's first frame uploads it); its CPU copies,
  // several megabytes, are never read again, nor are the font files it was built from.
  ImFontAtlas* fonts = ImGui::GetIO().Fonts;
  if (fonts->TexPixelsAlpha8 || fonts->TexPixelsRGBA32) {
    keepFontCoverageOnly(*fonts);
    fonts->ClearTexData();
    fonts->ClearInputData();
  }
}

void Window::present() {
  SDL_GL_SwapWindow(window_);
  platform::framePresented();
}

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

int Window::pointWidth() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int Window::pointHeight() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}

float Window::displayDpi() const {
  float ddpi = 0, hdpi = 0, vdpi = 0;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, &hdpi, &vdpi) != 0 || ddpi <= 0) return 96.0f;
  // The system counts the display's own pixels; the screen is laid out in window points, which
  // a high-density display (a phone's browser) draws with several pixels each.
  const int points = pointWidth();
  const float pixelsPerPoint = points > 0 ? static_cast<float>(drawableWidth()) / static_cast<float>(points) : 1.0f;
  return pixelsPerPoint > 0 ? ddpi / pixelsPerPoint : ddpi;
}

bool Window::hasFocus() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0; }

bool Window::saveScreenshot(const std::filesystem::path& file) const {
  const int w = drawableWidth(), h = drawableHeight();
  if (w <= 0 || h <= 0) return false;
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  stbi_flip_vertically_on_write(1);  // GL's rows run bottom to top
  return stbi_write_png(file.string().c_str(), w, h, 4, pixels.data(), w * 4) != 0;
}

}  // namespace app
