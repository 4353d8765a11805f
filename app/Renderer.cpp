/*
 * Draws the 3D view of a frame: it gathers the lights and meshes that can be seen, sorts the
 * draws, picks a shader variant for each and draws them into the window or into a smaller target
 * that is then stretched over it. Meshes and textures are copied to the GPU when first needed and
 * again when their revision changes, in caches keyed by address that hold only weak references.
 * What is left of a frame goes to the next scene, by uploading its assets and drawing once with
 * its shader variants. All of it needs the GL context current, the destructor included.
 */
#include "app/Renderer.h"

#include "app/DrawOrder.h"
#include "app/GlDialect.h"
#include "app/Mipmaps.h"
#include "app/ViewVolume.h"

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

// Sizes the light arrays in drawAll for the largest variant there is.
constexpr int kMaxPoints = ProgramKey::kMaxPoints;

// Whether a light's sphere of reach touches a box.
bool reaches(const glm::vec3& centre, float range, const glm::vec3& min, const glm::vec3& max) {
  // The box's closest point to the light decides. A lamp 3 above the box's top with range 4
  // reaches it (9 <= 16); a lamp inside the box is its own closest point, at distance 0.
  const glm::vec3 nearest = glm::clamp(centre, min, max);
  const glm::vec3 d = nearest - centre;
  return glm::dot(d, d) <= range * range;
}

// Levels 1 and down of the bound texture, from level 0's pixels.
void uploadMipmaps(const unsigned char* pixels, int width, int height) {
  // halveRgba shrinks width and height in place, and the loop ends once both are 1: an 8x2 texture
  // gets 4x1, 2x1 and 1x1 as levels 1 to 3.
  std::vector<unsigned char> level;
  for (GLint n = 1; width > 1 || height > 1; ++n) {
    // pixels may point into level itself. That works because the new picture is finished before
    // the assignment replaces the old buffer, and pixels is moved to the new one right after the
    // upload.
    level = halveRgba(pixels, width, height);
    glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    pixels = level.data();
  }
}

// The 3D pass's state: solid things first, depth-tested and culled, then blended ones that
// leave the depth buffer alone; and back to what the UI expects.
void solidState() {
  // Blending and depth writes are not set here: this relies on endState having left blending off
  // and the depth mask on.
  glEnable(GL_DEPTH_TEST);
  // "Less or equal" lets the sky pass: it is drawn at depth 1, the very value the depth buffer is
  // cleared to.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // meshes are wound clockwise seen from outside (left-handed world)
}

// The depth test stays on, so solid things still hide blended ones. Depth writes go off so that
// one blended surface does not cut out another drawn after it.
void blendedState() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
}

// The depth mask must be back on before the next frame, because glClear obeys it and would
// otherwise leave the old depth in place. Texture unit 0 is selected again because bindMaterial
// leaves unit 1 active.
void endState() {
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glActiveTexture(GL_TEXTURE0);
  glUseProgram(0);
}

}  // namespace

// The GPU copy of one mesh. The weak reference does not keep the mesh alive; it shows whether the
// address still belongs to the same mesh and whether that mesh is gone.
struct Renderer::GpuMesh {
  std::weak_ptr<cc::Mesh> source;
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
  // Starts at the largest value, not 0, so that the first comparison with the mesh's revision
  // differs and the data is uploaded.
  std::uint64_t revision = ~std::uint64_t{0};
  ~GpuMesh() {
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ebo);
    glDeleteVertexArrays(1, &vao);
  }
};

// The texture counterpart of GpuMesh, with the same weak reference and the same starting revision
// that forces a first upload.
struct Renderer::GpuTexture {
  std::weak_ptr<cc::Texture> source;
  GLuint name = 0;
  std::uint64_t revision = ~std::uint64_t{0};
  ~GpuTexture() { glDeleteTextures(1, &name); }
};

// The off-screen 3D target, used while the view is drawn below the window's resolution.
struct Renderer::Target {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  Target(int w, int h) : width(w), height(h) {
    // Renderbuffers are enough, since the result is only blitted to the window and never sampled
    // as a texture.
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      cc::Log::warn("the off-screen 3D target is incomplete; drawing at full resolution");
    // The window is bound again here and in complete(), so beginTarget has to bind the target
    // after making and testing it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  ~Target() {
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
  }
  bool complete() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
  }
};

// What one call of render shares among its draws. A default-made Frame is also used to rehearse
// when there is no camera, so each default must be fit to hand to a shader; camera is then null,
// and only drawSky reads it.
struct Renderer::Frame {
  const cc::Camera* camera = nullptr;
  glm::mat4 viewProj{1.0f};
  ViewPlanes planes{};
  glm::vec3 eye{0.0f};
  glm::vec3 ambientSky{0.0f}, ambientGround{0.0f};
  bool fog = false;
  glm::vec4 fogColor{0.0f};
  glm::vec2 fogRange{0.0f};
  // The first directional light; its direction is the one towards it.
  bool hasSun = false;
  // Without a sun the direction is still a unit vector and the colour black, so the shader's sun
  // terms come to zero with no branch.
  glm::vec3 sunDir{0.0f, 1.0f, 0.0f}, sunColor{0.0f};
  // Every other light whose reach comes into the view, creation order, as the shader takes them:
  // position (w 1) or the direction towards it (w 0); colour x intensity and 1 / range (0: no
  // falloff). A lamp behind the camera lights nothing seen, though it reaches the ground box.
  std::vector<glm::vec4> lightPos, lightColor;
  // Index i means the same light in lightPos, lightColor and lightRange, so the three must grow
  // together.
  std::vector<float> lightRange;  // 0 for a directional light, which reaches everything
  bool sky = false;
};

// The white pixel stands in for a missing texture: multiplying by it changes nothing, so drawing
// needs no special case.
Renderer::Renderer() {
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default minifying filter expects mipmaps, and this texture has only level 0.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // The sky triangle reads no attributes, yet a core profile still requires some vertex array to
  // be bound when drawing.
  glGenVertexArrays(1, &emptyVao_);
}

Renderer::~Renderer() {
  meshes_.clear();
  textures_.clear();
  target_.reset();
  glDeleteTextures(1, &whiteTexture_);
  glDeleteVertexArrays(1, &emptyVao_);
  if (fragmentQuery_) glDeleteQueries(1, &fragmentQuery_);
}

// The query is made only where the dialect can count samples; elsewhere the call has no effect.
// Switching off also clears fragmentsAsked_, so that render does not ask a later query for a
// result it never gathered.
void Renderer::setCountFragments(bool on) {
  if (on && !fragmentQuery_ && gl::kSamplesPassed) glGenQueries(1, &fragmentQuery_);
  if (!on && fragmentQuery_) {
    glDeleteQueries(1, &fragmentQuery_);
    fragmentQuery_ = 0;
    fragmentsAsked_ = false;
  }
}

// Gives the mesh's GPU copy, making or refreshing it as needed. The reference holds until the
// entry is replaced or collectGarbage drops it.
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
  // The revision alone decides: a change to the mesh's arrays that leaves it as it was does not
  // reach the GPU.
  if (g.revision == mesh->revision()) return g;
  g.revision = mesh->revision();
  const size_t n = mesh->vertexCount();
  // Colours are used only when there is one for each vertex, otherwise all are white. Normals and
  // uvs are filled in vertex by vertex past the end of their arrays, with straight up and (0, 0).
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
  // The vertex array comes first because it records the element buffer and the attribute layout
  // bound after it; drawing later needs only the vertex array.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  // Twelve floats make a 48-byte vertex, with the attributes at bytes 0, 12, 24 and 32. Index a is
  // the location number in the vertex shader.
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

// Gives the GL name to bind, white for no texture. An upload binds the texture on whichever unit
// is active, so a caller that cares selects its unit first.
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
    if (texture->mipmaps) uploadMipmaps(texture->pixels().data(), texture->width(), texture->height());
    // A mipmap filter is chosen only when the levels exist, as GL treats a texture lacking them as
    // incomplete. Filter and wrap are applied only together with an upload, so changing them shows
    // once the revision changes as well.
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

// Replaces the work queued for the next scene. Both queues are taken from the back, so they are
// filled in reverse: hidden renderers are served first, then for each kept set its meshes and
// after them its textures.
void Renderer::uploadAhead(const std::vector<cc::MeshRenderer*>& hidden,
                           const std::vector<const cc::Carryover::Assets*>& kept) {
  ahead_.clear();
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    for (auto t = (*it)->textures.rbegin(); t != (*it)->textures.rend(); ++t) ahead_.push_back({{}, {}, *t});
    for (auto m = (*it)->meshes.rbegin(); m != (*it)->meshes.rend(); ++m) ahead_.push_back({{}, *m, {}});
  }
  for (auto it = hidden.rbegin(); it != hidden.rend(); ++it) ahead_.push_back({*it, {}, {}});
  // Each material goes with its set's lamp count, from which rehearse guesses the light variant
  // its draws will ask for.
  rehearsals_.clear();
  for (auto it = kept.rbegin(); it != kept.rend(); ++it)
    for (auto m = (*it)->materials.rbegin(); m != (*it)->materials.rend(); ++m)
      rehearsals_.push_back({*m, (*it)->lamps});
}

// Handles one queue entry, which names a mesh, a texture or a renderer. The entry does not keep
// them alive, so whatever has gone by now is passed over. For things already uploaded the calls
// cost only a lookup.
void Renderer::uploadOne(const Ahead& a) {
  static const int kPaintMask = cc::Shader::propertyToId("_PaintMask");
  if (auto mesh = a.mesh.lock(); mesh && !mesh->indices.empty()) gpuMesh(mesh);
  if (auto texture = a.texture.lock()) textureName(texture);
  cc::MeshRenderer* r = a.renderer.get();
  if (!r) return;  // none, or destroyed meanwhile
  if (r->mesh && !r->mesh->indices.empty()) gpuMesh(r->mesh);
  for (const auto& m : r->sharedMaterials()) {
    if (!m) continue;
    if (m->mainTexture()) textureName(m->mainTexture());
    if (m->hasProperty(kPaintMask) && m->getTexture(kPaintMask)) textureName(m->getTexture(kPaintMask));
  }
}

namespace {
// The time a frame gives to getting the next scene ready (uploads, then variants): enough that a
// stage is ready within a second or two of the menu opening, little enough that the menu keeps
// its frame rate.
constexpr auto kAheadBudget = std::chrono::milliseconds(2);
}  // namespace

void Renderer::uploadSomeAhead() {
  const auto start = std::chrono::steady_clock::now();
  // The clock is read before each entry and an entry is not split, so a frame can run over the
  // budget by the length of one upload.
  while (!ahead_.empty() && std::chrono::steady_clock::now() - start < kAheadBudget) {
    const Ahead next = std::move(ahead_.back());
    ahead_.pop_back();
    uploadOne(next);
  }
}

// A shader variant is compiled when first asked for, and software GL generates its code for
// the draw state (textures' filtering, blending) at the first draw with it: both cost several
// milliseconds, so a stage seen for the first time stalls its first frame. A material kept for
// the next scene is drawn here once, as a triangle that covers no pixel, with the state its
// real draws will have. One at least per frame, more while there is time.
void Renderer::rehearseSome(const Frame& frame) {
  const auto start = std::chrono::steady_clock::now();
  while (!rehearsals_.empty()) {
    const Rehearsal next = std::move(rehearsals_.back());
    rehearsals_.pop_back();
    const auto m = next.material.lock();
    // Only a rehearsal that really drew can end the loop. Freed materials and variants already
    // built are skipped, so they do not use up the frame's turn.
    if (m && rehearse(*m, next.lamps, frame) && std::chrono::steady_clock::now() - start >= kAheadBudget) break;
  }
}

// False when there was nothing to do: the variant had been drawn with before.
bool Renderer::rehearse(const cc::Material& m, int lamps, const Frame& frame) {
  // Fills the traits cache first: materialKey only looks there, and for a shader it does not find
  // it would choose a plain lit variant.
  traitsOf(m.shader().get());
  ProgramKey key = materialKey(&m);
  // Assumes that all the scene's lamps reach the material, up to eight: three lamps ask for the
  // variant with four slots. Fog stays off in the key.
  if (key.lighting != ProgramKey::Unlit && lamps > 0) {
    key.lighting = ProgramKey::Lights;
    key.points = ProgramKey::pointSlots(std::min(lamps, kMaxPoints));
  }
  if (programs_.has(key)) return false;
  // All three indices name the same point, so the triangle has no area. The mesh is kept as a
  // member so that its GPU copy survives collectGarbage.
  if (!nothing_) {
    nothing_ = std::make_shared<cc::Mesh>();
    nothing_->positions = {glm::vec3(0.0f)};
    nothing_->indices = {0, 0, 0};
  }
  solidState();
  if (m.shader() && m.shader()->transparent()) blendedState();
  const Program& p = programs_.get(key);
  useProgram(p, frame);
  bindMaterial(p, &m, key.paint);
  const glm::mat4 model(1.0f);
  const glm::mat3 normalMat(1.0f);
  glUniformMatrix4fv(p.uModel, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(p.uNormalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
  glBindVertexArray(gpuMesh(nothing_).vao);
  glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
  endState();
  return true;
}

// Frees the GPU copies whose mesh or texture no longer exists. Entries still in use are not
// touched, however long ago they were last drawn.
void Renderer::collectGarbage() {
  std::erase_if(meshes_, [](auto& e) { return e.second->source.expired(); });
  std::erase_if(textures_, [](auto& e) { return e.second->source.expired(); });
}

// Works out a shader's traits from its name once and remembers them. "Unlit" counts only at the
// start of the name: "Unlit/Color" is unlit, "Custom/Unlit" is not. A null shader gets the default
// traits.
const Renderer::ShaderTraits& Renderer::traitsOf(const cc::Shader* shader) {
  auto [it, added] = traits_.try_emplace(shader);
  if (added && shader) {
    const std::string& name = shader->name();
    it->second.paint = name == "Custom/Paint";
    it->second.unlit = name.rfind("Unlit", 0) == 0 || name == "UI/Default";
  }
  return it->second;
}

// The order matters: planes and eye before lights and draws, which are culled by them; lights
// before drawing, which picks variants by them; rehearsals after the fragment query has ended, so
// they are not counted. Uploads come last, with the view already in the window.
void Renderer::render(int width, int height) {
  stats_ = {};
  if (fragmentQuery_ && fragmentsAsked_) {
    // Last frame's count: it has been shown since, so its drawing is done and nothing waits.
    GLuint passed = 0;
    glGetQueryObjectuiv(fragmentQuery_, GL_QUERY_RESULT, &passed);
    stats_.fragments = passed;
    fragmentsAsked_ = false;
  }
  // The count goes up before anything is drawn because useProgram compares it to learn whether a
  // program already has this frame's values.
  if (++frames_ % 120 == 0) collectGarbage();
  const auto now = std::chrono::steady_clock::now();
  // The first call has no earlier time to measure from, so the resolution scale is first updated
  // on the second.
  if (lastFrame_) scale_.update(std::chrono::duration<float>(now - *lastFrame_).count());
  lastFrame_ = now;

  cc::Camera* camera = cc::Camera::main();
  // With no camera or no area the window is only cleared, to the fog colour. Sizes are clamped
  // because glViewport rejects negative ones.
  if (!camera || width <= 0 || height <= 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, std::max(width, 0), std::max(height, 0));
    const cc::Color sky = look_.fogColor;
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    rehearseSome(Frame{});  // a screen of UI only (the menu) rehearses for the stage it leads to
    uploadSomeAhead();
    return;
  }
  beginTarget(width, height);

  Frame frame;
  const cc::RenderSettings& settings = look_;
  frame.camera = camera;
  // The aspect ratio comes from the window, not from the rounded size of the smaller target, so
  // the picture keeps its shape once stretched.
  frame.viewProj = camera->projectionMatrix(static_cast<float>(width) / static_cast<float>(height)) *
                   camera->viewMatrix();
  frame.planes = viewPlanes(frame.viewProj);
  frame.eye = camera->transform().position();
  const glm::vec3 ambient(settings.ambientColor);
  // From above a little more than the scene's ambient, from below a little less and warmer,
  // like light off the ground: the average stays the ambient the scene asked for.
  frame.ambientSky = ambient * 1.2f;
  // A wall gets the mean of the two: 1.025, 0.99 and 0.95 times the scene's ambient in red, green
  // and blue.
  frame.ambientGround = ambient * glm::vec3(0.85f, 0.78f, 0.7f);
  frame.fog = settings.fog;
  frame.fogColor = glm::vec4(glm::vec3(settings.fogColor), 1);
  frame.fogRange = {settings.fogStart, settings.fogEnd};
  frame.sky = camera->clearFlags == cc::Camera::Clear::Sky;
  collectLights(frame);
  collectDraws(frame);
  // The query spans the scene's own draws, sky included; the result is fetched at the next call,
  // when waiting for it no longer holds up the frame.
  if (fragmentQuery_) glBeginQuery(gl::kSamplesPassed, fragmentQuery_);
  drawAll(frame);
  if (fragmentQuery_) {
    glEndQuery(gl::kSamplesPassed);
    fragmentsAsked_ = true;
  }
  rehearseSome(frame);
  finishTarget(width, height);
  uploadSomeAhead();
}

// The view is drawn into the window directly at full resolution, else into the off-screen
// target at the current scale.
void Renderer::beginTarget(int width, int height) {
  const float s = scale_.scale();
  // Rounds to the nearest pixel and keeps at least one: a width of 1366 at scale 0.75 is 1024.5
  // and becomes 1025.
  const int w = std::max(1, static_cast<int>(static_cast<float>(width) * s + 0.5f));
  const int h = std::max(1, static_cast<int>(static_cast<float>(height) * s + 0.5f));
  if (s >= 1.0f) {
    target_.reset();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  } else {
    // The target is kept from frame to frame and made anew only when its size changes. An
    // incomplete one is dropped, and the view then goes straight to the window.
    if (!target_ || target_->width != w || target_->height != h) {
      target_ = std::make_unique<Target>(w, h);
      if (!target_->complete()) {
        target_.reset();
        scale_.setAdaptive(false);
      }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target_ ? target_->fbo : 0);
  }
  // target_ decides here, not the scale, so that the fallback from a failed target gets the
  // window's full size.
  const int vw = target_ ? w : width, vh = target_ ? h : height;
  glViewport(0, 0, vw, vh);
  stats_.pixels3d = vw * vh;
  // The caller has checked that a main camera exists; it is used here without another test.
  const cc::Camera* camera = cc::Camera::main();
  const cc::Color bg = camera->backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Does nothing when the view went straight to the window. Otherwise only colour is copied, since
// GL does not allow linear filtering for depth, and the window is left bound at full size for what
// is drawn over the view.
void Renderer::finishTarget(int width, int height) {
  if (!target_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_->fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, target_->width, target_->height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
}

void Renderer::collectLights(Frame& frame) {
  for (cc::Light* l : cc::Light::all()) {
    const bool directional = l->type == cc::Light::Type::Directional;
    const glm::vec3 color = glm::vec3(l->color) * l->intensity;
    // The first directional light becomes the sun, which each lit variant handles; a further one
    // joins the list beside the lamps. The direction is negated because the shaders want the way
    // towards the light.
    if (directional && !frame.hasSun) {
      frame.hasSun = true;
      frame.sunDir = -glm::normalize(l->transform().forward());
      frame.sunColor = color;
      continue;
    }
    // The floor keeps 1 / range finite for a lamp whose range is 0.
    const float range = std::max(l->range, 0.001f);
    if (!directional && outsideView(frame.planes, l->transform().position(), range)) continue;
    frame.lightPos.push_back(directional ? glm::vec4(-glm::normalize(l->transform().forward()), 0)
                                         : glm::vec4(l->transform().position(), 1));
    // The shader fades a lamp by (1 - distance / range) squared: with range 10, alpha is 0.1 and
    // at distance 5 a quarter of the light is left. Alpha 0 gives a directional light full
    // strength everywhere.
    frame.lightColor.push_back(glm::vec4(color, directional ? 0.0f : 1.0f / range));
    frame.lightRange.push_back(directional ? 0.0f : range);
  }
}

void Renderer::collectDraws(const Frame& frame) {
  draws_.clear();
  for (cc::MeshRenderer* r : cc::MeshRenderer::all()) {
    if (!r->mesh || r->mesh->indices.empty()) continue;
    const cc::Bounds wb = r->worldBounds();
    // Empty bounds say nothing about where the mesh is, so such a renderer is drawn, not culled.
    if (!wb.empty() && outsideView(frame.planes, wb.min, wb.max)) {
      ++stats_.culled;
      continue;
    }
    cc::Material* m = r->sharedMaterial().get();
    const bool transparent = m && m->shader() && m->shader()->transparent();
    // Takes the larger distance on each axis, which together lead to the box's farthest corner.
    // programFor compares that length with the fog's start.
    const glm::vec3 far = glm::max(glm::abs(wb.min - frame.eye), glm::abs(wb.max - frame.eye));
    draws_.push_back(
        {r, m, transparent, rankDraw(wb.min, wb.max, frame.eye, transparent), glm::length(far), wb.min, wb.max});
  }
  // Solid draws have to come out ahead of transparent ones, because drawAll switches to blending
  // once and does not switch back.
  std::sort(draws_.begin(), draws_.end(), [](const Draw& a, const Draw& b) { return drawnBefore(a.rank, b.rank); });
}

// The cheapest variant that draws this one right; `lights` gets the lights that reach it.
ProgramKey Renderer::programFor(const Draw& d, const Frame& frame, std::vector<int>& lights) const {
  ProgramKey key = materialKey(d.material);
  // When even the farthest corner is nearer than the fog's start, the fog factor would be 0 all
  // over, so the variant without fog gives the same picture.
  key.fog = frame.fog && d.farthest > frame.fogRange.x;
  lights.clear();
  if (key.lighting == ProgramKey::Unlit) return key;
  // Takes lights in the frame's order and stops at eight, the most a variant holds. A range of 0
  // marks a directional light, which needs no distance test.
  for (size_t i = 0; i < frame.lightPos.size() && lights.size() < kMaxPoints; ++i)
    if (frame.lightRange[i] == 0.0f || reaches(glm::vec3(frame.lightPos[i]), frame.lightRange[i], d.min, d.max))
      lights.push_back(static_cast<int>(i));
  key.lighting = lights.empty() ? ProgramKey::Sun : ProgramKey::Lights;
  // Five lights ask for the variant with eight slots; drawAll fills the other three with black.
  key.points = lights.empty() ? 0 : ProgramKey::pointSlots(static_cast<int>(lights.size()));
  return key;
}

// Lit by the sun alone, no fog: the draw's place decides the rest.
ProgramKey Renderer::materialKey(const cc::Material* m) const {
  const cc::Shader* shader = m ? m->shader().get() : nullptr;
  // Looks the traits up without adding any, as the method is const; drawAll and rehearse call
  // traitsOf beforehand.
  const auto found = traits_.find(shader);
  const ShaderTraits traits = found != traits_.end() ? found->second : ShaderTraits{};
  ProgramKey key;
  key.paint = traits.paint;
  key.textured = m && m->mainTexture() != nullptr;
  if (traits.unlit) key.lighting = ProgramKey::Unlit;
  return key;
}

// Binds a program and, the first time it is used in a frame, what every draw of the frame shares.
void Renderer::useProgram(const Program& p, const Frame& frame) {
  glUseProgram(p.name);
  // Uniform values stay with their program, so once per frame is enough however often the program
  // is bound again. A program not seen before starts at 0, which differs from the frame count
  // render has already raised.
  std::uint64_t& setIn = programFrame_[p.name];
  if (setIn == frames_) return;
  setIn = frames_;
  glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, glm::value_ptr(frame.viewProj));
  glUniform3fv(p.uCameraPos, 1, glm::value_ptr(frame.eye));
  glUniform3fv(p.uAmbientSky, 1, glm::value_ptr(frame.ambientSky));
  glUniform3fv(p.uAmbientGround, 1, glm::value_ptr(frame.ambientGround));
  glUniform4fv(p.uFogColor, 1, glm::value_ptr(frame.fogColor));
  glUniform2fv(p.uFogRange, 1, glm::value_ptr(frame.fogRange));
  glUniform3fv(p.uSunDir, 1, glm::value_ptr(frame.sunDir));
  glUniform3fv(p.uSunColor, 1, glm::value_ptr(frame.sunColor));
}

void Renderer::bindMaterial(const Program& p, const cc::Material* m, bool paint) {
  static const int kPaintMask = cc::Shader::propertyToId("_PaintMask");
  static const int kEmission = cc::Shader::propertyToId("_EmissionColor");
  static const int kMetallic = cc::Shader::propertyToId("_Metallic");
  static const int kGloss = cc::Shader::propertyToId("_Glossiness");
  // A draw without a material comes out white, with no emission, metal or gloss.
  const cc::Color color = m ? m->color() : cc::colors::white;
  glUniform4fv(p.uColor, 1, glm::value_ptr(color));
  // Both the property and the keyword are needed: a material may carry an emission colour while
  // its glow is switched off.
  const bool emits = m && m->hasProperty(kEmission) && m->isKeywordEnabled("_EMISSION");
  const cc::Color emission = emits ? m->getColor(kEmission) : cc::Color(0);
  glUniform4fv(p.uEmission, 1, glm::value_ptr(emission));
  glUniform1f(p.uMetallic, m && m->hasProperty(kMetallic) ? m->getFloat(kMetallic) : 0.0f);
  glUniform1f(p.uGloss, m && m->hasProperty(kGloss) ? m->getFloat(kGloss) : 0.0f);
  const glm::vec2 scale = m ? m->getTextureScale("_MainTexture") : glm::vec2(1);
  const glm::vec2 offset = m ? m->getTextureOffset("_MainTexture") : glm::vec2(0);
  // Scale goes in xy and offset in zw: with scale 2 and offset 0.5, a uv of 0.25 samples at 1.0.
  glUniform4f(p.uMainST, scale.x, scale.y, offset.x, offset.y);
  // The unit is chosen before textureName runs, as an upload inside it binds to the active unit.
  // The numbers match the sampler values set in RenderPrograms::get.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textureName(m ? m->mainTexture() : nullptr));
  glActiveTexture(GL_TEXTURE1);
  // Unit 1 gets the white texture when the draw has no paint, so no mask from an earlier draw
  // stays bound.
  glBindTexture(GL_TEXTURE_2D, textureName(paint && m ? m->getTexture(kPaintMask) : nullptr));
}

void Renderer::drawMesh(const Program& p, const Draw& d) {
  GpuMesh& g = gpuMesh(d.renderer->mesh);
  const glm::mat4& model = d.renderer->transform().localToWorld();
  // The inverse transpose keeps normals at right angles to a surface that is scaled unevenly: a
  // scale of 2 along x halves the normal's x, and the shader brings the length back to 1.
  const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix4fv(p.uModel, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(p.uNormalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
  glBindVertexArray(g.vao);
  glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
  stats_.triangles += g.indexCount / 3;
}

void Renderer::drawAll(const Frame& frame) {
  solidState();
  // All traits are settled before the first draw, since programFor, being const, can only look
  // them up.
  for (const Draw& d : draws_) traitsOf(d.material && d.material->shader() ? d.material->shader().get() : nullptr);

  const Program* program = nullptr;
  const cc::Material* material = nullptr;
  // materialBound is kept apart from the pointer because null is a valid material and could not
  // also mean "none bound yet".
  bool materialBound = false, blending = false;
  std::vector<int> lights;
  std::array<glm::vec4, kMaxPoints> lightPos{}, lightColor{};
  for (const Draw& d : draws_) {
    if (d.transparent && !blending) {
      // The sky goes behind the solid things and in front of nothing blended.
      if (frame.sky) drawSky(frame);
      // drawSky has bound its own program, so forgetting the current one forces the next draw to
      // bind its program and material again. blendedState comes after the sky, which turns depth
      // writes back on when it ends.
      program = nullptr;
      blending = true;
      blendedState();
    }
    const ProgramKey key = programFor(d, frame, lights);
    const Program& p = programs_.get(key);
    if (&p != program) {
      useProgram(p, frame);
      program = &p;
      // Material values are uniforms of the program, so a new program needs them set even for the
      // same material.
      materialBound = false;
    }
    if (!materialBound || d.material != material) {
      bindMaterial(p, d.material, key.paint);
      material = d.material;
      materialBound = true;
    }
    if (key.lighting == ProgramKey::Lights) {
      // The variant's slots past the lights that reach this draw stay black.
      for (size_t i = 0; i < key.points; ++i) {
        const bool used = i < lights.size();
        lightPos[i] = used ? frame.lightPos[static_cast<size_t>(lights[i])] : glm::vec4(0, 0, 0, 1);
        lightColor[i] = used ? frame.lightColor[static_cast<size_t>(lights[i])] : glm::vec4(0, 0, 0, 1);
      }
      // Sent for each draw, since the lights that reach it depend on where it stands. The count
      // equals the variant's POINTS, the length of the shader's arrays.
      glUniform4fv(p.uLightPos, key.points, glm::value_ptr(lightPos[0]));
      glUniform4fv(p.uLightColor, key.points, glm::value_ptr(lightColor[0]));
    }
    drawMesh(p, d);
  }
  // With nothing blended to draw, the loop never reached the sky, so it is drawn here.
  if (!blending && frame.sky) drawSky(frame);
  endState();
}

// Paints the background wherever no solid thing was drawn. It leaves its own program bound, with
// culling and depth writes on.
void Renderer::drawSky(const Frame& frame) {
  const Program& sky = programs_.sky();
  glUseProgram(sky.name);
  const glm::vec3 bg(frame.camera->backgroundColor);
  // The horizon is the background moved 35% towards white and the zenith a darker, bluer one: a
  // grey of 0.4 gives 0.61 at the horizon and (0.22, 0.28, 0.38) overhead.
  const glm::vec3 horizon = glm::mix(bg, glm::vec3(1.0f), 0.35f);
  const glm::vec3 zenith = bg * glm::vec3(0.55f, 0.7f, 0.95f);
  const glm::vec3 sunDir = frame.sunDir;
  // Each channel is capped at 1 before tinting, so a sun of high intensity lights the town
  // strongly without flooding the sky.
  const glm::vec3 sunColor = frame.hasSun ? glm::min(frame.sunColor, glm::vec3(1.0f)) * glm::vec3(1.0f, 0.95f, 0.8f)
                                          : glm::vec3(0.0f);
  const glm::mat4 inverse = glm::inverse(frame.viewProj);
  glUniformMatrix4fv(glGetUniformLocation(sky.name, "uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(glGetUniformLocation(sky.name, "uHorizon"), 1, glm::value_ptr(horizon));
  glUniform3fv(glGetUniformLocation(sky.name, "uZenith"), 1, glm::value_ptr(zenith));
  glUniform3fv(glGetUniformLocation(sky.name, "uSunDir"), 1, glm::value_ptr(sunDir));
  glUniform3fv(glGetUniformLocation(sky.name, "uSunColor"), 1, glm::value_ptr(sunColor));
  // The triangle runs counter-clockwise on screen, and with clockwise as the front face it would
  // be culled. Depth writes are off because the sky is only a backdrop.
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

}  // namespace app
