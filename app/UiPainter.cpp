/*
 * Turns the collected UI elements into ImGui draw commands; nothing is sent to GL here apart from
 * what the renderer does to name a texture. paint walks the elements in order, so later ones cover
 * earlier ones, and hands each to paintImage or paintText under its own clip rectangle. Those
 * write to ImGui's background list, while paintNotices writes to the foreground list and so ends
 * up on top whatever the call order within the frame. The constructor builds the font atlas and
 * needs an ImGui context.
 */
#include "app/UiPainter.h"

#include <imgui.h>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/Renderer.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace app {
namespace {

constexpr float kFontPixels = 48.0f;  // glyphs are rasterised once at this size and scaled
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

ImU32 toImColor(const cc::Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// Returns null when the file is missing, which the constructor and the text methods turn into a
// fallback font.
ImFont* loadFont(const char* file) {
  const std::string path = std::string(kFontDir) + file;
  if (!std::filesystem::exists(path)) {
    cc::Log::warn("font " + path + " is missing (package fonts-dejavu-core); using the built-in font");
    return nullptr;
  }
  ImFontConfig config;
  config.OversampleH = 2;
  // Latin-1, dashes and quotes, the plain arrows, stars and notes. Every glyph costs atlas room
  // twice over (the CPU's copy while it is built and the texture's), so whole symbol blocks
  // that no text uses are left out.
  static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2013, 0x2026, 0x2190, 0x2195, 0x2605, 0x2606, 0x266A, 0x266B, 0};
  // ImGui keeps the pointer to the ranges and reads them when the atlas is built, after this
  // function has returned, so the array has to be static.
  return ImGui::GetIO().Fonts->AddFontFromFileTTF(path.c_str(), kFontPixels, &config, ranges);
}

ImVec2 v(glm::vec2 p) { return ImVec2(p.x, p.y); }

}  // namespace

UiPainter::UiPainter(Renderer& renderer) : renderer_(renderer) {
  ImGuiIO& io = ImGui::GetIO();
  // Added first, so that ImGui::GetFont() has a font to give when neither file can be loaded.
  io.Fonts->AddFontDefault();
  regular_ = loadFont("DejaVuSans.ttf");
  bold_ = loadFont("DejaVuSans-Bold.ttf");
  if (!bold_) bold_ = regular_;
  io.Fonts->Build();
}

void UiPainter::paint(float screenWidth, float screenHeight) {
  cc::UiTree::collect({screenWidth, screenHeight}, elements_);
  for (const cc::UiElement& e : elements_) {
    // paintImage divides by the rectangle's size and relies on empty ones being dropped here.
    if (e.clip.empty() || e.rect.empty()) continue;
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    // The false means the clip replaces the current one instead of being intersected with it.
    dl->PushClipRect(v(e.clip.min), v(e.clip.max), false);
    if (e.graphic->graphicType() == cc::Graphic::Type::Image)
      paintImage(e);
    else
      paintText(e);
    dl->PopClipRect();
  }
}

// Settles the rectangle and texture coordinates first, crops both for a partial fill, and only
// then chooses between a flat, a nine-piece and a plain textured drawing. A partial radial fill
// leaves early with its own triangles.
void UiPainter::paintImage(const cc::UiElement& e) {
  auto& img = static_cast<cc::Image&>(*e.graphic);
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  const ImU32 col = toImColor(img.drawColor());
  // Tested after rounding to a byte, so an alpha below about 0.002 also counts as invisible. The
  // outline is skipped as well, which loses nothing since its alpha is multiplied by this one.
  if ((col & IM_COL32_A_MASK) == 0) return;
  cc::Rect r = e.rect;
  glm::vec2 uv0{0, 0}, uv1{1, 1};
  ImTextureID tex = nullptr;
  if (img.sprite && img.sprite->texture()) {
    tex = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(renderer_.textureName(img.sprite->texture())));
    uv0 = img.sprite->uvMin();
    uv1 = img.sprite->uvMax();
    if (img.preserveAspect) {
      const float aspect = img.sprite->aspect();
      const glm::vec2 size = r.size();
      // Fits the sprite inside the rectangle: a square sprite in 200 x 100 has 2 > 1, so it
      // becomes 100 x 100, centred with 50 free on each side.
      glm::vec2 fit = size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y)
                                               : glm::vec2(size.x, size.x / aspect);
      r = cc::Rect::fromPositionSize(r.center() - fit * 0.5f, fit);
    }
  }
  const float fill = img.fillAmount();
  if (img.type == cc::Image::ImageType::Filled && fill <= 0.0f) return;
  // A full circle covers the whole rectangle, so a fill of 1 takes the ordinary path below.
  if (img.type == cc::Image::ImageType::Filled && img.fillMethod == cc::Image::FillMethod::Radial360 && fill < 1.0f) {
    // A pie from the top, as a fan of textured triangles.
    const glm::vec2 c = r.center(), half = r.size() * 0.5f;
    // A quarter fill gets 16 segments; very small fills still get 3.
    const int segments = std::max(3, static_cast<int>(64 * fill));
    // Screen y grows downward, so minus a quarter turn points up and growing angles run clockwise.
    const float start = -glm::half_pi<float>(), sweep = glm::two_pi<float>() * fill * (img.fillClockwise ? 1.f : -1.f);
    auto uvAt = [&](glm::vec2 p) { return uv0 + (p - r.min) / r.size() * (uv1 - uv0); };
    if (tex) dl->PushTextureID(tex);
    // The reservation must match what the loop writes: three vertices and three indices for each
    // segment, none shared.
    dl->PrimReserve(segments * 3, segments * 3);
    // Without a sprite the font atlas stays bound, and its white pixel leaves the vertex colour
    // unchanged.
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    for (int i = 0; i < segments; ++i) {
      const float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(segments);
      const float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(segments);
      // 1.42 is just over the square root of 2, so the rim reaches the corners: at 45 degrees with
      // a half size of 50 it gives 50.2, which the clamp below brings back to 50.
      const glm::vec2 p0 = c + half * glm::vec2(std::cos(a0), std::sin(a0)) * 1.42f;
      const glm::vec2 p1 = c + half * glm::vec2(std::cos(a1), std::sin(a1)) * 1.42f;
      for (glm::vec2 p : {c, p0, p1}) {
        const glm::vec2 q = glm::clamp(p, r.min, r.max);
        dl->PrimWriteVtx(v(q), tex ? v(uvAt(q)) : white, col);
        // PrimWriteVtx has already moved the counter on, so the vertex just written is one behind
        // it.
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(dl->_VtxCurrentIdx - 1));
      }
    }
    if (tex) dl->PopTextureID();
    return;
  }
  // The rectangle and its texture coordinates are cut by the same fraction, so the picture is
  // cropped, not squeezed. A 200 wide bar at 0.25 from the left keeps its first 50 units and u
  // from 0 to 0.25; from the right it keeps the last 50 and u from 0.75 to 1.
  if (img.type == cc::Image::ImageType::Filled && fill < 1.0f) {
    const bool horizontal = img.fillMethod == cc::Image::FillMethod::Horizontal;
    const bool fromFar = img.fillOrigin == 1;  // right, or top
    if (horizontal) {
      const float w = r.width() * fill, du = (uv1.x - uv0.x) * fill;
      if (fromFar) {
        r.min.x = r.max.x - w;
        uv0.x = uv1.x - du;
      } else {
        r.max.x = r.min.x + w;
        uv1.x = uv0.x + du;
      }
    } else {
      const float h = r.height() * fill, dv = (uv1.y - uv0.y) * fill;
      if (fromFar) {  // from the top: screen y grows downward
        r.max.y = r.min.y + h;
        uv1.y = uv0.y + dv;
      } else {
        r.min.y = r.max.y - h;
        uv0.y = uv1.y - dv;
      }
    }
  }
  if (!tex) {
    dl->AddRectFilled(v(r.min), v(r.max), col);
    paintOutline(img, e);
    return;
  }
  // Left and top are in x and y, right and bottom in z and w, in texture pixels. A sliced image
  // without a border is simply stretched.
  const glm::vec4 border = img.sprite->border;
  if (img.type == cc::Image::ImageType::Sliced && glm::any(glm::greaterThan(border, glm::vec4(0)))) {
    // Nine pieces: corners keep their pixel size (in canvas units), edges and middle stretch.
    const auto& t = *img.sprite->texture();
    const glm::vec2 texSize(static_cast<float>(t.width()), static_cast<float>(t.height()));
    // A border of 12 on a 64 pixel texture at scale 2 takes 24 units on the screen and 12 / 64 =
    // 0.1875 of the texture.
    const glm::vec2 bMin = glm::vec2(border.x, border.y) * e.scale, bMax = glm::vec2(border.z, border.w) * e.scale;
    const glm::vec2 uvbMin = glm::vec2(border.x, border.y) / texSize, uvbMax = glm::vec2(border.z, border.w) / texSize;
    const float xs[4] = {r.min.x, r.min.x + bMin.x, r.max.x - bMax.x, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + bMin.y, r.max.y - bMax.y, r.max.y};
    const float us[4] = {uv0.x, uv0.x + uvbMin.x, uv1.x - uvbMax.x, uv1.x};
    const float vs[4] = {uv0.y, uv0.y + uvbMin.y, uv1.y - uvbMax.y, uv1.y};
    // Pieces without a positive size are skipped: the column of a zero border, or the middle when
    // the borders fill the rectangle.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
          dl->AddImage(tex, ImVec2(xs[i], ys[j]), ImVec2(xs[i + 1], ys[j + 1]), ImVec2(us[i], vs[j]),
                       ImVec2(us[i + 1], vs[j + 1]), col);
    paintOutline(img, e);
    return;
  }
  dl->AddImage(tex, v(r.min), v(r.max), v(uv0), v(uv1), col);
  paintOutline(img, e);
}

// The ring follows the element's whole rectangle, not the cropped one, so a partly filled bar
// keeps its full frame.
void UiPainter::paintOutline(const cc::Image& img, const cc::UiElement& e) {
  if (img.outline.a <= 0.0f || img.outlineWidth <= 0.0f) return;
  const float w = std::max(1.0f, img.outlineWidth * e.scale);
  // The stroke is centred on its path, so moving the path in by half the width keeps the ring
  // inside the element.
  const glm::vec2 inset(w * 0.5f);
  // A sliced picture's corners are as round as its border: the ring follows them.
  float rounding = 0.0f;
  // Half the short side is the most a corner can take. A border of 12 at scale 2 on a 100 x 40
  // element gives min(24, 20) = 20, less 2 for a ring 4 wide: 18.
  if (img.type == cc::Image::ImageType::Sliced && img.sprite)
    rounding = std::min(img.sprite->border.x * e.scale, std::min(e.rect.width(), e.rect.height()) * 0.5f) - w * 0.5f;
  ImGui::GetBackgroundDrawList()->AddRect(
      v(e.rect.min + inset), v(e.rect.max - inset),
      toImColor(cc::Color(img.outline.r, img.outline.g, img.outline.b, img.outline.a * img.drawColor().a)),
      std::max(rounding, 0.0f), 0, w);
}

// Splits the text into lines, measures the whole block to find its top, then places and draws each
// line by itself.
void UiPainter::paintText(const cc::UiElement& e) {
  auto& t = static_cast<cc::Text&>(*e.graphic);
  if (t.text.empty()) return;
  ImFont* font = t.bold ? bold_ : regular_;
  if (!font) font = ImGui::GetFont();
  const float size = static_cast<float>(t.fontSize) * e.scale;
  if (size < 1.0f) return;
  const float wrapWidth = t.wrap ? e.rect.width() : 0.0f;
  // Break into lines first, so each line can be aligned on its own.
  std::vector<std::string_view> lines;
  // The lines are views into t.text, not copies, so the text must not change until they are drawn.
  std::string_view rest = t.text;
  while (true) {
    const size_t nl = rest.find('\n');
    // An empty paragraph still adds an empty line below, so blank lines keep their height: "a", a
    // blank line and "b" make three.
    std::string_view para = rest.substr(0, nl);
    while (true) {
      const char* begin = para.data();
      const char* end = begin + para.size();
      const char* cut = wrapWidth > 0 ? font->CalcWordWrapPositionA(size / font->FontSize, begin, end, wrapWidth) : end;
      // When not even one character fits, the rest goes out as a single line; otherwise the loop
      // would never move on.
      if (cut <= begin) cut = end;
      lines.emplace_back(begin, static_cast<size_t>(cut - begin));
      if (cut >= end) break;
      while (cut < end && *cut == ' ') ++cut;
      // The spaces at a break are dropped, so the next line does not start indented, and if
      // nothing else is left no extra line is added.
      para = std::string_view(cut, static_cast<size_t>(end - cut));
      if (para.empty()) break;
    }
    if (nl == std::string_view::npos) break;
    rest = rest.substr(nl + 1);
  }
  const float lineHeight = size * 1.15f;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // The alignment is read as a three by three grid, row by row: 5 is column 2, row 1, so right and
  // middle.
  const int a = static_cast<int>(t.alignment);
  const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  float y = row == 0 ? e.rect.min.y : row == 1 ? e.rect.center().y - blockHeight / 2 : e.rect.max.y - blockHeight;
  const ImU32 col = toImColor(t.drawColor());
  const bool ringed = t.outline.a > 0.0f;
  const ImU32 ring = toImColor(cc::Color(t.outline.r, t.outline.g, t.outline.b, t.outline.a * t.drawColor().a));
  // The ring grows with the text: 1 at size 18, 3 at size 48, and no less than 1.
  const float ringWidth = std::max(1.0f, std::round(size / 18.0f));
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  for (std::string_view line : lines) {
    const ImVec2 ls = font->CalcTextSizeA(size, FLT_MAX, 0.0f, line.data(), line.data() + line.size());
    const float x = column == 0 ? e.rect.min.x : column == 1 ? e.rect.center().x - ls.x / 2 : e.rect.max.x - ls.x;
    // Centres the glyphs in the taller line and rounds down to whole points: size 20 has a line of
    // 23, so the text sits 1.5 lower before rounding.
    const ImVec2 at(std::floor(x), std::floor(y + (lineHeight - size) / 2));
    if (ringed) {
      // Eight copies around the place, then the text on top: a ring round every glyph.
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
          if (dx != 0 || dy != 0)
            dl->AddText(font, size, ImVec2(at.x + dx * ringWidth, at.y + dy * ringWidth), ring, line.data(),
                        line.data() + line.size());
    }
    dl->AddText(font, size, at, col, line.data(), line.data() + line.size());
    y += lineHeight;
  }
}

void UiPainter::paintNotices(const std::vector<std::string>& notices, float screenWidth) {
  if (notices.empty()) return;
  ImFont* font = bold_ ? bold_ : ImGui::GetFont();
  const float size = 18.0f, pad = 8.0f, lineHeight = size * 1.25f;
  // Two notices need 16 + 2 x 22.5 = 61 points.
  const float height = pad * 2 + lineHeight * static_cast<float>(notices.size());
  // Drawn over everything, so no screen can cover a problem with the saves.
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  dl->AddRectFilled(ImVec2(0, 0), ImVec2(screenWidth, height), IM_COL32(150, 20, 20, 230));
  float y = pad;
  for (const std::string& text : notices) {
    // A notice wider than the screen is cut at the edge, not wrapped, so each keeps to the one
    // line the height allows for.
    dl->PushClipRect(ImVec2(0, 0), ImVec2(screenWidth, height));
    dl->AddText(font, size, ImVec2(pad * 2, y), IM_COL32(255, 255, 255, 255), text.c_str());
    dl->PopClipRect();
    y += lineHeight;
  }
}

}  // namespace app
