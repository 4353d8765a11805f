#include "platform/drive/Minimap.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

namespace cc {
namespace {
const Color kBackground{0.16f, 0.3f, 0.2f, 0.85f};
const Color kRoad{0.82f, 0.82f, 0.78f, 1.0f};
const Color kPlayer{0.15f, 0.55f, 1.0f, 1.0f};
const Color kTarget{1.0f, 0.78f, 0.1f, 1.0f};
}  // namespace

void Minimap::onCreate() {
  texture_ = Texture::create("minimap", pixels, pixels, kBackground);
  texture_->mipmaps = false;
  texture_->wrap = Texture::Wrap::Clamp;
  if (auto* image = gameObject().getComponent<Image>()) image->sprite = Sprite::create("minimap", texture_);
  repaint();
}

void Minimap::onUpdate() {
  sinceRepaint_ += Time::unscaledDeltaTime();
  if (sinceRepaint_ < repaintSeconds) return;
  sinceRepaint_ = 0;
  repaint();
}

glm::vec2 Minimap::toMap(const glm::vec3& world, const glm::vec3& centre) const {
  const float scale = static_cast<float>(pixels) / (2.0f * radius);
  return {static_cast<float>(pixels) / 2 + (world.x - centre.x) * scale,
          static_cast<float>(pixels) / 2 - (world.z - centre.z) * scale};
}

void Minimap::repaint() {
  if (!texture_) return;
  const glm::vec3 centre = player ? player->transform().position() : glm::vec3(0);
  texture_->fill(kBackground);
  const float scale = static_cast<float>(pixels) / (2.0f * radius);
  if (roads)
    for (const RoadEdge& e : roads->edges())
      texture_->drawLine(toMap(roads->nodes()[static_cast<size_t>(e.a)].position, centre),
                         toMap(roads->nodes()[static_cast<size_t>(e.b)].position, centre),
                         std::max(2.0f, e.width * scale), kRoad);
  if (target && target->activeInHierarchy()) {
    glm::vec2 p = toMap(target->transform().position(), centre);
    const float edge = static_cast<float>(pixels) - 6.0f;
    p = glm::clamp(p, glm::vec2(6.0f), glm::vec2(edge));  // off the map: shown at its edge
    texture_->fillCircle(p, 5.5f, kTarget);
    texture_->strokeCircle(p, 5.5f, 1.5f, colors::black);
  }
  if (player) {
    const glm::vec3 f = player->transform().forward();
    glm::vec2 dir{f.x, -f.z};
    dir = glm::length(dir) > 1e-4f ? glm::normalize(dir) : glm::vec2(0, -1);
    const glm::vec2 side{-dir.y, dir.x};
    const glm::vec2 c{static_cast<float>(pixels) / 2};
    const glm::vec2 arrow[3] = {c + dir * 9.0f, c - dir * 6.0f + side * 6.0f, c - dir * 6.0f - side * 6.0f};
    texture_->fillPolygon(arrow, kPlayer);
  }
  texture_->markChanged();
}

}  // namespace cc
