#pragma once
// The 3D renderer: draws every active MeshRenderer with its material through the main camera,
// lit by the scene's lights, with sky, fog and emission, and the paint shader's base texture,
// paint mask, metallic and gloss. OpenGL 3.3 core, shaders within the GLES 3.0 subset.
//
// GPU copies of meshes and textures are cached by object and refreshed when their revision
// changes; entries whose mesh or texture is gone are dropped. Draws are culled against the
// view and sorted by program, material and mesh so state changes stay few.
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace cc {
class Camera;
class Mesh;
class Texture;
}  // namespace cc

namespace app {

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int culled = 0;
  int pixels3d = 0;  // pixels the 3D view was drawn at (below the window's when scaled down)
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the scene through the main camera into the current framebuffer of that size.
  void render(int width, int height);
  const RenderStats& stats() const { return stats_; }
  // The GL name of a texture, uploaded if needed (for the UI's images).
  unsigned textureName(const std::shared_ptr<cc::Texture>& texture);

 private:
  struct GpuMesh;
  struct GpuTexture;
  struct Programs;
  GpuMesh& gpuMesh(const std::shared_ptr<cc::Mesh>& mesh);
  void collectGarbage();

  std::unique_ptr<Programs> programs_;
  std::unordered_map<const cc::Mesh*, std::unique_ptr<GpuMesh>> meshes_;
  std::unordered_map<const cc::Texture*, std::unique_ptr<GpuTexture>> textures_;
  unsigned whiteTexture_ = 0;
  RenderStats stats_;
  std::uint64_t frames_ = 0;
};

}  // namespace app
