#pragma once
// The 3D pass's shader programs. One source, compiled in variants so each draw pays only for
// what its material and place need: no lighting for unlit materials, one sun for most of the
// town, and a fixed number of further lights (1, 2, 4 or 8: a loop the compiler unrolls) only
// where lamps reach; texture and paint-mask reads only where there is a texture; fog only for
// what stands far enough to be fogged. Variants are compiled the first time they are asked for
// and kept. Each costs a software driver a megabyte or two for as long as it is kept, so the
// distinctions are few: one is made only where many pixels save real work by it.
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace app {

// What a variant does; a small number so that variants are cheap to compare and look up.
struct ProgramKey {
  enum Lighting : std::uint8_t { Unlit = 0, Sun = 1, Lights = 2 };
  static constexpr int kMaxPoints = 8;
  Lighting lighting = Sun;
  std::uint8_t points = 0;  // Lights: the lights besides the sun, 1, 2, 4 or 8 (unused slots are black)
  bool textured = false;
  bool paint = false;  // implies textured
  bool fog = false;
  // The slots a variant has for `n` lights besides the sun: few sizes, so few variants.
  static std::uint8_t pointSlots(int n) { return static_cast<std::uint8_t>(n <= 1 ? 1 : n <= 2 ? 2 : n <= 4 ? 4 : 8); }
  std::uint32_t bits() const {
    return static_cast<std::uint32_t>(lighting) | (textured ? 4u : 0u) | (paint ? 8u : 0u) | (fog ? 16u : 0u) |
           (static_cast<std::uint32_t>(points) << 6);
  }
};

// Uniform locations of one program (-1 where the variant does not use one).
struct Program {
  unsigned name = 0;
  int uModel, uViewProj, uNormalMat, uMainST, uColor, uMainTex, uPaintMask, uEmission, uMetallic, uGloss, uAmbientSky,
      uAmbientGround, uCameraPos, uSunDir, uSunColor, uLightPos, uLightColor, uFogColor, uFogRange;
};

class RenderPrograms {
 public:
  RenderPrograms() = default;
  ~RenderPrograms();
  RenderPrograms(const RenderPrograms&) = delete;
  RenderPrograms& operator=(const RenderPrograms&) = delete;

  const Program& get(ProgramKey key);  // compiled on first use
  bool has(ProgramKey key) const { return programs_.count(key.bits()) != 0; }
  const Program& sky();  // the gradient behind everything, with the sun's disc

 private:
  std::unordered_map<std::uint32_t, std::unique_ptr<Program>> programs_;
  std::unique_ptr<Program> sky_;
};

// Compiles and links a vertex and fragment shader after the dialect's header and the given
// defines; problems go to the log. Returns the program's GL name.
unsigned linkProgram(const char* defines, const char* vertex, const char* fragment);

}  // namespace app
