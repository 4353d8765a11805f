/*
 * Copies ImGui's vertex and index lists into GL buffers and draws them with one shader that
 * multiplies the vertex colour by a texture sample. The constructor records the vertex layout in a
 * vertex array; draw sets its state once, then refills both buffers for each list and issues a
 * draw call for each command with something to show. Construction, drawing and destruction all
 * need the GL context to be current, so the object must go before the context does.
 */
#include "app/UiLists.h"

#include <imgui.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstddef>
#include <cstdint>

#include "app/GlDialect.h"
#include "app/RenderPrograms.h"

namespace app {
namespace {

constexpr const char* kVertex = R"(
uniform mat4 uProjection;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace

UiLists::UiLists() {
  program_ = linkProgram("", kVertex, kFragment);
  uProjection_ = glGetUniformLocation(program_, "uProjection");
  uTexture_ = glGetUniformLocation(program_, "uTexture");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);  // part of the vertex array's state
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, uv)));
  // The colour is four bytes; GL_TRUE scales each from 0..255 to 0..1, so 128 reaches the shader
  // as about 0.5.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, col)));
  // The vertex array goes first and the element buffer is not unbound by hand: doing that while
  // the array is bound would drop it from the array's state.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

UiLists::~UiLists() {
  glDeleteBuffers(1, &ebo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

void UiLists::draw(const ImDrawData& data, int width, int height) {
  if (width <= 0 || height <= 0 || data.CmdListsCount == 0) return;
  const ImVec2 origin = data.DisplayPos, size = data.DisplaySize;
  if (size.x <= 0 || size.y <= 0) return;
  // Pixels for each point: a 1600 pixel framebuffer over 800 points gives 2.
  const ImVec2 toPixels(static_cast<float>(width) / size.x, static_cast<float>(height) / size.y);

  glViewport(0, 0, width, height);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha has its own factors so that an opaque framebuffer stays opaque: a source alpha of 0.5
  // over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(program_);
  // Points to clip space, y down.
  const float l = origin.x, r = origin.x + size.x, t = origin.y, b = origin.y + size.y;
  // The larger y is passed as the bottom, which puts origin.y at the top of clip space.
  const glm::mat4 projection = glm::ortho(l, r, b, t);
  glUniformMatrix4fv(uProjection_, 1, GL_FALSE, glm::value_ptr(projection));
  glUniform1i(uTexture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  // The array buffer binding is not part of the vertex array, so glBufferData needs it bound here;
  // the element buffer came back with the vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  constexpr GLenum kIndex = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * sizeof(ImDrawVert),
                 list.VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size) * sizeof(ImDrawIdx),
                 list.IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;  // the game adds no callbacks
      const float x0 = (cmd.ClipRect.x - origin.x) * toPixels.x, y0 = (cmd.ClipRect.y - origin.y) * toPixels.y;
      // With origin 0, scale 2 and height 1200, a clip from (10, 20) to (110, 70) becomes pixels
      // (20, 40) to (220, 140), and the scissor starts at row 1200 - 140 = 1060, 200 wide and 100
      // high.
      const float x1 = (cmd.ClipRect.z - origin.x) * toPixels.x, y1 = (cmd.ClipRect.w - origin.y) * toPixels.y;
      // A negative size would make glScissor fail and leave the previous command's rectangle in
      // force.
      if (x1 <= x0 || y1 <= y0) continue;
      // GL's scissor counts rows from the bottom.
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(height) - y1),
                static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(cmd.GetTexID())));
      // With an element buffer bound, GL reads this pointer as a byte offset: index 300 of
      // two-byte indices is 600.
      const void* first = reinterpret_cast<const void*>(static_cast<std::size_t>(cmd.IdxOffset) * sizeof(ImDrawIdx));
      // A list longer than its indices reach is drawn in parts, each from its own first vertex:
      // only where the backend told ImGui it can (desktop GL; the browser's lists stay short).
#ifdef __EMSCRIPTEN__
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), kIndex, first);
#else
      glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), kIndex, const_cast<void*>(first),
                               static_cast<GLint>(cmd.VtxOffset));
#endif
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(0);
}

}  // namespace app
