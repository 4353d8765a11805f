#pragma once
// An RGBA8 picture painted in code (the game ships no image files).
//
// Pixels are rows of width × 4 bytes, the top row first; pixel (x, y) counts x from the left
// and y from the top, and texture coordinate v = 0 is the top row (see Mesh.h). Colours are
// straight (not premultiplied) alpha. The painting calls take pixel coordinates as floats:
// pixel (x, y) covers [x, x + 1) × [y, y + 1), so fillRect(0, 0, 4, 4) covers exactly the top-left
// 4 × 4 pixels; edges that fall inside a pixel are anti-aliased by coverage. Shapes are drawn
// over what is there (alpha blending) and clipped to the texture; fill, the gradients and
// checker replace the pixels instead.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Color.h"

namespace cc {

class Texture {
 public:
  enum class Filter { Point, Bilinear };
  enum class Wrap { Repeat, Clamp };

  // Sizes below 1 are taken as 1.
  Texture(std::string name, int width, int height, const Color& fill = colors::clear);
  static std::shared_ptr<Texture> create(std::string name, int width, int height, const Color& fill = colors::clear);

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::uint8_t* data() { return pixels_.data(); }  // direct writes: call markChanged() after

  Filter filter = Filter::Bilinear;
  Wrap wrap = Wrap::Repeat;
  bool mipmaps = true;

  Color getPixel(int x, int y) const;                                    // clear outside the texture
  void setPixel(int x, int y, const Color& c);                           // replaces; ignored outside
  void blendPixel(int x, int y, const Color& c, float coverage = 1.0f);  // c over the pixel

  // Replacing fills.
  void fill(const Color& c);
  void verticalGradient(const Color& top, const Color& bottom);
  void horizontalGradient(const Color& left, const Color& right);
  void checker(int cellPixels, const Color& a, const Color& b);  // a in the top-left cell
  // Lightens and darkens each pixel by up to ±amount (0..1), the same pattern for the same seed.
  void addNoise(float amount, std::uint32_t seed);

  // Shapes, blended over.
  void fillRect(float x, float y, float w, float h, const Color& c);
  void fillRoundedRect(float x, float y, float w, float h, float radius, const Color& c);
  void fillCircle(glm::vec2 center, float radius, const Color& c);
  void strokeCircle(glm::vec2 center, float radius, float thickness, const Color& c);  // a ring
  void fillPolygon(std::span<const glm::vec2> points, const Color& c);                 // even-odd inside
  void drawLine(glm::vec2 a, glm::vec2 b, float thickness, const Color& c);            // round ends

  void markChanged() { ++revision_; }
  std::uint64_t revision() const { return revision_; }  // grows with every change

 private:
  template <class Distance>
  void paintShape(float x0, float y0, float x1, float y1, const Color& c, Distance&& signedDistance);

  std::string name_;
  int width_, height_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t revision_ = 0;
};

}  // namespace cc
