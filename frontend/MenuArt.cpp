/*
 * Draws the menu's avatars, badges, prize pictures and interface sprites in code. Small helpers
 * paint the shared motifs, and each public list or set is built on its first call in a
 * function-local static, so later calls return the same sprites. Within a painter, later shapes
 * cover earlier ones, so the order of the drawing calls is the layering.
 */
#include "frontend/MenuArt.h"

#include <functional>
#include <string>

#include "platform/render/Icons.h"
#include "platform/ui/UiSteps.h"

namespace frontend {
namespace {

using cc::ui::painted;

// A round face on a coloured disc, with the feature that tells the avatars apart.
std::shared_ptr<cc::Sprite> avatar(const std::string& name, std::uint32_t disc, std::uint32_t skin, std::uint32_t hair,
                                   int style) {
  // Captured by value, so the painter owns its copies of the colours and style whenever it is run.
  return painted(name, 128, 128, [=](cc::Texture& t) {
    const glm::vec2 c{64, 64};
    t.fillCircle(c, 62, cc::hexColor(disc));
    t.fillCircle({64, 70}, 38, cc::hexColor(skin));
    // Here y grows downwards: the hair spans 24 to 50, the eyes sit at 68 and the mouth at 88. The
    // face starts at 70 - 38 = 32, so hair has to be drawn after it to cover the forehead. A style
    // outside 0 to 3 gets no hair.
    if (style == 0) t.fillRoundedRect(28, 24, 72, 26, 12, cc::hexColor(hair));  // short hair
    if (style == 1) t.fillRoundedRect(22, 22, 84, 20, 8, cc::hexColor(hair));   // cap
    if (style == 2) {                                                           // long hair
      t.fillRoundedRect(24, 26, 80, 24, 12, cc::hexColor(hair));
      // The side strands span x 22 to 36 and 92 to 106, mirrored about the centre at 64, and
      // overlap both edges of the face.
      t.fillRoundedRect(22, 40, 14, 50, 7, cc::hexColor(hair));
      t.fillRoundedRect(92, 40, 14, 50, 7, cc::hexColor(hair));
    }
    if (style == 3) t.fillCircle({64, 30}, 18, cc::hexColor(hair));  // bun
    t.fillCircle({50, 68}, 5, cc::hexColor(0x2B2D42));
    t.fillCircle({78, 68}, 5, cc::hexColor(0x2B2D42));
    t.drawLine({52, 88}, {76, 88}, 4, cc::hexColor(0xB23A48));
  });
}

std::shared_ptr<cc::Sprite> badge(const std::string& name, std::uint32_t metal, int stars) {
  return painted(name, 128, 128, [=](cc::Texture& t) {
    t.fillCircle({64, 64}, 60, cc::hexColor(metal));
    t.strokeCircle({64, 64}, 52, 5, cc::hexColor(0xFFFFFF, 0.7f));
    for (int i = 0; i < stars; ++i) {
      // Centres the row on 64 with a spacing of 30: one star sits at 64, two at 49 and 79, three
      // at 34, 64 and 94.
      const float x = 64.0f + (static_cast<float>(i) - (stars - 1) * 0.5f) * 30.0f;
      cc::icons::star(t, {x, 64}, 30, cc::hexColor(0xFFFFFF));
    }
  });
}

// Every measure is a share of w or h, so a note keeps its look at any size. For a 70 by 40 note at
// (8, 10) the inner panel starts at (12.2, 14.8) and measures 61.6 by 30.4, and the disc has
// radius 10.4 around (43, 30).
void cashNote(cc::Texture& t, float x, float y, float w, float h) {
  t.fillRoundedRect(x, y, w, h, h * 0.15f, cc::hexColor(0x2E9E5B));
  t.fillRoundedRect(x + w * 0.06f, y + h * 0.12f, w * 0.88f, h * 0.76f, h * 0.1f, cc::hexColor(0x6FD08C));
  t.fillCircle({x + w * 0.5f, y + h * 0.5f}, h * 0.26f, cc::hexColor(0x2E9E5B));
}

// Uses fixed coordinates for a 128-pixel picture. The bridge spans 60 to 68, exactly the gap
// between the two frames (40 + 20 and 88 - 20), so moving a lens means moving the bridge too.
void glasses(cc::Texture& t) {
  t.strokeCircle({40, 64}, 20, 6, cc::hexColor(0x2B2D42));
  t.strokeCircle({88, 64}, 20, 6, cc::hexColor(0x2B2D42));
  t.fillCircle({40, 64}, 17, cc::hexColor(0x4A6FA5, 0.8f));
  t.fillCircle({88, 64}, 17, cc::hexColor(0x4A6FA5, 0.8f));
  t.drawLine({60, 60}, {68, 60}, 5, cc::hexColor(0x2B2D42));
}

void hat(cc::Texture& t, std::uint32_t colour) {
  t.fillRoundedRect(34, 40, 60, 46, 20, cc::hexColor(colour));
  // The brim starts at 78, above the crown's lower edge at 86, so the two shapes join without a
  // gap.
  t.fillRoundedRect(18, 78, 92, 14, 7, cc::hexColor(colour));
}

void wheel(cc::Texture& t, glm::vec2 c, float r) {
  t.fillCircle(c, r, cc::hexColor(0x2B2D42));
  t.fillCircle(c, r * 0.45f, cc::hexColor(0xC0C0C0));
}

}  // namespace

const std::vector<std::shared_ptr<cc::Sprite>>& avatarPictures() {
  static const std::vector<std::shared_ptr<cc::Sprite>> pictures = {
      avatar("Avatar Pepper", 0xE76F51, 0xF4C7A1, 0x3D2B1F, 0),
      avatar("Avatar Basil", 0x2A9D8F, 0xE0AC7E, 0x1D3557, 1),
      avatar("Avatar Olive", 0x8AB17D, 0xC68B59, 0x5C3A21, 2),
      avatar("Avatar Mozz", 0xE9C46A, 0xF1D3B3, 0xB5651D, 3),
  };
  return pictures;
}

// Compares names exactly, so they act as lookup keys: after renaming an avatar, its old name gives
// the first picture, as any unknown name does. This fallback needs the list to stay non-empty.
std::shared_ptr<cc::Sprite> avatarNamed(std::string_view name) {
  for (const auto& p : avatarPictures())
    if (p->name() == name) return p;
  return avatarPictures().front();
}

// Ordered by star count: the badge at index i carries i + 1 stars.
const std::vector<std::shared_ptr<cc::Sprite>>& rankBadges() {
  static const std::vector<std::shared_ptr<cc::Sprite>> badges = {
      badge("Rank Rookie", 0xCD7F32, 1),
      badge("Rank Rider", 0xA8A9AD, 2),
      badge("Rank Ace", 0xE6B422, 3),
  };
  return badges;
}

const std::vector<std::shared_ptr<cc::Sprite>>& prizePictures() {
  static const std::vector<std::shared_ptr<cc::Sprite>> pictures = {
      painted("Prize Coins Glasses", 128, 128,
              [](cc::Texture& t) {
                cc::icons::coin(t, {44, 44}, 60, cc::hexColor(0xF2C230));
                // Drawn after the coin, so the frames lie over its lower part.
                glasses(t);
              }),
      painted("Prize Cash Bike", 128, 128,
              [](cc::Texture& t) {
                cashNote(t, 8, 10, 70, 40);
                wheel(t, {34, 96}, 20);
                wheel(t, {96, 96}, 20);
                // The frame starts and ends on the wheel centres and comes after the wheels, so it
                // stays visible over them. The last line, from (64, 70) to (86, 62), is the
                // handlebar.
                t.drawLine({34, 96}, {64, 70}, 7, cc::hexColor(0xE63946));
                t.drawLine({64, 70}, {96, 96}, 7, cc::hexColor(0xE63946));
                t.drawLine({64, 70}, {86, 62}, 7, cc::hexColor(0xE63946));
              }),
      painted("Prize Coins Hat", 128, 128,
              [](cc::Texture& t) {
                hat(t, 0x1D3557);
                cc::icons::coin(t, {100, 28}, 44, cc::hexColor(0xF2C230));
              }),
      painted("Prize Cash Eyes", 128, 128,
              [](cc::Texture& t) {
                cashNote(t, 8, 8, 70, 40);
                t.fillCircle({44, 80}, 20, cc::hexColor(0xFFFFFF));
                t.fillCircle({84, 80}, 20, cc::hexColor(0xFFFFFF));
                // Both pupils sit 4 right of and 2 below the centres of the whites, so the eyes
                // look the same way.
                t.fillCircle({48, 82}, 9, cc::hexColor(0x2A9D8F));
                t.fillCircle({88, 82}, 9, cc::hexColor(0x2A9D8F));
              }),
      painted("Prize Coins Beanie", 128, 128,
              [](cc::Texture& t) {
                hat(t, 0xE76F51);
                cc::icons::coin(t, {100, 28}, 44, cc::hexColor(0xF2C230));
                cc::icons::coin(t, {28, 28}, 36, cc::hexColor(0xF2C230));
              }),
      painted("Prize Cash Glasses", 128, 128,
              [](cc::Texture& t) {
                // The note is centred (28 + 72 / 2 = 64) and ends at y 44, where the circles of
                // the glasses begin.
                cashNote(t, 28, 4, 72, 40);
                glasses(t);
              }),
      painted("Prize Cash Car", 128, 128,
              [](cc::Texture& t) {
                cashNote(t, 8, 6, 70, 40);
                t.fillRoundedRect(10, 64, 108, 30, 10, cc::hexColor(0x457B9D));
                // The cabin reaches down to 72, past the top of the body at 64, and shares its
                // colour, so they read as one shape. The window and wheels come later to stay on
                // top.
                t.fillRoundedRect(34, 48, 56, 24, 8, cc::hexColor(0x457B9D));
                t.fillRoundedRect(40, 52, 44, 14, 4, cc::hexColor(0xA8DADC));
                wheel(t, {36, 96}, 13);
                wheel(t, {92, 96}, 13);
              }),
  };
  return pictures;
}

const MenuSprites& menuSprites() {
  // The lambda runs once, on the first call, and allows steps an initialiser list has no room for,
  // such as setting a border after painting.
  static const MenuSprites sprites = [] {
    MenuSprites s;
    s.backdrop = painted("Menu Backdrop", 64, 256, [](cc::Texture& t) {
      // The gradient comes before the noise, which would otherwise be painted over.
      t.verticalGradient(cc::hexColor(0xA8431F), cc::hexColor(0x6E2412));
      t.addNoise(0.015f, 5);
    });
    s.panel = painted("Menu Panel", 128, 128,
                      [](cc::Texture& t) { t.fillRoundedRect(0, 0, 128, 128, 28, cc::hexColor(0xFFF8EC)); });
    // The border of 32 exceeds the corner radius of 28, so the curves lie wholly inside it.
    s.panel->border = glm::vec4(32.0f);
    s.pill = painted("Menu Pill", 128, 64, [](cc::Texture& t) {
      // The translucent shadow goes first and reaches y 64, while the white face ends at 58,
      // leaving a 6-pixel dark edge below.
      t.fillRoundedRect(0, 2, 128, 62, 30, cc::hexColor(0x000000, 0.25f));
      t.fillRoundedRect(0, 0, 128, 58, 29, cc::hexColor(0xFFFFFF));
    });
    // Two borders of 30 take 60 of the 64 rows, leaving 4 in the middle; a larger border soon uses
    // up the height.
    s.pill->border = glm::vec4(30.0f);
    s.coin = painted("Menu Coin", 64, 64, [](cc::Texture& t) {
      cc::icons::coin(t, {32, 32}, 60, cc::hexColor(0xF2C230));
    });
    s.cash = painted("Menu Cash", 96, 64, [](cc::Texture& t) { cashNote(t, 2, 8, 92, 48); });
    s.mark = painted("Menu Mark", 128, 128, [](cc::Texture& t) {
      t.strokeCircle({64, 64}, 58, 8, cc::hexColor(0x2A9D8F));
    });
    s.tile = painted("Menu Tile", 128, 160,
                     [](cc::Texture& t) { t.fillRoundedRect(0, 0, 128, 160, 20, cc::hexColor(0xFFFFFF)); });
    s.tick = painted("Menu Tick", 64, 64, [](cc::Texture& t) {
      t.fillCircle({32, 32}, 30, cc::hexColor(0x2A9D8F));
      cc::icons::check(t, {32, 32}, 40, cc::hexColor(0xFFFFFF));
    });
    return s;
  }();
  return sprites;
}

}  // namespace frontend
