#pragma once
// Small, null-safe steps on the play screen's elements, so the game's sequences read as the
// list of what they show, hide and write. An empty reference is skipped: optional elements
// (ads, a scene without the map buttons) need no test at every use.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/UiSteps.h"

namespace cc {
class Image;
class Sprite;
class Text;
}  // namespace cc

namespace screen {

using cc::ui::setText;
using cc::ui::show;

bool isShown(const cc::Ref<cc::GameObject>& object);  // active in the hierarchy

std::string textOf(const cc::Ref<cc::Text>& text);  // "" when empty

void setFill(const cc::Ref<cc::Image>& image, float amount);  // the image keeps it in 0..1
float fillOf(const cc::Ref<cc::Image>& image);                // 0 when empty
void setSprite(const cc::Ref<cc::Image>& image, std::shared_ptr<cc::Sprite> sprite);
cc::GameObject* parentOf(const cc::Ref<cc::Image>& image);         // the image's parent object, if any
void enableCanvas(const cc::Ref<cc::GameObject>& layer, bool on);  // the Canvas component on it

}  // namespace screen
