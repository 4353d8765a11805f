#pragma once
// The 3D renderer: draws every active MeshRenderer with its material through the main camera,
// lit by a hemisphere ambient and the scene's lights, under a sky gradient with the sun, with
// fog and emission, and the paint shader's base texture, paint mask, metallic and gloss.
// OpenGL 3.3 core, shaders within the GLES 3.0 subset (app/GlDialect.h).
//
// A frame, in order: collect the visible draws (culled against the view, sorted), draw them
// into the 3D target (the window, or an off-screen target at a lower resolution when frames
// run over their budget), draw the sky where nothing was drawn, then copy the target up to the
// window. The UI is drawn afterwards by others, at the window's full resolution.
//
// Each draw uses the cheapest shader variant its material and place allow (RenderPrograms.h):
// which variant a shader asks for is decided once per shader, which lights reach a draw and
// whether fog shows on it once per draw. GPU copies of meshes and textures are cached by object
// and refreshed when their revision changes; entries whose mesh or texture is gone are dropped.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "app/DrawOrder.h"
#include "app/RenderPrograms.h"
#include "app/ResolutionScale.h"
#include "platform/core/Object.h"
#include "platform/render/Carryover.h"
#include "platform/render/RenderSettings.h"

namespace cc {
class Camera;
class Material;
class Mesh;
class MeshRenderer;
class Shader;
class Texture;
struct Bounds;
}  // namespace cc

namespace app {

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int culled = 0;
  int pixels3d = 0;  // pixels the 3D view was drawn at (below the window's when scaled down)
  // Fragments that passed the depth test in the previous frame's 3D pass, sky included (-1: not
  // counted). Over pixels3d it is the overdraw: how many times a pixel was shaded.
  long long fragments = -1;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the scene through the main camera into the window's framebuffer of that size.
  void render(int width, int height);
  const RenderStats& stats() const { return stats_; }
  // The GL name of a texture, uploaded if needed (for the UI's images).
  unsigned textureName(const std::shared_ptr<cc::Texture>& texture);
  // Renderers that are hidden now but may be shown later (a screen's stage laid out under the
  // menu), and what a scene keeps for the next one: their meshes and textures go to the GPU a
  // few at a time over the next frames, so showing them does not stall one frame with every
  // upload at once.
  void uploadAhead(const std::vector<cc::MeshRenderer*>& hidden,
                   const std::vector<const cc::Carryover::Assets*>& kept = {});
  std::size_t pendingUploads() const { return ahead_.size() + rehearsals_.size(); }
  // Off: the 3D view is always drawn at the window's resolution (screenshots that must repeat).
  void setAdaptiveResolution(bool on) { scale_.setAdaptive(on); }
  void holdLowestResolution() { scale_.holdLowest(); }
  float resolutionScale() const { return scale_.scale(); }
  // How many of the window's pixels make one of its points: the lowest density the 3D view may
  // drop to is counted in points.
  void setPixelsPerPoint(float pixelsPerPoint) { scale_.setPixelsPerPoint(pixelsPerPoint); }
  // Counts the 3D pass's shaded fragments into stats() (benchmarks; desktop GL only). Reading the
  // count waits for the frame's drawing to finish, so it stays off in play.
  void setCountFragments(bool on);

 private:
  const cc::RenderSettings look_{};  // the town's one look: ambient light and fog
  struct GpuMesh;
  struct GpuTexture;
  struct Target;
  // What a shader asks of the programs, decided once per shader.
  struct ShaderTraits {
    bool unlit = false;
    bool paint = false;
  };
  struct Draw {
    cc::MeshRenderer* renderer;
    cc::Material* material;
    bool transparent;
    DrawRank rank;       // where it comes in the pass (DrawOrder.h)
    float farthest;      // from the eye to its farthest corner
    glm::vec3 min, max;  // its world bounds
  };
  struct Frame;  // what every draw of a frame shares

  GpuMesh& gpuMesh(const std::shared_ptr<cc::Mesh>& mesh);
  void collectGarbage();
  const ShaderTraits& traitsOf(const cc::Shader* shader);

  // The steps of a frame.
  void beginTarget(int width, int height);
  void collectDraws(const Frame& frame);
  void collectLights(Frame& frame);
  void drawAll(const Frame& frame);
  ProgramKey programFor(const Draw& d, const Frame& frame, std::vector<int>& lights) const;
  ProgramKey materialKey(const cc::Material* m) const;  // the variant's material half
  void useProgram(const Program& p, const Frame& frame);
  void bindMaterial(const Program& p, const cc::Material* m, bool paint);
  void drawMesh(const Program& p, const Draw& d);
  void drawSky(const Frame& frame);
  void finishTarget(int width, int height);
  void uploadSomeAhead();

  RenderPrograms programs_;
  std::unordered_map<const cc::Mesh*, std::unique_ptr<GpuMesh>> meshes_;
  std::unordered_map<const cc::Texture*, std::unique_ptr<GpuTexture>> textures_;
  std::unordered_map<const cc::Shader*, ShaderTraits> traits_;
  std::unordered_map<unsigned, std::uint64_t> programFrame_;  // program -> frame its shared uniforms were set
  std::unique_ptr<Target> target_;
  std::vector<Draw> draws_;
  // One thing still to upload: a hidden renderer's mesh and textures, or a kept mesh or texture.
  struct Ahead {
    cc::Ref<cc::MeshRenderer> renderer;
    std::weak_ptr<cc::Mesh> mesh;
    std::weak_ptr<cc::Texture> texture;
  };
  // A kept material with the lamps that will light it: its shader variant is made ready.
  struct Rehearsal {
    std::weak_ptr<cc::Material> material;
    int lamps = 0;
  };
  void uploadOne(const Ahead& a);
  void rehearseSome(const Frame& frame);
  bool rehearse(const cc::Material& m, int lamps, const Frame& frame);
  std::vector<Ahead> ahead_;           // last first
  std::vector<Rehearsal> rehearsals_;  // last first
  std::shared_ptr<cc::Mesh> nothing_;  // one point: a triangle that covers no pixel
  ResolutionScale scale_;
  std::optional<std::chrono::steady_clock::time_point> lastFrame_;
  unsigned whiteTexture_ = 0;
  unsigned emptyVao_ = 0;        // for the sky's triangle, which has no vertex data
  unsigned fragmentQuery_ = 0;   // 0: fragments are not counted
  bool fragmentsAsked_ = false;  // the query holds a frame's count not read yet
  RenderStats stats_;
  std::uint64_t frames_ = 0;
};

}  // namespace app
