#pragma once
// Draws ImGui's draw lists (the UI over the 3D view) with our own small GL program, in place of
// the backend's drawing. The backend asks the driver for a score of state values each frame to
// put them back afterwards; in a browser each such query waits for the GPU to catch up, which
// kept the page's main thread idle for most of every frame. Here the state is set, not saved:
// what the UI changes is left as the 3D pass expects to find it (it sets its own state anyway).
struct ImDrawData;

namespace app {

class UiLists {
 public:
  UiLists();
  ~UiLists();
  UiLists(const UiLists&) = delete;
  UiLists& operator=(const UiLists&) = delete;

  // Into the bound framebuffer, which is width x height pixels for data's display size.
  void draw(const ImDrawData& data, int width, int height);

 private:
  unsigned program_ = 0, vao_ = 0, vbo_ = 0, ebo_ = 0;
  int uProjection_ = -1, uTexture_ = -1;
};

}  // namespace app
