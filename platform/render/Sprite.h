#pragma once
// A named picture for the UI: a texture and the rectangle of it to show. The game tells
// sprites apart by name (an avatar id is a sprite's name), so the name is part of its data.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace cc {

// Pixel rectangle inside a texture, x from the left and y from the top.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

class Sprite {
 public:
  Sprite(std::string name, std::shared_ptr<Texture> texture);                  // the whole texture
  Sprite(std::string name, std::shared_ptr<Texture> texture, PixelRect rect);  // clipped to it
  static std::shared_ptr<Sprite> create(std::string name, std::shared_ptr<Texture> texture);
  static std::shared_ptr<Sprite> create(std::string name, std::shared_ptr<Texture> texture, PixelRect rect);

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const PixelRect& rect() const { return rect_; }
  void setRect(PixelRect rect);  // clipped to the texture, as in the constructor
  glm::vec2 uvMin() const;       // top-left texture coordinate of the rect
  glm::vec2 uvMax() const;       // bottom-right
  float aspect() const {
    return rect_.height > 0 ? static_cast<float>(rect_.width) / static_cast<float>(rect_.height) : 1.0f;
  }

  // Pixels at each edge (left, top, right, bottom) that a sliced image keeps unstretched.
  glm::vec4 border{0.0f};

 private:
  std::string name_;
  std::shared_ptr<Texture> texture_;
  PixelRect rect_;
};

}  // namespace cc
