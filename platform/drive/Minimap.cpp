#include "platform/drive/Minimap.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace cc {
namespace {
const Color kBackground{0.16f, 0.3f, 0.2f, 0.85f};
const Color kRoad{0.82f, 0.82f, 0.78f, 1.0f};
const Color kRoute{1.0f, 0.3f, 0.62f, 1.0f};
const Color kPlayer{0.15f, 0.55f, 1.0f, 1.0f};
const Color kRim{0.02f, 0.05f, 0.12f, 1.0f};
const Color kTarget{1.0f, 0.78f, 0.1f, 1.0f};
const Color kCoin{1.0f, 0.9f, 0.35f, 1.0f};
constexpr int kMarkerCell = 32;        // pixels of each painted marker
constexpr float kArrowPixels = 24.0f;  // map pixels the arrow and the dot cover
constexpr float kDotPixels = 14.0f;
constexpr float kCoinPixels = 7.0f;
constexpr int kLargestTexture = 4096;

// The arrow's nose on a disc of radius 6 about `c`, pointing along `dir` (texture pixels, y
// down), grown by `grow` all round.
std::array<glm::vec2, 3> nose(glm::vec2 c, glm::vec2 dir, float grow) {
  const glm::vec2 side{-dir.y, dir.x};
  return {c + dir * (13.0f + grow * 2.0f), c + dir * 1.5f + side * (5.0f + grow),
          c + dir * 1.5f - side * (5.0f + grow)};
}
}  // namespace

void Minimap::onCreate() {
  const Application* app = Application::installed();
  // Without an installed application the map is still painted. Headless, texture_ stays null and
  // repaint() returns at once.
  painting_ = !(app && app->isHeadless());
  if (!painting_) return;
  paintRoads();
  makeMarkers();
  repaint();
}

void Minimap::onUpdate() { repaint(); }

glm::vec3 Minimap::centre() const {
  if (wholeTown) return townMiddle_;
  return player ? player->transform().position() : glm::vec3(0);
}

// Ignores any clamping of the view; repaint() adds that shift itself. With the defaults, a point
// 45 metres east and 45 north of the centre lands at (96 + 48, 96 - 48) = (144, 48).
glm::vec2 Minimap::toMap(const glm::vec3& world, const glm::vec3& centre) const {
  const float scale = static_cast<float>(pixels) / (2.0f * radius);
  return {static_cast<float>(pixels) / 2 + (world.x - centre.x) * scale,
          static_cast<float>(pixels) / 2 - (world.z - centre.z) * scale};
}

void Minimap::paintRoads() {
  glm::vec2 lo(0.0f), hi(0.0f);  // x and z extent of the roads
  if (roads && !roads->nodes().empty()) {
    lo = hi = glm::vec2(roads->nodes()[0].position.x, roads->nodes()[0].position.z);
    for (const auto& n : roads->nodes()) {
      lo = glm::min(lo, glm::vec2(n.position.x, n.position.z));
      hi = glm::max(hi, glm::vec2(n.position.x, n.position.z));
    }
  }
  if (wholeTown) {
    // All of the town with a road's width to spare round it.
    const float widest = roads && !roads->edges().empty() ? roads->edges()[0].width : 8.0f;
    radius = std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f + widest * 1.5f;
    townMiddle_ = glm::vec3((lo.x + hi.x) * 0.5f, 0.0f, (lo.y + hi.y) * 0.5f);
  }
  const float scale = static_cast<float>(pixels) / (2.0f * radius);
  // A map's width of margin all round, so the view can centre on a player at the town's edge.
  const float margin = wholeTown ? radius - (hi.x - lo.x) * 0.5f + 1.0f / scale : radius + 8.0f / scale;
  const float marginZ = wholeTown ? radius - (hi.y - lo.y) * 0.5f + 1.0f / scale : margin;
  lo -= glm::vec2(margin, marginZ);
  hi += glm::vec2(margin, marginZ);
  const int w = std::clamp(static_cast<int>(std::ceil((hi.x - lo.x) * scale)), pixels, kLargestTexture);
  const int h = std::clamp(static_cast<int>(std::ceil((hi.y - lo.y) * scale)), pixels, kLargestTexture);
  origin_ = {lo.x, hi.y};
  texture_ = Texture::create("minimap", w, h, kBackground);
  texture_->mipmaps = false;
  texture_->wrap = Texture::Wrap::Clamp;
  auto texel = [&](const glm::vec3& p) { return glm::vec2((p.x - origin_.x) * scale, (origin_.y - p.z) * scale); };
  if (roads)
    for (const RoadEdge& e : roads->edges())
      texture_->drawLine(texel(roads->nodes()[static_cast<size_t>(e.a)].position),
                         texel(roads->nodes()[static_cast<size_t>(e.b)].position), std::max(2.0f, e.width * scale),
                         kRoad);
  roadsOnly_ = texture_->pixels();
  paintRoute();
  view_ = Sprite::create("minimap", texture_, PixelRect{0, 0, pixels, pixels});
  if (auto* image = gameObject().getComponent<Image>()) image->sprite = view_;
}

void Minimap::setRoute(const std::vector<glm::vec3>& points) {
  if (points == route_) return;
  route_ = points;
  if (painting_ && texture_) paintRoute();
}

void Minimap::paintRoute() {
  std::copy(roadsOnly_.begin(), roadsOnly_.end(), texture_->data());
  const float scale = static_cast<float>(pixels) / (2.0f * radius);
  auto texel = [&](const glm::vec3& p) { return glm::vec2((p.x - origin_.x) * scale, (origin_.y - p.z) * scale); };
  const float width = roads && !roads->edges().empty() ? roads->edges()[0].width : 8.0f;
  // Narrower than the road, so the road still shows on both sides of it, and never thinner
  // than a line the eye follows.
  const float thickness = std::max(3.0f * markerScale, width * 0.6f * scale);
  for (std::size_t i = 1; i < route_.size(); ++i)
    texture_->drawLine(texel(route_[i - 1]), texel(route_[i]), thickness, kRoute);
  texture_->markChanged();
}

GameObject* Minimap::makeMarker(const char* name, std::shared_ptr<Sprite> sprite) {
  GameObject* go = gameObject().engine().create(name, &gameObject());
  go->addComponent<RectTransform>();
  Image* image = go->addComponent<Image>(colors::white, std::move(sprite));
  image->raycastTarget = false;
  return go;
}

void Minimap::makeMarkers() {
  auto marker = [&](const char* name, std::shared_ptr<Sprite> sprite) { return makeMarker(name, std::move(sprite)); };
  // Every heading of the arrow side by side in one texture, painted once.
  auto arrows = Texture::create("minimap arrow", kMarkerCell * kHeadings, kMarkerCell, colors::clear);
  arrows->mipmaps = false;
  arrows->wrap = Texture::Wrap::Clamp;
  for (int i = 0; i < kHeadings; ++i) {
    const float a = glm::radians(360.0f * static_cast<float>(i) / kHeadings);
    const glm::vec2 dir{std::sin(a), -std::cos(a)};  // 0 = up the map (north), clockwise
    const glm::vec2 c{kMarkerCell * (static_cast<float>(i) + 0.5f), kMarkerCell * 0.5f};
    arrows->fillCircle(c, 7.5f, kRim);
    arrows->fillPolygon(nose(c, dir, 1.5f), kRim);
    arrows->fillCircle(c, 6.0f, kPlayer);
    arrows->fillPolygon(nose(c, dir, 0.0f), kPlayer);
    arrows_[static_cast<size_t>(i)] = Sprite::create("minimap arrow", arrows,
                                                     PixelRect{i * kMarkerCell, 0, kMarkerCell, kMarkerCell});
  }
  arrows->markChanged();
  auto dot = Texture::create("minimap dot", kMarkerCell, kMarkerCell, colors::clear);
  dot->mipmaps = false;
  const float r = kMarkerCell * 0.5f - 2.0f;
  dot->fillCircle(glm::vec2(kMarkerCell * 0.5f), r, kTarget);
  dot->strokeCircle(glm::vec2(kMarkerCell * 0.5f), r, 3.0f, colors::black);
  dot->markChanged();
  auto coin = Texture::create("minimap coin", kMarkerCell / 2, kMarkerCell / 2, colors::clear);
  coin->mipmaps = false;
  coin->fillCircle(glm::vec2(kMarkerCell * 0.25f), kMarkerCell * 0.25f - 1.0f, kCoin);
  coin->strokeCircle(glm::vec2(kMarkerCell * 0.25f), kMarkerCell * 0.25f - 1.5f, 1.5f, kRim);
  coin->markChanged();
  coinSprite_ = Sprite::create("minimap coin", coin);
  dot_ = marker("Minimap target", Sprite::create("minimap dot", dot));
  arrow_ = marker("Minimap player", arrows_[0]);  // made last: drawn over the dots
}

glm::ivec2 Minimap::viewCorner() const { return view_ ? glm::ivec2(view_->rect().x, view_->rect().y) : glm::ivec2(0); }

// Puts a marker's centre on a point of the shown map, sized in map pixels.
void Minimap::place(GameObject* marker, glm::vec2 mapPoint, float sizePixels) {
  // Anchors are fractions of the map, so the marker keeps its place at any displayed size; zero
  // offsets make the anchors the exact rectangle. On a 192 pixel map, (144, 48) becomes (0.75,
  // 0.75), and a 24 pixel marker reaches 0.0625 to each side.
  auto* rt = marker->getComponent<RectTransform>();
  const float n = static_cast<float>(pixels);
  const glm::vec2 at{mapPoint.x / n, 1.0f - mapPoint.y / n};  // canvas y runs up
  const glm::vec2 half(sizePixels / n / 2);
  rt->anchorMin = at - half;
  rt->anchorMax = at + half;
  rt->sizeDelta = glm::vec2(0.0f);
  rt->anchoredPosition = glm::vec2(0.0f);
}

// A dot over what it marks while that is shown; off the map, at the map's edge.
void Minimap::placeDot(GameObject* d, const GameObject* at, glm::vec3 centre, glm::vec2 shift, float sizePixels) {
  const bool shown = at && at->activeInHierarchy();
  if (d->activeSelf() != shown) d->setActive(shown);
  if (!shown) return;
  glm::vec2 p = toMap(at->transform().position(), centre) + shift;
  const float inset = 6.0f * markerScale;
  p = glm::clamp(p, glm::vec2(inset), glm::vec2(static_cast<float>(pixels) - inset));
  place(d, p, sizePixels);
}

void Minimap::repaint() {
  if (!painting_ || !texture_) return;
  const glm::vec3 middle = centre();
  const float scale = static_cast<float>(pixels) / (2.0f * radius);
  const glm::vec2 texel{(middle.x - origin_.x) * scale, (origin_.y - middle.z) * scale};
  const glm::ivec2 corner = glm::ivec2(glm::round(texel)) - pixels / 2;
  view_->setRect(PixelRect{std::clamp(corner.x, 0, texture_->width() - pixels),
                           std::clamp(corner.y, 0, texture_->height() - pixels), pixels, pixels});
  // Where the view stopped at the texture's edge, the markers move off the centre instead.
  const glm::vec2 shift = glm::vec2(corner - viewCorner());

  while (coinDots_.size() < coins.size()) {
    GameObject* c = makeMarker("Minimap coin", coinSprite_);
    c->transform().setSiblingIndex(0);  // under the target and the arrow
    coinDots_.emplace_back(c);
  }
  for (std::size_t i = 0; i < coinDots_.size(); ++i)
    if (GameObject* c = coinDots_[i].get())
      placeDot(c, i < coins.size() ? coins[i].get() : nullptr, middle, shift, kCoinPixels * markerScale);
  if (GameObject* d = dot_.get()) placeDot(d, target.get(), middle, shift, kDotPixels * markerScale);
  if (GameObject* a = arrow_.get()) {
    const bool shown = player.get() != nullptr;
    if (a->activeSelf() != shown) a->setActive(shown);
    if (shown) {
      const glm::vec3 f = player->transform().forward();
      const float yaw = std::atan2(f.x, f.z);  // 0 north, clockwise seen from above
      heading_ = (static_cast<int>(std::lround(yaw / (2 * glm::pi<float>()) * kHeadings)) % kHeadings + kHeadings) %
                 kHeadings;
      a->getComponent<Image>()->sprite = arrows_[static_cast<size_t>(heading_)];
      const glm::vec2 at = wholeTown ? toMap(player->transform().position(), middle) + shift
                                     : glm::vec2(static_cast<float>(pixels) / 2) + shift;
      place(a, at, kArrowPixels * markerScale);
    }
  }
}

}  // namespace cc
