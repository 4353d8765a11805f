#include "app/Renderer.h"

#include "app/GlDialect.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace app {
namespace {

constexpr int kMaxLights = 8;

const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uMainST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec2 vMaskUv;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = normalize(uNormalMat * aNormal);
  vUv = aUv * uMainST.xy + uMainST.zw;
  vMaskUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec2 vMaskUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform sampler2D uPaintMask;
uniform int uPaint;
uniform int uUnlit;
uniform vec4 uEmission;
uniform float uMetallic;
uniform float uGloss;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz: direction the light travels (w 0) or position (w 1)
uniform vec4 uLightColor[8];  // rgb: colour x intensity, a: range
uniform vec4 uFogColor;       // a > 0: fog on
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec4 tex = texture(uMainTex, vUv);
  vec4 base;
  if (uPaint == 1) {
    // The base texture shows where the mask is dark, the paint colour where it is light.
    float mask = texture(uPaintMask, vMaskUv).r;
    base = vec4(mix(tex.rgb, uColor.rgb, mask), 1.0) * vColor;
  } else {
    base = tex * uColor * vColor;
  }
  vec3 rgb = base.rgb;
  if (uUnlit == 0) {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCameraPos - vWorld);
    vec3 light = uAmbient;
    vec3 specular = vec3(0.0);
    float shininess = mix(8.0, 96.0, uGloss);
    for (int i = 0; i < 8; ++i) {
      if (i >= uLightCount) break;
      vec3 l;
      float atten = 1.0;
      if (uLightPos[i].w < 0.5) {
        l = -normalize(uLightPos[i].xyz);
      } else {
        vec3 d = uLightPos[i].xyz - vWorld;
        float dist = length(d);
        l = d / max(dist, 0.0001);
        float r = max(uLightColor[i].a, 0.001);
        atten = clamp(1.0 - dist / r, 0.0, 1.0);
        atten *= atten;
      }
      float ndl = max(dot(n, l), 0.0);
      light += uLightColor[i].rgb * ndl * atten;
      vec3 h = normalize(l + toEye);
      specular += uLightColor[i].rgb * pow(max(dot(n, h), 0.0), shininess) * uGloss * atten * step(0.0, ndl);
    }
    vec3 diffuse = rgb * (1.0 - 0.6 * uMetallic);
    vec3 specColor = mix(vec3(0.25), rgb, uMetallic);
    rgb = diffuse * light + specular * specColor;
  }
  rgb += uEmission.rgb;
  if (uFogColor.a > 0.0) {
    float d = length(uCameraPos - vWorld);
    float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    rgb = mix(rgb, uFogColor.rgb, f);
  }
  fragColor = vec4(rgb, base.a);
}
)";

unsigned compile(GLenum kind, const char* source) {
  const GLuint s = glCreateShader(kind);
  const char* parts[] = {gl::kShaderHeader, source};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    cc::Log::warn(std::string("shader does not compile: ") + log);
  }
  return s;
}

// The six planes of a view-projection matrix, each (normal, distance) with inside >= 0.
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
  const glm::mat4 t = glm::transpose(m);
  std::array<glm::vec4, 6> p{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (auto& plane : p) plane /= glm::length(glm::vec3(plane));
  return p;
}

bool outside(const std::array<glm::vec4, 6>& planes, const cc::Bounds& b) {
  for (const auto& p : planes) {
    const glm::vec3 n(p);
    const glm::vec3 far{n.x >= 0 ? b.max.x : b.min.x, n.y >= 0 ? b.max.y : b.min.y, n.z >= 0 ? b.max.z : b.min.z};
    if (glm::dot(n, far) + p.w < 0) return true;
  }
  return false;
}

}  // namespace

struct Renderer::GpuMesh {
  std::weak_ptr<cc::Mesh> source;
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
  std::uint64_t revision = ~std::uint64_t{0};
  ~GpuMesh() {
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
    glDeleteVertexArrays(1, &vao);
  }
};

struct Renderer::GpuTexture {
  std::weak_ptr<cc::Texture> source;
  GLuint name = 0;
  std::uint64_t revision = ~std::uint64_t{0};
  ~GpuTexture() { glDeleteTextures(1, &name); }
};

struct Renderer::Programs {
  GLuint program = 0;
  GLint uModel, uViewProj, uNormalMat, uMainST, uColor, uMainTex, uPaintMask, uPaint, uUnlit, uEmission, uMetallic,
      uGloss, uAmbient, uCameraPos, uLightCount, uLightPos, uLightColor, uFogColor, uFogRange;
};

Renderer::Renderer() : programs_(std::make_unique<Programs>()) {
  Programs& p = *programs_;
  const GLuint vs = compile(GL_VERTEX_SHADER, kVertex), fs = compile(GL_FRAGMENT_SHADER, kFragment);
  p.program = glCreateProgram();
  glAttachShader(p.program, vs);
  glAttachShader(p.program, fs);
  glLinkProgram(p.program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  auto u = [&](const char* n) { return glGetUniformLocation(p.program, n); };
  p.uModel = u("uModel");
  p.uViewProj = u("uViewProj");
  p.uNormalMat = u("uNormalMat");
  p.uMainST = u("uMainST");
  p.uColor = u("uColor");
  p.uMainTex = u("uMainTex");
  p.uPaintMask = u("uPaintMask");
  p.uPaint = u("uPaint");
  p.uUnlit = u("uUnlit");
  p.uEmission = u("uEmission");
  p.uMetallic = u("uMetallic");
  p.uGloss = u("uGloss");
  p.uAmbient = u("uAmbient");
  p.uCameraPos = u("uCameraPos");
  p.uLightCount = u("uLightCount");
  p.uLightPos = u("uLightPos");
  p.uLightColor = u("uLightColor");
  p.uFogColor = u("uFogColor");
  p.uFogRange = u("uFogRange");
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

Renderer::~Renderer() {
  meshes_.clear();
  textures_.clear();
  glDeleteTextures(1, &whiteTexture_);
  glDeleteProgram(programs_->program);
}

Renderer::GpuMesh& Renderer::gpuMesh(const std::shared_ptr<cc::Mesh>& mesh) {
  auto& slot = meshes_[mesh.get()];
  // Same address but another mesh (the old one was freed): start again.
  if (slot && (slot->source.owner_before(mesh) || mesh.owner_before(slot->source))) slot.reset();
  if (!slot) {
    slot = std::make_unique<GpuMesh>();
    slot->source = mesh;
    glGenVertexArrays(1, &slot->vao);
    glGenBuffers(1, &slot->vbo);
    glGenBuffers(1, &slot->ebo);
  }
  GpuMesh& g = *slot;
  if (g.revision == mesh->revision()) return g;
  g.revision = mesh->revision();
  const size_t n = mesh->vertexCount();
  const bool hasColors = mesh->colors.size() == n;
  // Interleaved: position 3, normal 3, uv 2, colour 4.
  std::vector<float> data;
  data.reserve(n * 12);
  for (size_t i = 0; i < n; ++i) {
    const glm::vec3 p = mesh->positions[i];
    const glm::vec3 nn = i < mesh->normals.size() ? mesh->normals[i] : glm::vec3(0, 1, 0);
    const glm::vec2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : glm::vec2(0);
    const cc::Color c = hasColors ? mesh->colors[i] : cc::colors::white;
    data.insert(data.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = 12 * sizeof(float);
  const int sizes[4] = {3, 3, 2, 4};
  size_t offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
    offset += static_cast<size_t>(sizes[a]);
  }
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(mesh->indices.size());
  return g;
}

unsigned Renderer::textureName(const std::shared_ptr<cc::Texture>& texture) {
  if (!texture) return whiteTexture_;
  auto& slot = textures_[texture.get()];
  if (slot && (slot->source.owner_before(texture) || texture.owner_before(slot->source))) slot.reset();
  if (!slot) {
    slot = std::make_unique<GpuTexture>();
    slot->source = texture;
    glGenTextures(1, &slot->name);
  }
  GpuTexture& g = *slot;
  if (g.revision != texture->revision()) {
    g.revision = texture->revision();
    glBindTexture(GL_TEXTURE_2D, g.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    const bool bilinear = texture->filter == cc::Texture::Filter::Bilinear;
    if (texture->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    texture->mipmaps ? (bilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                                     : (bilinear ? GL_LINEAR : GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, bilinear ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = texture->wrap == cc::Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  }
  return g.name;
}

void Renderer::collectGarbage() {
  std::erase_if(meshes_, [](auto& e) { return e.second->source.expired(); });
  std::erase_if(textures_, [](auto& e) { return e.second->source.expired(); });
}

void Renderer::render(int width, int height) {
  stats_ = {};
  stats_.pixels3d = width * height;
  if (++frames_ % 120 == 0) collectGarbage();
  const cc::RenderSettings& settings = cc::RenderSettings::current();
  cc::Camera* camera = cc::Camera::main();
  glViewport(0, 0, width, height);
  const cc::Color sky = camera ? camera->backgroundColor : settings.fogColor;
  glClearColor(sky.r, sky.g, sky.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera || width <= 0 || height <= 0) return;

  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const glm::mat4 viewProj = camera->projectionMatrix(aspect) * camera->viewMatrix();
  const auto planes = frustumPlanes(viewProj);
  const glm::vec3 eye = camera->transform().position();

  struct Draw {
    cc::MeshRenderer* renderer;
    cc::Material* material;
    bool transparent;
    float distance;
  };
  std::vector<Draw> draws;
  for (cc::MeshRenderer* r : cc::MeshRenderer::all()) {
    if (!r->mesh || r->mesh->indices.empty()) continue;
    const cc::Bounds wb = r->worldBounds();
    if (!wb.empty() && outside(planes, wb)) {
      ++stats_.culled;
      continue;
    }
    cc::Material* m = r->sharedMaterial().get();
    const bool transparent = m && m->shader() && m->shader()->transparent();
    draws.push_back({r, m, transparent, glm::length(wb.center() - eye)});
  }
  std::sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) {
    if (a.transparent != b.transparent) return !a.transparent;
    // Blended things far to near; solid things near to far, so the depth test skips hidden
    // pixels before they are shaded (fill rate, not draw calls, limits software GL).
    return a.transparent ? a.distance > b.distance : a.distance < b.distance;
  });

  const Programs& p = *programs_;
  glUseProgram(p.program);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // meshes are wound clockwise seen from outside (left-handed world)
  glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(p.uCameraPos, 1, glm::value_ptr(eye));
  glUniform3fv(p.uAmbient, 1, glm::value_ptr(glm::vec3(settings.ambientColor)));
  const glm::vec4 fog = settings.fog ? glm::vec4(glm::vec3(settings.fogColor), 1) : glm::vec4(0);
  glUniform4fv(p.uFogColor, 1, glm::value_ptr(fog));
  glUniform2f(p.uFogRange, settings.fogStart, settings.fogEnd);
  std::array<glm::vec4, kMaxLights> lightPos{}, lightColor{};
  int lights = 0;
  for (cc::Light* l : cc::Light::all()) {
    if (lights == kMaxLights) break;
    const bool directional = l->type == cc::Light::Type::Directional;
    lightPos[static_cast<size_t>(lights)] =
        directional ? glm::vec4(l->transform().forward(), 0) : glm::vec4(l->transform().position(), 1);
    lightColor[static_cast<size_t>(lights)] = glm::vec4(glm::vec3(l->color) * l->intensity, l->range);
    ++lights;
  }
  glUniform1i(p.uLightCount, lights);
  glUniform4fv(p.uLightPos, kMaxLights, glm::value_ptr(lightPos[0]));
  glUniform4fv(p.uLightColor, kMaxLights, glm::value_ptr(lightColor[0]));
  glUniform1i(p.uMainTex, 0);
  glUniform1i(p.uPaintMask, 1);

  static const int kPaintMask = cc::Shader::propertyToId("_PaintMask");
  static const int kEmission = cc::Shader::propertyToId("_EmissionColor");
  static const int kMetallic = cc::Shader::propertyToId("_Metallic");
  static const int kGloss = cc::Shader::propertyToId("_Glossiness");
  const cc::Material* bound = reinterpret_cast<const cc::Material*>(1);
  bool blending = false;
  for (const Draw& d : draws) {
    if (d.transparent != blending) {
      blending = d.transparent;
      if (blending) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
      }
    }
    if (d.material != bound) {
      bound = d.material;
      const cc::Material* m = d.material;
      const std::string& shader = m && m->shader() ? m->shader()->name() : std::string();
      const bool paint = shader == "Custom/Paint";
      const bool unlit = shader.rfind("Unlit", 0) == 0 || shader == "UI/Default";
      const cc::Color color = m ? m->color() : cc::colors::white;
      glUniform4fv(p.uColor, 1, glm::value_ptr(color));
      glUniform1i(p.uPaint, paint ? 1 : 0);
      glUniform1i(p.uUnlit, unlit ? 1 : 0);
      const bool emits = m && m->hasProperty(kEmission) && m->isKeywordEnabled("_EMISSION");
      const cc::Color emission = emits ? m->getColor(kEmission) : cc::Color(0);
      glUniform4fv(p.uEmission, 1, glm::value_ptr(emission));
      glUniform1f(p.uMetallic, m && m->hasProperty(kMetallic) ? m->getFloat(kMetallic) : 0.0f);
      glUniform1f(p.uGloss, m && m->hasProperty(kGloss) ? m->getFloat(kGloss) : 0.0f);
      const glm::vec2 scale = m ? m->getTextureScale("_MainTexture") : glm::vec2(1);
      const glm::vec2 offset = m ? m->getTextureOffset("_MainTexture") : glm::vec2(0);
      glUniform4f(p.uMainST, scale.x, scale.y, offset.x, offset.y);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, textureName(m ? m->mainTexture() : nullptr));
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, textureName(paint ? m->getTexture(kPaintMask) : nullptr));
    }
    GpuMesh& g = gpuMesh(d.renderer->mesh);
    const glm::mat4 model = d.renderer->transform().localToWorld();
    const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(p.uModel, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(p.uNormalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += g.indexCount / 3;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glActiveTexture(GL_TEXTURE0);
  glUseProgram(0);
}

}  // namespace app
