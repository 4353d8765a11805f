/*
 * Paints a wardrobe's pictures from its file data. The constructor makes the colour variants and
 * shirt textures at once, while paintThumbnails fills in the button pictures, in one go or over
 * many calls, resuming from a stored category and item position. Shirt thumbnails sample the torso
 * textures, so those must exist first. The accessors return references to stored pictures, or to a
 * shared empty value when an index is out of range.
 */
#include "wardrobe/OutfitArt.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/core/Transform.h"
#include "platform/render/Icons.h"
#include "state/Keys.h"

namespace {

constexpr int kThumb = 128;
constexpr int kShirt = 64;
const cc::Color kHeadShade{0.95f, 0.84f, 0.72f, 0.55f};
const cc::Color kNothing{0.55f, 0.55f, 0.55f, 0.9f};

std::shared_ptr<cc::Texture> colourVariant(const std::string& name, const cc::Color& c, std::uint32_t seed) {
  auto t = cc::Texture::create(name, 16, 16, c);
  t->addNoise(0.06f, seed);  // a little grain so hair does not read as plastic
  return t;
}

// All measures derive from the width, so the texture is expected to be square. A cell is a quarter
// of it: 16 pixels on the 64 pixel torso and 8 on the 32 pixel sleeves.
void paintPattern(cc::Texture& t, const WardrobeShirt& s, bool sleeve) {
  const float n = static_cast<float>(t.width());
  const float cell = n / 4.0f;
  t.fill(s.base);
  switch (s.pattern) {
    case WardrobeShirt::Pattern::Plain: break;
    case WardrobeShirt::Pattern::Stripes:
      // On the torso this gives four stripes about 6 pixels high, starting at 4.8, 20.8, 36.8 and
      // 52.8.
      for (float y = cell * 0.3f; y < n; y += cell) t.fillRect(0.0f, y, n, cell * 0.38f, s.accent);
      break;
    case WardrobeShirt::Pattern::Dots:
      for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) {
          // On the torso, odd rows centre their dots at 0, 16, 32, 48 and 64, so the fifth column
          // supplies the half dot at the right edge that pairs with the one at the left. Even rows
          // sit at 8, 24, 40 and 56; their fifth, at 72, falls outside.
          const float x = (static_cast<float>(col) + (row % 2 ? 0.0f : 0.5f)) * cell;
          t.fillCircle({x, (static_cast<float>(row) + 0.5f) * cell}, cell * 0.22f, s.accent);
        }
      break;
    case WardrobeShirt::Pattern::Check: t.checker(static_cast<int>(cell), s.base, s.accent); break;
    case WardrobeShirt::Pattern::Band:
      // Across the chest on the body; a cuff at the sleeve's end.
      if (sleeve)
        t.fillRect(0.0f, n * 0.72f, n, n * 0.28f, s.accent);
      else
        t.fillRect(0.0f, n * 0.36f, n, n * 0.24f, s.accent);
      break;
  }
  t.addNoise(0.025f, 7u);
}

// The T of a shirt seen from the front, in a square of side n, clockwise from the collar.
std::vector<glm::vec2> shirtOutline(float n) {
  // Fractions of the side with y counted downwards, so the collar is at 0.10 and the hem at 0.90.
  // At 128 pixels the right sleeve's tip lands near (120, 44).
  const glm::vec2 unit[] = {{0.30f, 0.14f}, {0.42f, 0.10f}, {0.58f, 0.10f}, {0.70f, 0.14f},
                            {0.94f, 0.34f}, {0.82f, 0.48f}, {0.72f, 0.40f}, {0.72f, 0.90f},
                            {0.28f, 0.90f}, {0.28f, 0.40f}, {0.18f, 0.48f}, {0.06f, 0.34f}};
  std::vector<glm::vec2> out;
  for (const glm::vec2& p : unit) out.push_back(p * n);
  return out;
}

// Cuts the shirt's shape out of its torso texture: the outline is filled on a separate mask, and
// the mask's alpha decides which pixels are taken and how opaque they become.
std::shared_ptr<cc::Sprite> shirtThumbnail(const std::string& name, const cc::Texture& torso) {
  cc::Texture mask(name + " mask", kThumb, kThumb);
  mask.fillPolygon(shirtOutline(static_cast<float>(kThumb)), cc::colors::white);

  auto t = cc::Texture::create(name, kThumb, kThumb);
  for (int y = 0; y < kThumb; ++y)
    for (int x = 0; x < kThumb; ++x) {
      const float cover = mask.getPixel(x, y).a;
      if (cover <= 0.0f) continue;
      // Multiplying before dividing matters in whole numbers: x = 100 reads column 100 * 64 / 128
      // = 50, whereas 100 / 128 first would give column 0 for the whole picture.
      cc::Color c = torso.getPixel(x * torso.width() / kThumb, y * torso.height() / kThumb);
      c.a = cover;
      t->setPixel(x, y, c);
    }
  // Two strokes from the ends of the collar meet at (64, 25.6) and draw the V of the neck.
  t->drawLine({0.42f * kThumb, 0.10f * kThumb}, {0.5f * kThumb, 0.2f * kThumb}, 3.0f, cc::Color(0, 0, 0, 0.35f));
  t->drawLine({0.58f * kThumb, 0.10f * kThumb}, {0.5f * kThumb, 0.2f * kThumb}, 3.0f, cc::Color(0, 0, 0, 0.35f));
  return cc::Sprite::create(name, t);
}

// Front view (x right, y up) of a rectangle in a body part's space.
struct Flat {
  glm::vec2 min, max;
};

// The part's turned box as seen from the front: the extent of its corners.
Flat flatten(const WardrobePart& p) {
  const glm::quat turn = cc::eulerToQuat(p.turn);
  // The extent starts inside out, so the first corner sets both limits.
  Flat f{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of the counter picks one side of an axis: corner 5 is binary 101, giving +x, -y,
    // +z.
    const glm::vec3 unit((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
    // Size is applied before the turn, and the position last, as the transform set up by
    // meshObject in RiderModel.cpp does. Another order would draw turned parts differently from
    // the model.
    const glm::vec3 at = p.at + turn * (unit * p.size);
    f.min = glm::min(f.min, glm::vec2(at));
    f.max = glm::max(f.max, glm::vec2(at));
  }
  return f;
}

Flat headFlat() {
  const cc::HumanBoneInfo& head = cc::HumanoidRig::info(cc::HumanBone::Head);
  return {glm::vec2(head.shapeCenter) - glm::vec2(head.shapeSize) * 0.5f,
          glm::vec2(head.shapeCenter) + glm::vec2(head.shapeSize) * 0.5f};
}

// The framing shared by every item of a category, so a hat does not look larger than another
// just because it is alone on its button.
Flat framing(const WardrobeCategory& c, bool onHead) {
  Flat f{glm::vec2(1e9f), glm::vec2(-1e9f)};
  auto grow = [&](const Flat& r) {
    f.min = glm::min(f.min, r.min);
    f.max = glm::max(f.max, r.max);
  };
  if (onHead) grow(headFlat());
  for (const WardrobeItem& item : c.items)
    for (const WardrobePart& p : item.parts) grow(flatten(p));
  // Nothing was measured, as in a category whose items have no parts and do not hang on the head.
  // A small box stands in, because the inside-out extent would give a negative scale.
  if (f.min.x > f.max.x) f = {glm::vec2(-0.1f), glm::vec2(0.1f)};
  // Square it and leave a margin.
  const glm::vec2 centre = (f.min + f.max) * 0.5f;
  // Half the longer side would be 0.5, so 0.58 leaves 8 percent of that side free at either end.
  // An extent of 0.2 becomes a view 0.232 wide.
  const float half = std::max(f.max.x - f.min.x, f.max.y - f.min.y) * 0.58f;
  return {centre - glm::vec2(half), centre + glm::vec2(half)};
}

std::shared_ptr<cc::Sprite> objectThumbnail(const std::string& name, const WardrobeCategory& c,
                                            const WardrobeItem& item, bool onHead) {
  auto t = cc::Texture::create(name, kThumb, kThumb);
  const Flat view = framing(c, onHead);
  // framing returns a square, so one scale serves both axes and shapes keep their proportions.
  const float scale = static_cast<float>(kThumb) / (view.max.x - view.min.x);
  auto toPixels = [&](const Flat& r) {
    // Pictures count y from the top.
    return Flat{{(r.min.x - view.min.x) * scale, (view.max.y - r.max.y) * scale},
                {(r.max.x - view.min.x) * scale, (view.max.y - r.min.y) * scale}};
  };
  // Roundness runs from 0 for square corners to 1 for fully round ends, relative to the shorter
  // side: a 40 by 20 pixel part at 0.3 gets a radius of 3.
  auto paint = [&](const Flat& r, float roundness, const cc::Color& colour) {
    const Flat px = toPixels(r);
    const glm::vec2 size = px.max - px.min;
    t->fillRoundedRect(px.min.x, px.min.y, size.x, size.y, std::min(size.x, size.y) * 0.5f * roundness, colour);
  };
  if (onHead) paint(headFlat(), 0.35f, kHeadShade);
  // An item without parts is the choice of wearing nothing, shown as a cross, over the head shade
  // where the category has one.
  if (item.parts.empty()) {
    cc::icons::cross(*t, {kThumb * 0.5f, kThumb * 0.5f}, kThumb * 0.45f, kNothing);
    return cc::Sprite::create(name, t);
  }
  // Back to front, so the nearer parts are painted over the farther ones.
  std::vector<const WardrobePart*> parts;
  for (const WardrobePart& p : item.parts) parts.push_back(&p);
  // Depth is judged by the parts' centres, a larger z being nearer the viewer. Parts of equal
  // depth keep their order in the file, so the later one is painted on top.
  std::stable_sort(parts.begin(), parts.end(),
                   [](const WardrobePart* a, const WardrobePart* b) { return a->at.z < b->at.z; });
  // Parts without a colour of their own show the category's default colour, the one colourable
  // items are built with.
  const cc::Color fallback = c.colourable() ? c.colours.front() : cc::colors::gray;
  for (const WardrobePart* p : parts) {
    const float roundness = p->shape == WardrobePart::Shape::Sphere     ? 1.0f
                            : p->shape == WardrobePart::Shape::Cylinder ? 0.3f
                                                                        : 0.15f;
    paint(flatten(*p), roundness, p->colour.value_or(fallback));
  }
  return cc::Sprite::create(name, t);
}

// One item with parts on the head is enough. Items without parts are passed over, since their bone
// places nothing.
bool hangsOnHead(const WardrobeCategory& c) {
  return std::any_of(c.items.begin(), c.items.end(),
                     [](const WardrobeItem& i) { return !i.parts.empty() && i.bone == cc::HumanBone::Head; });
}

}  // namespace

// The categories are copied into pending_, so thumbnails can still be painted after the file
// object is gone.
OutfitArt::OutfitArt(const WardrobeFile& file, Pictures pictures) : pending_(file.categories) {
  for (std::size_t k = 0; k < file.categories.size(); ++k) {
    const WardrobeCategory& c = file.categories[k];
    Category art;
    // The grain's seed comes from the position alone: colour 3 of category 2 uses 2 * 31 + 3 = 65,
    // so neighbouring colours do not share a pattern.
    for (std::size_t n = 0; n < c.colours.size(); ++n)
      art.colours.push_back(
          colourVariant(c.name + " colour " + std::to_string(n), c.colours[n], static_cast<std::uint32_t>(k * 31 + n)));
    for (std::size_t j = 0; j < c.items.size(); ++j) {
      const std::string name = keys::itemName(c.name, static_cast<int>(j));
      const WardrobeItem& item = c.items[j];
      if (c.type == Items::Customize_Type::Texture) {
        auto torso = cc::Texture::create(name + " torso", kShirt, kShirt);
        paintPattern(*torso, item.shirt, false);
        auto sleeves = cc::Texture::create(name + " sleeves", kShirt / 2, kShirt / 2);
        paintPattern(*sleeves, item.shirt, true);
        art.shirts.push_back({torso, sleeves});
      } else {
        // An empty entry keeps the list indexed by item, which shirtTextures relies on.
        art.shirts.emplace_back();
      }
    }
    // Each slot exists from the start as null, so paintThumbnails can fill it in place and
    // thumbnail can report it as not painted yet.
    art.thumbnails.resize(c.items.size());
    categories_.push_back(std::move(art));
  }
  if (pictures == Pictures::All) paintThumbnails(std::chrono::microseconds::max());
}

// May be called repeatedly, and picks up at the item where the last call stopped.
bool OutfitArt::paintThumbnails(std::chrono::microseconds budget) {
  const auto start = std::chrono::steady_clock::now();
  bool painted = false;
  // The item position returns to 0 only when the category advances; the early return below skips
  // that step, so no item is missed or painted twice.
  for (; nextCategory_ < pending_.size(); ++nextCategory_, nextItem_ = 0) {
    const WardrobeCategory& c = pending_[nextCategory_];
    Category& art = categories_[nextCategory_];
    const bool onHead = hangsOnHead(c);
    for (; nextItem_ < c.items.size(); ++nextItem_) {
      // In the budget's own unit: a budget of microseconds::max() would overflow as nanoseconds.
      const auto spent = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                               start);
      // The time is checked before an item and not during it, so a call can overrun by one
      // thumbnail. With a budget of 2 ms and 1.5 ms per picture, two are painted. The painted flag
      // guarantees progress even with a budget of 0.
      if (painted && spent >= budget) return false;
      painted = true;
      const std::string name = keys::itemName(c.name, static_cast<int>(nextItem_));
      art.thumbnails[nextItem_] = c.type == Items::Customize_Type::Texture
                                      ? shirtThumbnail(name, *art.shirts[nextItem_].front())
                                      : objectThumbnail(name, c, c.items[nextItem_], onHead);
    }
  }
  // Later calls find the position at or past the end of the empty list and return true at once.
  pending_.clear();  // only needed while there is something left to paint
  return true;
}

const OutfitArt::Category* OutfitArt::category(int k) const {
  return k >= 0 && static_cast<std::size_t>(k) < categories_.size() ? &categories_[static_cast<std::size_t>(k)]
                                                                    : nullptr;
}

// The static empty list gives the reference something lasting to refer to when k is out of range.
const std::vector<std::shared_ptr<cc::Texture>>& OutfitArt::colourVariants(int k) const {
  static const std::vector<std::shared_ptr<cc::Texture>> none;
  const Category* c = category(k);
  return c ? c->colours : none;
}

const std::vector<std::shared_ptr<cc::Texture>>& OutfitArt::shirtTextures(int k, int j) const {
  static const std::vector<std::shared_ptr<cc::Texture>> none;
  const Category* c = category(k);
  if (!c || j < 0 || static_cast<std::size_t>(j) >= c->shirts.size()) return none;
  return c->shirts[static_cast<std::size_t>(j)];
}

// A null result can mean either a bad index or a picture still to be painted.
const std::shared_ptr<cc::Sprite>& OutfitArt::thumbnail(int k, int j) const {
  static const std::shared_ptr<cc::Sprite> none;
  const Category* c = category(k);
  if (!c || j < 0 || static_cast<std::size_t>(j) >= c->thumbnails.size()) return none;
  return c->thumbnails[static_cast<std::size_t>(j)];
}

// Thumbnails not painted yet are left out, so a list taken before paintThumbnails has returned
// true is incomplete.
std::vector<std::shared_ptr<cc::Texture>> OutfitArt::textures() const {
  std::vector<std::shared_ptr<cc::Texture>> out;
  for (const Category& c : categories_) {
    out.insert(out.end(), c.colours.begin(), c.colours.end());
    for (const auto& shirt : c.shirts) out.insert(out.end(), shirt.begin(), shirt.end());
    for (const auto& thumbnail : c.thumbnails)
      if (thumbnail) out.push_back(thumbnail->texture());
  }
  return out;
}
