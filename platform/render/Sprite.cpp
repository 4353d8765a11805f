/*
 * Pairs a texture with a pixel rectangle that setRect() keeps within it, and converts that
 * rectangle to the 0 to 1 coordinates used for drawing. Both constructors end in setRect(), so the
 * limits hold from the start.
 */
#include "platform/render/Sprite.h"

#include <algorithm>

namespace cc {

// The texture is copied, not moved, into the other constructor because the rectangle beside it
// still reads its size.
Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture)
    : Sprite(std::move(name), texture,
             PixelRect{0, 0, texture ? texture->width() : 0, texture ? texture->height() : 0}) {}

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, PixelRect rect)
    : name_(std::move(name)), texture_(std::move(texture)) {
  setRect(rect);
}

void Sprite::setRect(PixelRect rect) {
  const int w = texture_ ? texture_->width() : 0, h = texture_ ? texture_->height() : 0;
  // The corner comes first because it limits the size: in a texture 64 wide, x = 50 and width = 30
  // leave a width of 14. Without a texture all four become 0.
  rect_.x = std::clamp(rect.x, 0, w);
  rect_.y = std::clamp(rect.y, 0, h);
  rect_.width = std::clamp(rect.width, 0, w - rect_.x);
  rect_.height = std::clamp(rect.height, 0, h - rect_.y);
}

std::shared_ptr<Sprite> Sprite::create(std::string name, std::shared_ptr<Texture> texture) {
  return std::make_shared<Sprite>(std::move(name), std::move(texture));
}

std::shared_ptr<Sprite> Sprite::create(std::string name, std::shared_ptr<Texture> texture, PixelRect rect) {
  return std::make_shared<Sprite>(std::move(name), std::move(texture), rect);
}

glm::vec2 Sprite::uvMin() const {
  if (!texture_) return glm::vec2(0.0f);
  return {static_cast<float>(rect_.x) / static_cast<float>(texture_->width()),
          static_cast<float>(rect_.y) / static_cast<float>(texture_->height())};
}

glm::vec2 Sprite::uvMax() const {
  if (!texture_) return glm::vec2(1.0f);
  return {static_cast<float>(rect_.x + rect_.width) / static_cast<float>(texture_->width()),
          static_cast<float>(rect_.y + rect_.height) / static_cast<float>(texture_->height())};
}

}  // namespace cc
