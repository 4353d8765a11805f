#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (shaders kept to the GLES 3.0
// subset), Dear ImGui set up over it for text and UI drawing, and PNG screenshots of the
// back buffer. Everything SDL- and GL-specific in the game stays in app/.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace app {

class UiLists;

struct WindowSettings {
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool vsync = true;
  std::string title = "Crust Courier";
};

class Window {
 public:
  // Opens the window; nullptr with a reason in error when there is no display or no GL 3.3.
  static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Hands every pending event to onEvent (after ImGui has seen it); false once quit is asked.
  bool pollEvents(const std::function<void(const SDL_Event&)>& onEvent);
  void beginUiFrame();  // starts an ImGui frame; draw lists are filled until endFrame
  void endUiFrame();    // ends the ImGui frame and draws its lists over the 3D view
  void present();       // shows the back buffer
  int drawableWidth() const;
  int drawableHeight() const;
  float dpiScale() const { return dpiScale_; }  // drawable pixels per window point
  int pointWidth() const;                       // window size in points (the UI's and the pointer's units)
  int pointHeight() const;
  float displayDpi() const;  // window points per inch on the display, 96 when the system does not say
  bool hasFocus() const;
  // Reads the back buffer (call after drawing, before endFrame presents) into a PNG.
  bool saveScreenshot(const std::filesystem::path& file) const;
  SDL_Window* sdl() const { return window_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* glContext_ = nullptr;
  std::unique_ptr<UiLists> uiLists_;
  float dpiScale_ = 1.0f;
};

}  // namespace app
