#pragma once
// The front end's pictures, painted in code once per run: the avatars a player can choose
// (their names are what "AvatarId" stores, so the play scene shows the same picture by name),
// the rank badges of the licence card, the balance icons and the daily prize pictures.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace frontend {

const std::vector<std::shared_ptr<cc::Sprite>>& avatarPictures();  // the first is the default
std::shared_ptr<cc::Sprite> avatarNamed(std::string_view name);    // the first when none matches
const std::vector<std::shared_ptr<cc::Sprite>>& rankBadges();      // lowest first
const std::vector<std::shared_ptr<cc::Sprite>>& prizePictures();   // day 1 first

struct MenuSprites {
  std::shared_ptr<cc::Sprite> backdrop, panel, pill, coin, cash, mark, tile, tick;
};
const MenuSprites& menuSprites();

}  // namespace frontend
