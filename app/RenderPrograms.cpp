/*
 * Builds the OpenGL programs of the 3D pass from one vertex and one fragment source, with a block
 * of #define lines choosing what each variant contains. A request packs its key into a small
 * number and looks it up; on a miss the defines are written, both stages compiled and linked, the
 * uniform locations read and the two samplers tied to their texture units. The sky has a program
 * of its own, also made on first request. A shader that fails is logged and its program is kept
 * like the others, so it is not tried again. Building and destroying both need a current GL
 * context.
 */
#include "app/RenderPrograms.h"

#include <algorithm>
#include <string>

#include "app/GlDialect.h"
#include "platform/core/Log.h"

namespace app {
namespace {

// The attribute locations 0 to 3 must match the order in which Renderer::gpuMesh interleaves a
// vertex: position, normal, uv, colour. The ambient weight n.y * 0.5 + 0.5 is 1 for a face looking
// up, 0.5 for a wall and 0 for one looking down. vMaskUv skips uMainST, so tiling the main texture
// does not move the paint mask.
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uMainST;
uniform vec3 uAmbientSky;     // ambient from above
uniform vec3 uAmbientGround;  // and from below: shapes read by which way they face
uniform vec3 uSunDir;         // towards the sun
uniform vec3 uSunColor;       // colour x intensity; black when the scene has no sun
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLight;
out vec2 vUv;
out vec2 vMaskUv;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vec3 n = normalize(uNormalMat * aNormal);
  vNormal = n;
#if LIGHTING > 0
  // The light that does not depend on the eye: the ambient by which way the surface faces and
  // the sun's. On a flat face, most of the town, per vertex is the same as per pixel; on a
  // rounded low-poly one the difference is below a step of the screen's colours.
  vLight = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uSunColor * max(dot(n, uSunDir), 0.0);
#else
  vLight = vec3(1.0);
#endif
  vUv = aUv * uMainST.xy + uMainST.zw;
  vMaskUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

// LIGHTING 0: unlit; 1: the sun only; 2: the sun and POINTS more lights (lamps, mostly).
// Every lit variant has the sun's highlight: nearly every material in play is glossy, and a matt
// one (gloss 0) gets none from the same code, while a separate matt variant would cost a compiled
// program of a megabyte or two in a software driver for the few draws that use it. The further
// lights light without highlights: the town is seen by day, where a lamp's highlight beside the
// sun's does not show, and on the large surfaces under the lamps it was most of their cost.
const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLight;
in vec2 vUv;
in vec2 vMaskUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform sampler2D uPaintMask;
uniform vec4 uEmission;
uniform float uMetallic;
uniform float uGloss;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;    // towards the sun
uniform vec3 uSunColor;  // colour x intensity; black when the scene has no sun
#if LIGHTING == 2
uniform vec4 uLightPos[POINTS];    // xyz: position (w 1), or the direction towards the light (w 0)
uniform vec4 uLightColor[POINTS];  // rgb: colour x intensity, a: 1 / range (0 for a directional light)
#endif
uniform vec4 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

void main() {
#if PAINT
  // The base texture shows where the mask is dark, the paint colour where it is light.
  vec4 tex = texture(uMainTex, vUv);
  float mask = texture(uPaintMask, vMaskUv).r;
  vec4 base = vec4(mix(tex.rgb, uColor.rgb, mask), 1.0) * vColor;
#elif TEXTURED
  vec4 base = texture(uMainTex, vUv) * uColor * vColor;
#else
  vec4 base = uColor * vColor;
#endif
  vec3 rgb = base.rgb;
#if LIGHTING > 0 || FOG
  vec3 eye = uCameraPos - vWorld;
  float eyeInv = inversesqrt(max(dot(eye, eye), 1e-8));
#endif
#if LIGHTING > 0
  vec3 n = normalize(vNormal);
  vec3 light = vLight;
  vec3 h = normalize(uSunDir + eye * eyeInv);
  // x^s as e^(s(x-1)): the same near the highlight's centre, where it shows, and one
  // transcendental cheaper than pow.
  float shininess = mix(8.0, 96.0, uGloss) * 1.442695;  // log2(e): for exp2
  vec3 specular = uSunColor * (exp2((min(dot(n, h), 1.0) - 1.0) * shininess) * uGloss * step(0.0001, dot(n, uSunDir)));
#if LIGHTING == 2
  for (int i = 0; i < POINTS; ++i) {
    vec3 d = uLightPos[i].xyz - vWorld * uLightPos[i].w;
    float dd = max(dot(d, d), 1e-8);
    float inv = inversesqrt(dd);
    float atten = clamp(1.0 - dd * inv * uLightColor[i].a, 0.0, 1.0);
    light += uLightColor[i].rgb * (max(dot(n, d), 0.0) * inv * atten * atten);
  }
#endif
  rgb *= light * (1.0 - 0.6 * uMetallic);
  rgb += specular * mix(vec3(0.25), base.rgb, uMetallic);
#endif
  rgb += uEmission.rgb;
#if FOG
  float f = clamp((dot(eye, eye) * eyeInv - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  rgb = mix(rgb, uFogColor.rgb, f);
#endif
  fragColor = vec4(rgb, base.a);
}
)";

// A triangle over the whole view at the far plane, drawn after the solid things so that only
// the pixels nothing covers are shaded.
const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view ray of a pixel is the difference between its unprojected points on the far and near
// planes. Below the horizon the colour stays uHorizon; above it the square root makes the blend
// quick at first, already half way to uZenith at dir.y 0.25. The power of 900 draws the small sun
// disc and the power of 24 the wide glow around it.
const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uSunDir;    // towards the sun
uniform vec3 uSunColor;  // zero: no sun
out vec4 fragColor;
void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec4 near = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
  float up = clamp(dir.y, 0.0, 1.0);
  vec3 rgb = mix(uHorizon, uZenith, sqrt(up));
  float s = max(dot(dir, uSunDir), 0.0);
  rgb += uSunColor * (pow(s, 900.0) * 2.5 + pow(s, 24.0) * 0.25);
  fragColor = vec4(rgb, 1.0);
}
)";

// The three strings are compiled as one text, in this order: the defines must stand before the
// source whose #if lines test them. The caller has to delete the shader returned.
unsigned compile(unsigned kind, const char* defines, const char* source) {
  const GLuint s = glCreateShader(kind);
  const char* parts[] = {gl::kShaderHeader, defines, source};
  glShaderSource(s, 3, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  // A failure is only logged and the name is returned all the same; linking then fails too and
  // adds its own line to the log.
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    cc::Log::warn(std::string("shader does not compile: ") + log);
  }
  return s;
}

// The result is -1 for a uniform that the variant does not use. GL ignores a glUniform call on
// location -1, which lets the renderer set its values without asking which variant is bound.
int location(const Program& p, const char* name) { return glGetUniformLocation(p.name, name); }

}  // namespace

// Both stages get the same defines, so their #if branches agree on what is passed between them.
// The caller owns the program and deletes it with glDeleteProgram.
unsigned linkProgram(const char* defines, const char* vertex, const char* fragment) {
  const GLuint vs = compile(GL_VERTEX_SHADER, defines, vertex), fs = compile(GL_FRAGMENT_SHADER, defines, fragment);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked here and goes away with its program, so deleting the program
  // later frees everything.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    cc::Log::warn(std::string("shader program does not link: ") + log);
  }
  return program;
}

RenderPrograms::~RenderPrograms() {
  for (auto& [bits, p] : programs_) glDeleteProgram(p->name);
  if (sky_) glDeleteProgram(sky_->name);
}

// Programs sit behind unique_ptr, so the reference stays good when the map grows.
// Renderer::drawAll relies on that when it compares addresses to see whether the program changed.
const Program& RenderPrograms::get(ProgramKey key) {
  auto& slot = programs_[key.bits()];
  if (slot) return *slot;
  // A sunlit, textured, fogged key has bits 1 + 4 + 16 = 21 and gives LIGHTING 1, POINTS 1,
  // TEXTURED 1, PAINT 0, FOG 1. POINTS is at least 1 because it serves as an array size, and paint
  // switches TEXTURED on.
  const std::string defines = "#define LIGHTING " + std::to_string(static_cast<int>(key.lighting)) +
                              "\n#define POINTS " + std::to_string(std::max<int>(key.points, 1)) +
                              "\n#define TEXTURED " + (key.textured || key.paint ? "1" : "0") + "\n#define PAINT " +
                              (key.paint ? "1" : "0") + "\n#define FOG " + (key.fog ? "1" : "0") + "\n";
  slot = std::make_unique<Program>();
  Program& p = *slot;
  p.name = linkProgram(defines.c_str(), kVertex, kFragment);
  // Locations are fixed once a program is linked, so reading them here saves a lookup by name at
  // each draw.
  p.uModel = location(p, "uModel");
  p.uViewProj = location(p, "uViewProj");
  p.uNormalMat = location(p, "uNormalMat");
  p.uMainST = location(p, "uMainST");
  p.uColor = location(p, "uColor");
  p.uMainTex = location(p, "uMainTex");
  p.uPaintMask = location(p, "uPaintMask");
  p.uEmission = location(p, "uEmission");
  p.uMetallic = location(p, "uMetallic");
  p.uGloss = location(p, "uGloss");
  p.uAmbientSky = location(p, "uAmbientSky");
  p.uAmbientGround = location(p, "uAmbientGround");
  p.uCameraPos = location(p, "uCameraPos");
  p.uSunDir = location(p, "uSunDir");
  p.uSunColor = location(p, "uSunColor");
  p.uLightPos = location(p, "uLightPos");
  p.uLightColor = location(p, "uLightColor");
  p.uFogColor = location(p, "uFogColor");
  p.uFogRange = location(p, "uFogRange");
  // glUniform1i writes to the program in use, hence the bind first. Units 0 and 1 are the ones
  // Renderer::bindMaterial fills, and the setting stays with the program. The new program is left
  // bound.
  glUseProgram(p.name);
  glUniform1i(p.uMainTex, 0);
  glUniform1i(p.uPaintMask, 1);
  return p;
}

// Only the name is filled in; Renderer::drawSky looks up the sky's uniforms by name, and the
// location fields of this Program are not meant for use.
const Program& RenderPrograms::sky() {
  if (!sky_) {
    sky_ = std::make_unique<Program>();
    sky_->name = linkProgram("", kSkyVertex, kSkyFragment);
  }
  return *sky_;
}

}  // namespace app
